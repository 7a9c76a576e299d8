import { css, html, LitElement, nothing, svg } from 'lit';
import { Entorno, InfoServidorApp } from '../../boot/InfoServidor';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import { KeloDesktopRaw } from '../../kelo/desktop/KeloDesktopRaw';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { LogicaEstadoFichaje } from '../../fichaje/LogicaEstadoFichaje';
import { Modulo } from '../../server/acceso/Modulo';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { LogicaConsejos } from '../consejos/LogicaConsejos';
import { IconosApp } from '../../recursos/iconos/IconosApp';
import { actualizarRutaVentanaActiva } from '../router/actualizarRutaVentanaActiva';
import { getRouterDesktop } from '../router/instanciaRouter';
import { cargarBotonera, PanelPrincipal } from '../router/PanelPrincipal';
import { escucharIdiomaAplicado } from '../../server/preferencias/idiomas';
import { AjusteVentana } from '../ventanas/AjusteVentana';
import { VentanaPanel } from '../ventanas/VentanaPanel';
import { EVENTO_MOSTRAR_ASISTENTE, VisibilidadAsistenteIA } from './VisibilidadAsistenteIA';
import { defineElement } from '../../kelo/element/defineElement';

const logger = new KeloLogger('shell.QuorviaDesktop');

/** The width the stamp's text may take inside its border, in the drawing's units. */
const ANCHO_TEXTO_MARCA = 136;

/**
 * The watermark of a non-production environment: its name across a band in the environment's colour (a
 * theme colour, lighter in the dark theme).
 * Names differ in length from language to language: a long one gets a smaller letter and is held to the
 * room inside the border.
 */
function marcaEntorno(nombre: string, color: string) {
  const texto = nombre.toLocaleUpperCase();
  const tamanio = Math.min(20, ANCHO_TEXTO_MARCA / (0.72 * Math.max(texto.length, 1)));
  const ancho = Math.min(ANCHO_TEXTO_MARCA, 0.72 * tamanio * texto.length);
  return svg`<svg viewBox="0 0 160 48" xmlns="http://www.w3.org/2000/svg" aria-hidden="true">
    <rect x="2" y="2" width="156" height="44" rx="8" fill="none" style="stroke: ${color}" stroke-width="3" />
    <text x="80" y="24" dominant-baseline="central" text-anchor="middle" font-size=${tamanio}
      font-weight="700" style="fill: ${color}" font-family="sans-serif" textLength=${ancho}
      lengthAdjust="spacingAndGlyphs">${texto}</text>
  </svg>`;
}

/**
 * The application's desktop: the framework's window desktop, where the principal panel fills the space
 * and every other screen is a window, under the watermark of a test or development server.
 */
export class QuorviaDesktop extends LitElement {
  static override properties = {
    sinPrincipal: { state: true },
    asistente: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      position: relative;
      width: 100%;
      height: 100%;
      background: var(--kelo-backgroundDesktop);
    }
    /* The stamp lies on the desktop, under the windows: it never covers what a panel shows. */
    .marca {
      position: absolute;
      top: 7rem;
      right: 2rem;
      width: 8rem;
      transform: rotate(30deg);
      opacity: 0.35;
      user-select: none;
      pointer-events: none;
    }
    .marca svg {
      display: block;
      width: 100%;
    }
    kelo-desktop_raw {
      position: relative;
      flex: 1;
      min-height: 0;
      height: auto;
      background: transparent;
    }
    /* Each window keeps what it raises (the toolbar over its cover) to itself, under the windows after it. */
    kelo-window {
      z-index: 0;
    }
    /* The principal panel fills the desktop: its window lets the desktop, and so the stamp, show through. */
    kelo-window[state='SMASHED']::part(frame) {
      background: transparent;
    }
  `;

  /** The route listener sits on the framework desktop, which lives as long as the page: installed once. */
  static escuchandoRuta = false;
  private static instancia: QuorviaDesktop | undefined;

  /** The framework desktop, shared by every shell the page shows. */
  readonly desktop = KeloDesktopRaw.get();
  private configurado = false;
  /** The user has no principal panel: the desktop shows the toolbar alone, over no window. */
  private sinPrincipal = false;
  private pararIdioma: (() => void) | undefined;
  /** The floating AI assistant, while it is shown. */
  private asistente: HTMLElement | undefined;
  private readonly alCambiarAsistente = () => void this.actualizarAsistente();

  constructor() {
    super();
    QuorviaDesktop.instancia = this;
  }

  /** The shell the page shows, once one was made. */
  static get(): QuorviaDesktop | undefined {
    return QuorviaDesktop.instancia;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    // The stamp speaks the language shown: the user's own arrives after the shell is drawn.
    this.pararIdioma = escucharIdiomaAplicado(() => this.requestUpdate());
    window.addEventListener(EVENTO_MOSTRAR_ASISTENTE, this.alCambiarAsistente);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.pararIdioma?.();
    window.removeEventListener(EVENTO_MOSTRAR_ASISTENTE, this.alCambiarAsistente);
  }

  protected override render() {
    const marca = this.getIconoEntorno();
    return html`${marca ? html`<div class="marca">${marca}</div>` : nothing}
    ${this.sinPrincipal ? html`<quorvia-barra_con_opciones></quorvia-barra_con_opciones>` : nothing}
    ${this.desktop}${this.asistente ?? nothing}`;
  }

  /**
   * Shows or hides the floating AI assistant as the session and the user's switch say; a panel-window
   * page never shows it. Its code is fetched the first time it shows.
   */
  async actualizarAsistente(): Promise<void> {
    const visible = () => VisibilidadAsistenteIA.Visible && !VentanaPanel.Activa;
    if (!visible()) {
      this.asistente = undefined;
      return;
    }
    if (this.asistente) return;
    await import('../../ia/paneles/QuorviaAsistenteFlotante');
    if (visible() && !this.asistente) this.asistente = document.createElement('quorvia-asistente_flotante');
  }

  /** The watermark of the server's environment: none in production. */
  getIconoEntorno() {
    switch (InfoServidorApp.getEntorno()) {
      case Entorno.DESARROLLO:
        return marcaEntorno(translate('DESARROLLO'), 'var(--quorvia-brand, #dd5757)');
      case Entorno.PRUEBAS:
        return marcaEntorno(translate('PRUEBAS'), 'var(--quorvia-info, #00b1ff)');
      default:
        return undefined;
    }
  }

  /** Makes the framework desktop the current one again; its icon, route listener and size adjuster once. */
  configureDesktop(): void {
    KeloCurrentDesktop.current = this.desktop;
    if (this.configurado) return;
    this.configurado = true;
    this.desktop.defaulIcon = IconosApp.icots_quorvia;
    if (!QuorviaDesktop.escuchandoRuta) {
      QuorviaDesktop.escuchandoRuta = true;
      this.desktop.addEventListener('kelo-updateRoute', () => void QuorviaDesktop.get()?.actualizarRuta());
    }
    AjusteVentana.escucharVentanas(this.desktop);
  }

  /**
   * The shell's start, once per session start: the principal panel first, then the routes, so that a
   * URL given at start opens its window over it. A panel-window page shows the URL's route alone.
   */
  async inicializarAplicacion(): Promise<void> {
    this.configureDesktop();
    await this.updateComplete;
    const router = getRouterDesktop();
    if (VentanaPanel.Activa) {
      router.escucharRutas();
      router.resolver();
      return;
    }
    this.sinPrincipal = !(await PanelPrincipal.abrirInicial());
    if (this.sinPrincipal) await cargarBotonera();
    if (LogicaSesion.moduloActivadoUsuario(Modulo.FICHAJE)) QuorviaDesktop.iniciarEstadoFichaje();
    void this.actualizarAsistente();
    router.escucharRutas();
    router.resolver();
    await this.mostrarConsejosIniciales();
  }

  /** The user's current workday, kept current from now on: on the session's changes and each return to the page. */
  private static iniciarEstadoFichaje(): void {
    LogicaEstadoFichaje.get().escucharCambioEstadoSesion();
    LogicaEstadoFichaje.actualziarEstadoFichaje()
      .then(() => LogicaEstadoFichaje.comprobarInicioJornada(true))
      .catch((error: unknown) => logger.error('No se ha podido leer la jornada actual.', error));
  }

  /** The tips of the session's start: those of every window from now on, and the principal panel's one. */
  private async mostrarConsejosIniciales(): Promise<void> {
    await LogicaConsejos.precargar();
    LogicaConsejos.escucharVentanas(this.desktop);
    if (!(await LogicaConsejos.mostrarConsejo('PRINCIPAL')))
      await LogicaConsejos.mostrarConsejo('PRINCIPAL_PARTES_DE_TIEMPO');
  }

  /** Takes the routes up again with what is on the desktop, replacing the current history entry. */
  async reanudarRutas(): Promise<void> {
    this.configureDesktop();
    await this.updateComplete;
    getRouterDesktop().escucharRutas();
    await this.actualizarRuta(true);
  }

  /** Writes the active window's route into the URL. */
  actualizarRuta(reemplazar = false): Promise<void> {
    return actualizarRutaVentanaActiva(this.desktop, getRouterDesktop(), reemplazar);
  }
}
defineElement('quorvia-desktop', QuorviaDesktop);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-desktop': QuorviaDesktop;
  }
}
