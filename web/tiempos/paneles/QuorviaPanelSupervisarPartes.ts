import { css, html, LitElement } from 'lit';
import '../../compartido/periodos/QuorviaBotonPeriodo';
import type {
  CambioPeriodo,
  QuorviaControladorFechas,
} from '../../compartido/periodos/QuorviaControladorFechas';
import '../../compartido/periodos/QuorviaControladorFechas';
import { esTipoVista, TipoVista } from '../../compartido/periodos/TipoVista';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import { KeloWindowPosition } from '../../kelo/window/KeloWindowTypes';
import { IconosApp } from '../../recursos/iconos/IconosApp';
import { store } from '../../server/store/store';
import './QuorviaPartesTiempo';
import type { QuorviaPartesTiempo } from './QuorviaPartesTiempo';

/**
 * Another person's time-sheet grid, for those who may correct it: the person's name, the period length
 * and the navigator over the same grid the person uses. The period length starts at the user's own and
 * is not stored when changed here.
 */
export class QuorviaPanelSupervisarPartes extends LitElement implements KeloIGeneralPanel {
  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      box-sizing: border-box;
      height: 100%;
      overflow: hidden;
      color: var(--kelo-text);
    }
    .barra {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 0.5rem 1rem;
      padding: 0.5rem 1rem;
    }
    .persona {
      font-weight: 600;
    }
    .espacio {
      flex: 1;
    }
    quorvia-partes_tiempo {
      flex: 1;
      min-height: 0;
    }
  `;

  owner: KeloWindow | undefined;

  constructor(
    readonly idPersonal: number,
    private readonly nombre: string,
  ) {
    super();
  }

  static getWindow(idPersonal: number, nombre: string): KeloWindow {
    const ventana = new KeloWindow();
    ventana.disableMinimize = true;
    ventana.startPosition = KeloWindowPosition.CENTER;
    ventana.setPanel(new QuorviaPanelSupervisarPartes(idPersonal, nombre));
    return ventana;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(IconosApp.icots_jornada, '1rem');
  }

  getTitle(): string {
    return translate('SUPERVISAR_PARTES_TIEMPO');
  }

  getMinSize(): KeloSize {
    return { width: '72rem', height: '42rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '100rem', height: '42rem' };
  }

  get rejilla(): QuorviaPartesTiempo | null {
    return this.renderRoot.querySelector('quorvia-partes_tiempo');
  }

  private get navegador(): QuorviaControladorFechas | null {
    return this.renderRoot.querySelector('quorvia-controlador_fechas');
  }

  protected override firstUpdated(): void {
    const vista = store.getState().preferencias.tiempos.vista;
    const inicial = esTipoVista(vista) ? vista : TipoVista.SEMANA;
    const boton = this.renderRoot.querySelector('quorvia-boton_periodo');
    if (boton) boton.tipoVista = inicial;
    if (this.navegador) this.navegador.tipoVista = inicial;
  }

  private alCambiarPeriodo(evento: CustomEvent<CambioPeriodo>): void {
    evento.stopPropagation();
    const boton = this.renderRoot.querySelector('quorvia-boton_periodo');
    if (boton) boton.tipoVista = evento.detail.tipoVista;
    const navegador = this.navegador;
    if (!navegador) return;
    void this.rejilla?.setup(
      this.idPersonal,
      navegador.getPrimerDiaPeriodo(),
      navegador.getUltimoDiaPeriodo(),
    );
  }

  private alCambiarVista(evento: CustomEvent<{ tipoVista: TipoVista }>): void {
    evento.stopPropagation();
    if (this.navegador) this.navegador.tipoVista = evento.detail.tipoVista;
  }

  protected override render() {
    return html`<div class="barra">
        <span>${translate('USUARIO_SUPERVISADO')}</span>
        <span class="persona">${this.nombre}</span>
        <span class="espacio"></span>
        <quorvia-boton_periodo
          .tooltip=${translate('CAMBIAR_LA_CANTIDAD_DE_DIAS_MOSTRADOS')}
          @kelo-change=${(e: CustomEvent<{ tipoVista: TipoVista }>) => this.alCambiarVista(e)}
        ></quorvia-boton_periodo>
        <quorvia-controlador_fechas
          @kelo-change=${(e: CustomEvent<CambioPeriodo>) => this.alCambiarPeriodo(e)}
        ></quorvia-controlador_fechas>
      </div>
      <quorvia-partes_tiempo .owner=${this.owner}></quorvia-partes_tiempo>`;
  }
}

defineElement('quorvia-panel_supervisar_partes', QuorviaPanelSupervisarPartes);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_supervisar_partes': QuorviaPanelSupervisarPartes;
  }
}
