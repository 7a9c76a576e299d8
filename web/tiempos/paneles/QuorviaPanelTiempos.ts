import { css, html, LitElement, nothing } from 'lit';
import '../../compartido/periodos/QuorviaBotonPeriodo';
import type {
  CambioPeriodo,
  QuorviaControladorFechas,
} from '../../compartido/periodos/QuorviaControladorFechas';
import '../../compartido/periodos/QuorviaControladorFechas';
import { esTipoVista, TipoVista } from '../../compartido/periodos/TipoVista';
import '../../fichaje/paneles/QuorviaActividadEquipo';
import type { QuorviaActividadEquipo } from '../../fichaje/paneles/QuorviaActividadEquipo';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/progress/KeloProgressPanel';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import { KeloWindowPosition } from '../../kelo/window/KeloWindowTypes';
import { IconosApp } from '../../recursos/iconos/IconosApp';
import * as iconosInicio from '../../recursos/iconos/iconosInicio';
import { LogicaPreferencias } from '../../server/preferencias/LogicaPreferencias';
import { selectUsuario } from '../../server/store/selectores';
import { store } from '../../server/store/store';
import './QuorviaPartesTiempo';
import type { QuorviaPartesTiempo } from './QuorviaPartesTiempo';

const CODIGO = 'pts';

/**
 * The principal time-sheet panel: the user's own grid over the period the navigator chooses, with the
 * period length, the user's time-sheet options and the team's activity at hand. Its route state names a
 * cost centre to start a new line on.
 */
export class QuorviaPanelTiempos extends LitElement implements KeloIGeneralPanel {
  static readonly codigoRuta = CODIGO;

  static override properties = { cargando: { state: true } };

  static override styles = css`
    :host {
      position: relative;
      display: flex;
      flex-direction: column;
      box-sizing: border-box;
      height: 100%;
      overflow: hidden;
      color: var(--kelo-text);
    }
    kelo-button svg {
      width: 1.25rem;
      height: 1.25rem;
    }
    .barra {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      justify-content: flex-end;
      gap: 0.5rem 1rem;
      padding: 0.5rem 1rem;
    }
    quorvia-partes_tiempo {
      flex: 1;
      min-height: 0;
    }
    kelo-progress_panel {
      position: absolute;
      left: 50%;
      top: 40%;
      transform: translate(-50%, -50%);
      min-width: 18rem;
      background: var(--kelo-windowBackground1, #fff);
      box-shadow: 0 0.25rem 1rem rgb(0 0 0 / 20%);
      border-radius: 0.5rem;
    }
  `;

  owner: KeloWindow | undefined = undefined;
  readonly isUnique = true;
  private cargando = false;
  private cargado = false;
  /** The cost centre the route asked for, until it is applied. */
  private centroPendiente = 0;

  /** The route's state reaches the panel through `setEstadoRuta`, once its window is shown. */
  static getVentanaPrincipal(): KeloWindow {
    const ventana = new KeloWindow();
    ventana.disableMinimize = true;
    ventana.enableResize(false);
    ventana.startPosition = KeloWindowPosition.CENTER;
    const panel = new QuorviaPanelTiempos();
    ventana.setPanel(panel);
    ventana.addShortcut('Mod+Alt+N', () => void panel.rejilla?.agregarLinea());
    ventana.addShortcut('Mod+N', () => void panel.rejilla?.agregarLinea());
    return ventana;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(IconosApp.icots_jornada, '1rem');
  }

  getTitle(): string {
    return translate('ENTRADA_DE_PARTES_DE_TIEMPO');
  }

  getMinSize(): KeloSize {
    return { width: '30rem', height: '20rem' };
  }

  /** None: the principal window fills the desktop. */
  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '30rem', height: '20rem' };
  }

  get rejilla(): QuorviaPartesTiempo | null {
    return this.renderRoot.querySelector('quorvia-partes_tiempo');
  }

  private get navegador(): QuorviaControladorFechas | null {
    return this.renderRoot.querySelector('quorvia-controlador_fechas');
  }

  /** The panel writes no state back to the route. */
  getEstadoRuta(): string {
    return '';
  }

  /** A whole number above 0 is a cost centre for a new line; applied once nothing is loading. */
  setEstadoRuta(estado: string): void {
    const id = Number.parseInt(estado, 10);
    if (!(id > 0)) return;
    this.centroPendiente = id;
    if (this.cargado && !this.cargando) void this.aplicarCentroPendiente();
  }

  private async aplicarCentroPendiente(): Promise<void> {
    const id = this.centroPendiente;
    this.centroPendiente = 0;
    if (id > 0) await this.rejilla?.preseleccionarCentroCoste(id);
  }

  /** The user's time-sheet options (their element comes with the main toolbar). */
  private get opciones() {
    return this.renderRoot.querySelector<
      HTMLElement & { visible: boolean; mostrar(): unknown; ocultar(): void }
    >('quorvia-opciones_usuario_tiempos');
  }

  private alternarOpciones(): void {
    const opciones = this.opciones;
    if (!opciones) return;
    if (opciones.visible) opciones.ocultar();
    else void opciones.mostrar();
  }

  /** A click anywhere but in the options hides them. */
  private readonly alPulsar = (evento: MouseEvent) => {
    const opciones = this.opciones;
    const boton = this.renderRoot.querySelector('kelo-button.opciones');
    const camino = evento.composedPath();
    if (opciones?.visible && !camino.includes(opciones) && !(boton && camino.includes(boton)))
      opciones.ocultar();
  };

  override connectedCallback(): void {
    super.connectedCallback();
    this.owner?.addEventListener('click', this.alPulsar);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.owner?.removeEventListener('click', this.alPulsar);
  }

  protected override firstUpdated(): void {
    this.renderRoot.querySelector<QuorviaActividadEquipo>('quorvia-actividad_equipo')?.conectar(this);
    const vista = store.getState().preferencias.tiempos.vista;
    const inicial = esTipoVista(vista) ? vista : TipoVista.SEMANA;
    const boton = this.renderRoot.querySelector('quorvia-boton_periodo');
    if (boton) boton.tipoVista = inicial;
    // setting the view tells the period, which loads the grid
    if (this.navegador) this.navegador.tipoVista = inicial;
  }

  private alCambiarPeriodo(evento: CustomEvent<CambioPeriodo>): void {
    evento.stopPropagation();
    const boton = this.renderRoot.querySelector('quorvia-boton_periodo');
    if (boton) boton.tipoVista = evento.detail.tipoVista;
    const usuario = selectUsuario(store.getState());
    if (!usuario) {
      console.info('Caché de usuarios no cargado aún.');
      return;
    }
    const navegador = this.navegador;
    if (!navegador) return;
    void this.rejilla?.setup(
      usuario.idPersonal,
      navegador.getPrimerDiaPeriodo(),
      navegador.getUltimoDiaPeriodo(),
    );
  }

  private alCambiarVista(evento: CustomEvent<{ tipoVista: TipoVista }>): void {
    evento.stopPropagation();
    LogicaPreferencias.cambiarVistaTiempos(evento.detail.tipoVista, this.owner);
    if (this.navegador) this.navegador.tipoVista = evento.detail.tipoVista;
  }

  private alTerminarCarga(): void {
    this.cargando = false;
    this.cargado = true;
    void this.aplicarCentroPendiente();
  }

  protected override render() {
    return html`<quorvia-botonera_principal .panelActivo=${CODIGO} .owner=${this.owner}>
        <quorvia-boton_periodo
          .tooltip=${translate('CAMBIAR_LA_CANTIDAD_DE_DIAS_MOSTRADOS')}
          @kelo-change=${(e: CustomEvent<{ tipoVista: TipoVista }>) => this.alCambiarVista(e)}
        ></quorvia-boton_periodo>
        <kelo-button
          class="opciones"
          .tooltip=${translate('CONFIGURACION_INDIVIDUAL_DE_USUARIO')}
          @click=${() => this.alternarOpciones()}
          >${iconosInicio.icots_opciones}</kelo-button
        >
      </quorvia-botonera_principal>
      <div class="barra">
        <quorvia-controlador_fechas
          @kelo-change=${(e: CustomEvent<CambioPeriodo>) => this.alCambiarPeriodo(e)}
        ></quorvia-controlador_fechas>
      </div>
      <quorvia-partes_tiempo
        .owner=${this.owner}
        @quorvia-inicio_carga=${() => (this.cargando = true)}
        @quorvia-fin_carga=${() => this.alTerminarCarga()}
      ></quorvia-partes_tiempo>
      ${this.cargando ? html`<kelo-progress_panel .value=${-1}></kelo-progress_panel>` : nothing}
      <quorvia-actividad_equipo></quorvia-actividad_equipo>
      <quorvia-opciones_usuario_tiempos .owner=${this.owner}></quorvia-opciones_usuario_tiempos>`;
  }
}

defineElement('quorvia-panel_tiempos', QuorviaPanelTiempos);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_tiempos': QuorviaPanelTiempos;
  }
}
