import { css, html, LitElement, nothing, type PropertyValues } from 'lit';
import { Entorno, InfoServidorApp } from '../../boot/InfoServidor';
import type { OAuthCallback } from '../../boot/Platform';
import { getPlatform } from '../../boot/plataforma';
import { Notificaciones } from '../../boot/Notificaciones';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import { KeloAppModeController } from '../../kelo/device/KeloAppModeController';
import type { KeloAppModeType } from '../../kelo/device/KeloAppMode';
import { translate, translateSentence } from '../../kelo/i18n/KeloI18n';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { KeloCookie } from '../../kelo/preferences/KeloCookie';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import '../../kelo/progress/KeloProgressPanel';
import { ServicioCore } from '../../server/core/ServicioCore';
import { InicioSSO } from '../../server/login/InicioSSO';
import { EVENTO_SESION_INICIADA } from '../login/QuorviaLogin';
import { GuardaFinSesion } from '../../server/sesion/GuardaFinSesion';
import { ServicioAuth } from '../../server/login/ServicioAuth';
import { storeRegistry } from '../../server/registros/registros';
import type { EstadoCompartido } from '../../server/registros/StoreCompartido';
import { CodigoResultado } from '../../server/rest/CodigoResultado';
import { RemoteCommons } from '../../server/rest/RemoteCommons';
import { ResponseInterceptor } from '../../server/rest/ResponseInterceptor';
import { ResultadoRest } from '../../server/rest/ResultadoRest';
import { elementoMain } from './elementoMain';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { registrarTextosGenerales } from '../../server/modulos/registrarModulos';
import { enlacesSesion } from '../../server/sesion/EnlacesSesion';
import type { QuorviaDesktop } from '../escritorio/QuorviaDesktop';
import * as iconosInicio from '../../recursos/iconos/iconosInicio';
import { LogicaPreferencias } from '../../server/preferencias/LogicaPreferencias';
import { actualizarRouter, reiniciarRutaRouter } from '../router/instanciaRouter';
import { VentanaPanel } from '../ventanas/VentanaPanel';
import { decidirActivacion, decidirErrorActivacion, type DecisionActivacion } from './activacion';
import { textoResultado } from './textoResultado';
import { COOKIE_LOCALE, localeActual } from './localeActual';
import { TextosBandeja } from './textosBandeja';
import { tituloVentana } from './tituloVentana';
import { defineElement } from '../../kelo/element/defineElement';
import { trasPintar } from '../../kelo/element/trasPintar';

const logger = new KeloLogger('shell.main.QuorviaMain');

type EstadoMain = EstadoCompartido & {
  sesion?: { modoSoporte?: boolean };
  preferencias?: { locale?: { idioma?: string; pais?: string } };
};

const estadoStore = () => storeRegistry.get()?.getState() as EstadoMain | undefined;

/** Where a sign-on callback points, for the log: its server's origin only, never its tokens. */
function servidorDeCallback(callback: OAuthCallback): string {
  try {
    return new URL(callback.uri ?? '').origin;
  } catch {
    return '(sin servidor)';
  }
}

/**
 * The page's root: the login, or the desktop shell once a session is started, and the start sequence
 * that leads from one to the other (session activation, store, background services). A panel-window
 * page runs the same sequence without what belongs to the main window.
 */
export class QuorviaMain extends LitElement {
  static override properties = {
    login: { state: true },
    cargando: { state: true },
    esperaConMensaje: { state: true },
    mensajeEspera: { state: true },
  };

  static override styles = css`
    :host {
      position: fixed;
      inset: 0;
      display: block;
      overflow: hidden;
    }
    quorvia-desktop {
      position: absolute;
      inset: 0;
    }
    .espera {
      position: absolute;
      top: 50%;
      left: 50%;
      transform: translate(-50%, -50%);
      z-index: 100000;
      color: var(--kelo-text, #111827);
    }
    .espera.con-mensaje {
      padding: 0.25rem 0.75rem;
      background: var(--kelo-windowBackground1, #f0f0f0);
      border: 1px solid var(--kelo-controlBorder, #d5dbe4);
      border-radius: var(--kelo-windowBorderRadius, 0.5rem);
      box-shadow: 0 8px 24px rgba(15, 23, 42, 0.18);
    }
  `;

  /** The page's main element, for the session logic and the login. */
  static Instancia: QuorviaMain | undefined;
  static readonly AVISO_BANDEJA_MOSTRADO = 'avisoBandejaMostrado';

  login = false;
  cargando = true;
  esperaConMensaje = false;
  private mensajeEspera = '';
  modo: KeloAppModeController | undefined;

  /** The tray's texts follow the language while a session is going. */
  private readonly bandeja = new TextosBandeja();
  private pararCallbacks: (() => void) | undefined;
  private pararBandeja: (() => void) | undefined;
  /** A sign-in told by the login is being carried on: a second notice of it is not a new sign-in. */
  private continuandoInicio = false;

  private readonly alIniciarSesion = (evento: Event) => {
    evento.stopPropagation();
    if (this.continuandoInicio) return;
    this.continuandoInicio = true;
    void this.inicializarAplicacion(false).finally(() => {
      this.continuandoInicio = false;
    });
  };

  constructor() {
    super();
    QuorviaMain.Instancia = this;
    elementoMain.actual = this;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.addEventListener(EVENTO_SESION_INICIADA, this.alIniciarSesion);
    const plataforma = getPlatform();
    if (!VentanaPanel.Activa) {
      void plataforma.oauthCallbackListener
        .startListening((callback) => void this.procesarOAuthCallback(callback))
        .then((parar) => this.guardarParada('pararCallbacks', parar));
    }
    void plataforma.windowManager
      ?.onHiddenToTray(() => void this.avisarOcultaEnBandeja())
      .then((parar) => this.guardarParada('pararBandeja', parar))
      .catch((error: unknown) => console.warn('No se pudo escuchar el paso a la bandeja:', error));
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.removeEventListener(EVENTO_SESION_INICIADA, this.alIniciarSesion);
    this.pararCallbacks?.();
    this.pararBandeja?.();
    this.bandeja.dejar();
    this.pararCallbacks = this.pararBandeja = undefined;
    enlacesSesion.pararRecordatorio();
  }

  /** Keeps a stop function, or calls it at once when the element went away meanwhile. */
  private guardarParada(campo: 'pararCallbacks' | 'pararBandeja', parar: () => void): void {
    if (this.isConnected) this[campo] = parar;
    else parar();
  }

  protected override async firstUpdated(cambios: PropertyValues): Promise<void> {
    super.firstUpdated(cambios);
    if (!VentanaPanel.Activa) {
      await LogicaPreferencias.configurarApp();
      if (await getPlatform().checkUpdates?.()) return;
    }
    await this.inicializarAplicacion(false);
  }

  protected override updated(cambios: PropertyValues): void {
    super.updated(cambios);
    if (cambios.has('login') && this.login) this.alMostrarLogin();
  }

  /** The login is up: the main window comes forward for it, and nothing of the last session stays in the URL. */
  private alMostrarLogin(): void {
    this.modo?.stop();
    enlacesSesion.pararRecordatorio();
    this.bandeja.dejar();
    this.actualizarTituloVentana();
    if (VentanaPanel.Activa) return;
    reiniciarRutaRouter();
    void getPlatform()
      .windowManager?.showMainWindow()
      .catch((error: unknown) => console.warn('No se pudo mostrar la ventana principal:', error));
  }

  protected override render() {
    if (this.login) return html`<quorvia-login></quorvia-login>`;
    return html`<quorvia-desktop></quorvia-desktop> ${
        this.cargando
          ? html`<div class="espera ${this.esperaConMensaje ? 'con-mensaje' : ''}">
              <kelo-progress_panel
                id="panelEspera"
                .icon=${iconosInicio.icots_quorvia}
                .message=${this.mensajeEspera}
              ></kelo-progress_panel>
            </div>`
          : nothing
      }`;
  }

  /** With a message shows the wait frame with it; without, hides the frame. */
  mostrarEspera(mensaje?: string): void {
    this.cargando = !!mensaje;
    this.esperaConMensaje = !!mensaje;
    this.mensajeEspera = mensaje ?? '';
  }

  /** The wait frame without a message, while the start goes on. */
  private mostrarCargando(): void {
    this.cargando = true;
    this.esperaConMensaje = false;
    this.mensajeEspera = '';
  }

  /** The login alone; windows and message boxes go on the page until a desktop is back. */
  private mostrarLogin(): void {
    this.mostrarEspera();
    this.login = true;
    KeloCurrentDesktop.current = undefined;
    // the general texts are fetched once the login has painted, so that the start does not parse them
    void this.updateComplete
      .then(trasPintar)
      .then(registrarTextosGenerales)
      .catch((error: unknown) => logger.error('No se pudieron cargar los textos generales:', error));
  }

  private avisar(texto: string): void {
    void getMessageBox().showWarning(translate('ATENCION'), texto);
  }

  /** The native window's title, on the main window of the desktop platform only. */
  actualizarTituloVentana(): void {
    const plataforma = getPlatform();
    if (VentanaPanel.Activa || plataforma.info.type !== 'desktop') return;
    const usuario = this.login ? undefined : estadoStore()?.sesion?.usuario;
    const titulo = tituloVentana(usuario, InfoServidorApp.getDescripcionServidor());
    void plataforma.windowManager
      ?.setCurrentWindowTitle(titulo)
      .catch((error: unknown) => console.warn('No se pudo poner el título de la ventana:', error));
  }

  /** The start sequence from the session activation on; it ends in the shell or in the login. */
  async inicializarAplicacion(reintento = false): Promise<void> {
    LogicaSesion.sesionInterrumpida(true);
    // What this page's last session armed is taken back until this one decides again. A panel window
    // leaves the main window's guard alone: the host holds one for the whole program.
    if (!VentanaPanel.Activa && GuardaFinSesion.Iniciada) void GuardaFinSesion.parar();
    await LogicaPreferencias.configurarApp();
    let decision: DecisionActivacion;
    try {
      decision = decidirActivacion(await ServicioCore.activarSesion(), reintento);
    } catch (error) {
      logger.error(`Error activando sesión: ${textoResultado(error)}`);
      decision = decidirErrorActivacion(error);
    }
    if (decision.tipo !== 'esperar' && decision.statusAviso !== undefined) {
      this.mostrarEspera();
      this.avisar(
        `${translateSentence('ERROR_AL_ACTIVAR_LA_SESION')}\n${RemoteCommons.getHttpStatusText(decision.statusAviso)}`,
      );
    }
    switch (decision.tipo) {
      case 'esperar':
        return this.esperarServidor(decision.status, reintento);
      case 'login':
        this.mostrarLogin();
        return;
      case 'redirigir':
        InfoServidorApp.setUrlBase(decision.url);
        return this.inicializarAplicacion(true);
      case 'personal':
        if (LogicaSesion.recargarSiCambiaUsuario(decision.personal.idPersonal)) return;
        return this.inciarlizarAppConSesionIniciada();
    }
  }

  /**
   * The server is busy or unreachable. Outside production the login shows at once with the environment
   * named, so that the user can switch to another; in production the wait screen stays until it answers.
   */
  async esperarServidor(status: number, reintento = false): Promise<void> {
    this.mostrarEspera();
    const entorno = InfoServidorApp.getEntorno();
    // the wait screen is only for a server that does not answer, so it is fetched then
    const { KeloGateway } = await import('../../kelo/gateway/KeloGateway');
    if (entorno !== Entorno.PRODUCCION) {
      this.mostrarLogin();
      this.avisar(`${KeloGateway.diagnose(status)}\n\n${translate('ENTORNO')}: ${translate(entorno)}`);
      return;
    }
    await KeloGateway.waitForServer({ status, check: () => ResponseInterceptor.servidorDisponible() });
    this.mostrarCargando();
    await this.inicializarAplicacion(reintento);
  }

  /** The session is there: the shell, the store and every background service of the session. */
  async inciarlizarAppConSesionIniciada(): Promise<void> {
    try {
      this.login = false;
      LogicaSesion.sesionInterrumpida(false);
      // the shell and the session's own code load once there is a session, never before the login
      const [{ inicializarApp }] = await Promise.all([
        import('./inicializarApp'),
        import('../escritorio/QuorviaDesktop'),
      ]);
      await this.updateComplete;
      await this.escritorio()?.updateComplete;
      if (!(await inicializarApp(true))) {
        this.mostrarLogin();
        LogicaSesion.sesionInterrumpida(true);
        return;
      }
      const sesion = estadoStore()?.sesion;
      const email = sesion?.usuario?.email;
      if (!sesion?.modoSoporte && email) ServicioAuth.setUltimoEmail(email);
      this.actualizarTituloVentana();
      LogicaSesion.reanudarLlamadasPendientes();
      void import('../../server/sesion/ConexionWebSocket').then(({ ConexionWebSocket }) =>
        ConexionWebSocket.get().iniciar(),
      );
      if (!VentanaPanel.Activa) {
        enlacesSesion.iniciarSalidaCierreSesion();
        enlacesSesion.iniciarRecordatorio();
        void import('../ventanas/ArranqueAutomatico').then(({ ArranqueAutomatico }) =>
          ArranqueAutomatico.actualizar(),
        );
        this.bandeja.seguir();
      }
      this.modo ??= new KeloAppModeController(this, {
        onChange: (modo, primeraVez) => void this.inicializarShell(modo, primeraVez),
      });
      this.modo.start();
      void this.exigirSegundoFactor();
    } catch (error) {
      logger.error('Error iniciando la aplicación:', error);
    } finally {
      this.mostrarEspera();
      LogicaSesion.get();
    }
  }

  /** A company that obliges a second factor: a user who does not enrol is asked to close the session. */
  async exigirSegundoFactor(): Promise<void> {
    if (VentanaPanel.Activa) return;
    const { YqSegundoFactor } = await import('../login/YqSegundoFactor');
    if (!(await YqSegundoFactor.exigirSiEsObligatoria()))
      await import('../../server/sesion/cierreSesion').then(({ cerrarSesion }) => cerrarSesion());
  }

  /** The shell of the app mode: the first time it opens its panels, later it takes the routes up again. */
  async inicializarShell(_modo: KeloAppModeType, primeraVez: boolean): Promise<void> {
    if (this.login) return;
    await actualizarRouter();
    const escritorio = this.escritorio();
    if (!escritorio) return;
    if (primeraVez) await escritorio.inicializarAplicacion();
    else await escritorio.reanudarRutas();
  }

  private escritorio(): QuorviaDesktop | undefined {
    return (this.renderRoot.querySelector('quorvia-desktop') as QuorviaDesktop | null) ?? undefined;
  }

  getLocaleActual(): string {
    return localeActual(
      estadoStore()?.preferencias?.locale,
      KeloCookie.get(COOKIE_LOCALE),
      globalThis.navigator?.language,
    );
  }

  /**
   * The end of a single sign-on. Only a callback that the sign-on under way was waiting for is taken
   * (once, and for a permitted server); any other was logged and is left alone.
   */
  async procesarOAuthCallback(callback: OAuthCallback): Promise<void> {
    if (!InicioSSO.aceptar(callback)) return;
    console.info('[oauth] callback recibido:', servidorDeCallback(callback));
    if (callback.error) return this.falloSSO(callback.errorDescription || callback.error);
    if (!InicioSSO.completo(callback)) return this.falloSSO('Callback OAuth incompleto');
    this.mostrarCargando();
    this.login = false;
    LogicaSesion.sesionInterrumpida(false);
    try {
      await InicioSSO.completar(callback, this.getLocaleActual());
    } catch (error) {
      logger.error(`[oauth] No se pudo completar el inicio de sesión: ${textoResultado(error)}`);
      const sesionCerrada = error instanceof ResultadoRest && error.codigo === CodigoResultado.ERROR_SESION;
      this.falloSSO(sesionCerrada ? undefined : textoResultado(error));
      return;
    }
    await this.inicializarAplicacion(false);
  }

  private falloSSO(aviso: string | undefined): void {
    this.mostrarLogin();
    LogicaSesion.sesionInterrumpida(true);
    if (aviso) this.avisar(aviso);
  }

  /** The first time the main window hides to the tray, a notice says where it went. */
  async avisarOcultaEnBandeja(): Promise<void> {
    const almacen = getPlatform().storage;
    if (almacen.get(QuorviaMain.AVISO_BANDEJA_MOSTRADO)) return;
    const mostrada = await Notificaciones.mostrar(translate('QUORVIA_SIGUE_EN_EJECUCION'), {
      body: translate('AVISO_QUORVIA_EN_BANDEJA'),
    });
    if (mostrada) almacen.set(QuorviaMain.AVISO_BANDEJA_MOSTRADO, true);
  }
}
defineElement('quorvia-main', QuorviaMain);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-main': QuorviaMain;
  }
}
