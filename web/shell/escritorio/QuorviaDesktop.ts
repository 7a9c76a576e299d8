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
import { PanelPrincipal } from '../router/PanelPrincipal';
import { AjusteVentana } from '../ventanas/AjusteVentana';
import { VentanaPanel } from '../ventanas/VentanaPanel';
import { defineElement } from '../../kelo/element/defineElement';

const logger = new KeloLogger('shell.QuorviaDesktop');

/** The watermark of a non-production environment: its name across a band in the environment's colour. */
function marcaEntorno(nombre: string, color: string) {
  return svg`<svg viewBox="0 0 160 48" xmlns="http://www.w3.org/2000/svg" aria-hidden="true">
    <rect x="2" y="2" width="156" height="44" rx="8" fill="none" stroke=${color} stroke-width="3" />
    <text x="80" y="31" text-anchor="middle" font-size="20" font-weight="700" fill=${color}
      font-family="sans-serif">${nombre.toUpperCase()}</text>
  </svg>`;
}

/**
 * The application's desktop: the framework's window desktop, where the principal panel fills the space
 * and every other screen is a window, under the watermark of a test or development server.
 */
export class QuorviaDesktop extends LitElement {
  static override styles = css`
    :host {
      display: block;
      position: relative;
      width: 100%;
      height: 100%;
    }
    .marca {
      position: absolute;
      top: 7rem;
      right: 2rem;
      width: 8rem;
      transform: rotate(30deg);
      opacity: 0.35;
      user-select: none;
      pointer-events: none;
      z-index: 1;
    }
    .marca svg {
      display: block;
      width: 100%;
    }
  `;

  /** The route listener sits on the framework desktop, which lives as long as the page: installed once. */
  static escuchandoRuta = false;
  private static instancia: QuorviaDesktop | undefined;

  /** The framework desktop, shared by every shell the page shows. */
  readonly desktop = KeloDesktopRaw.get();
  private configurado = false;

  constructor() {
    super();
    QuorviaDesktop.instancia = this;
  }

  /** The shell the page shows, once one was made. */
  static get(): QuorviaDesktop | undefined {
    return QuorviaDesktop.instancia;
  }

  protected override render() {
    const marca = this.getIconoEntorno();
    return html`${this.desktop}${marca ? html`<div class="marca">${marca}</div>` : nothing}`;
  }

  /** The watermark of the server's environment: none in production. */
  getIconoEntorno() {
    switch (InfoServidorApp.getEntorno()) {
      case Entorno.DESARROLLO:
        return marcaEntorno(translate('DESARROLLO'), '#b45309');
      case Entorno.PRUEBAS:
        return marcaEntorno(translate('PRUEBAS'), '#1d4ed8');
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
    await PanelPrincipal.abrirInicial();
    if (LogicaSesion.moduloActivadoUsuario(Modulo.FICHAJE)) QuorviaDesktop.iniciarEstadoFichaje();
    router.escucharRutas();
    router.resolver();
    await this.mostrarConsejosIniciales();
  }

  /** The user's current workday, kept current from now on: on the session's changes and each return to the page. */
  private static iniciarEstadoFichaje(): void {
    LogicaEstadoFichaje.get().escucharCambioEstadoSesion();
    LogicaEstadoFichaje.actualziarEstadoFichaje()
      .then(() => LogicaEstadoFichaje.comprobarInicioJornada())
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
