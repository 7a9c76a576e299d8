import { css, html, LitElement, nothing, type TemplateResult } from 'lit';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputSearch';
import type { KeloInputSearch } from '../../kelo/input/KeloInputSearch';
import '../../kelo/list/KeloList';
import type { KeloList } from '../../kelo/list/KeloList';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { LogicaOrganizacion } from '../../organizacion/LogicaOrganizacion';
import { icots_centroCoste } from '../../recursos/iconos/iconosAplicacion';
import type { CentroCoste } from '../entidades/CentroCoste';
import { LogicaTiempos } from '../LogicaTiempos';
import {
  filasSeleccionCentroCoste,
  type FilaSeleccionCentro,
  type FuentesSeleccionCentro,
} from '../seleccionCentroCoste';

/**
 * The picker of a person's open cost centres: a tree by department and work type, searched by name or
 * code and by client; only cost centres can be chosen.
 */
export class QuorviaPanelSeleccionCentroCoste extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    filas: { state: true },
    elegido: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      gap: 0.5rem;
      box-sizing: border-box;
      height: 100%;
      padding: 0.5rem;
      color: var(--kelo-text);
    }
    .cuerpo {
      display: flex;
      flex: 1;
      min-height: 0;
      gap: 0.75rem;
    }
    .izquierda {
      display: flex;
      flex-direction: column;
      gap: 0.375rem;
      flex: 3 1 0;
      min-width: 0;
    }
    kelo-list {
      flex: 1;
      min-height: 0;
    }
    .descripcion {
      flex: 2 1 0;
      min-width: 0;
      white-space: pre-wrap;
      overflow: auto;
    }
    .botones {
      display: flex;
      justify-content: flex-end;
      gap: 0.5rem;
    }
  `;

  owner: KeloWindow | undefined;
  idPersonal = 0;
  idSeleccionado = 0;
  /** The chosen cost centre, once confirmed. */
  seleccion: number | undefined;
  protected filas: FilaSeleccionCentro[] = [];
  protected elegido: CentroCoste | undefined;
  /** What the tree is built from, read once when the picker opens: each search only walks it. */
  private fuentes: FuentesSeleccionCentro | undefined;
  private busqueda = '';
  private busquedaCliente = '';

  /** Resolves to the chosen cost centre's id, or nothing when the picker is closed otherwise. */
  static async show(
    idPersonal: number,
    idSeleccionado: number,
    owner?: KeloWindow,
  ): Promise<number | undefined> {
    const panel = Object.assign(new QuorviaPanelSeleccionCentroCoste(), { idPersonal, idSeleccionado });
    const ventana = createDialogWindow(panel, owner, true);
    panel.owner = ventana;
    const cerrada = await showDialogWindow(ventana);
    return cerrada.result === KeloMessageResult.OK ? panel.seleccion : undefined;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_centroCoste, '1rem');
  }

  getTitle(): string {
    return `${translate('SELECCION_DE')} ${LogicaTiempos.NombreCentroCoste}`;
  }

  getMinSize(): KeloSize {
    return { width: '40rem', height: '32rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '62rem', height: '42rem' };
  }

  override connectedCallback(): void {
    super.connectedCallback();
    void this.cargar();
  }

  private async cargar(): Promise<void> {
    const centros = await LogicaTiempos.getCentrosCosteAsignadosDe(this.idPersonal, this.owner);
    const departamentos = LogicaOrganizacion.getDepartamentosEnJerarquia();
    const niveles = new Map(
      departamentos.map((d) => [d.idDepartamento, LogicaOrganizacion.getNivelDepartamento(d.idDepartamento)]),
    );
    this.fuentes = {
      centros,
      departamentos,
      nivel: (id) => niveles.get(id) ?? 0,
      tiposTrabajo: LogicaOrganizacion.getTiposTrabajo(),
      clientes: LogicaTiempos.getClientes(),
    };
    this.filtrar();
    await this.updateComplete;
    if (this.idSeleccionado > 0) this.lista?.setSelectedValue(this.idSeleccionado, true);
    this.elegido = centros.find((c) => c.idCentroCoste === this.idSeleccionado);
  }

  filtrar(): void {
    if (this.fuentes)
      this.filas = filasSeleccionCentroCoste(this.fuentes, this.busqueda, this.busquedaCliente);
  }

  get lista(): KeloList | null {
    return this.renderRoot?.querySelector<KeloList>('kelo-list') ?? null;
  }

  async aceptar(): Promise<void> {
    const id = this.lista?.selected.find((v): v is number => typeof v === 'number');
    if (id === undefined) {
      await getMessageBox().showWarning(
        translate('ATENCION'),
        translate('SELECCIONE_ANTES_UN_X_DE_LA_LISTA', LogicaTiempos.NombreCentroCoste.toLocaleLowerCase()),
        this.owner,
      );
      return;
    }
    this.seleccion = id;
    this.cerrarCon(KeloMessageResult.OK);
  }

  private cerrarCon(resultado: KeloMessageResult): void {
    if (!this.owner) return;
    this.owner.result = resultado;
    this.owner.requestClose();
  }

  private fila = (item: unknown): TemplateResult => {
    const f = item as FilaSeleccionCentro;
    const grupo = f.tipo !== 'centro';
    // Rows are drawn inside the list: their layout goes with them.
    return html`<span
      style="display: flex; align-items: center; gap: 0.375rem; padding-left: ${f.nivel * 1.25}rem; ${
        grupo ? 'font-weight: 600' : ''
      }"
      >${grupo ? nothing : icots_centroCoste}<span>${f.texto}</span></span
    >`;
  };

  /** Arrow down in a search box goes to the first cost centre of the tree. */
  private bajar(e: KeyboardEvent): void {
    if (e.key !== 'ArrowDown') return;
    e.preventDefault();
    const primera = this.filas.find((f) => f.centro);
    if (!primera) return;
    this.lista?.setSelectedValue(primera.clave);
    this.lista?.focus();
  }

  protected override firstUpdated(): void {
    this.lista?.setValueAtt('clave');
    this.lista?.setItemRender(this.fila);
  }

  protected override updated(): void {
    this.lista?.setUnselectables(this.filas.filter((f) => !f.centro).map((f) => f.clave));
  }

  protected override render() {
    const buscar = (campo: 'busqueda' | 'busquedaCliente') => (e: Event) => {
      this[campo] = (e.currentTarget as KeloInputSearch).getValue();
      this.filtrar();
    };
    return html`<div class="cuerpo">
        <div class="izquierda">
          <kelo-input_search
            id="buscar"
            placeholder="${translate('BUSCAR')}..."
            @kelo-change=${buscar('busqueda')}
            @keydown=${(e: KeyboardEvent) => this.bajar(e)}
          ></kelo-input_search>
          <kelo-input_search
            id="buscarCliente"
            placeholder=${translate('BUSCAR_POR_X', LogicaTiempos.NombreCliente.toLocaleLowerCase())}
            @kelo-change=${buscar('busquedaCliente')}
            @keydown=${(e: KeyboardEvent) => this.bajar(e)}
          ></kelo-input_search>
          <kelo-list
            .data=${this.filas}
            @kelo-selection_change=${(e: CustomEvent<FilaSeleccionCentro>) => (this.elegido = e.detail?.centro)}
            @kelo-dblclick=${() => void this.aceptar()}
          ></kelo-list>
        </div>
        <div class="descripcion" id="descripcion">${this.elegido?.descripcion ?? ''}</div>
      </div>
      <div class="botones">
        <kelo-button id="aceptar" class="confirm" @click=${() => void this.aceptar()}
          >${translate('ACEPTAR')}</kelo-button
        >
        <kelo-button id="cancelar" class="cancel" @click=${() => this.cerrarCon(KeloMessageResult.CANCEL)}
          >${translate('CANCELAR')}</kelo-button
        >
      </div>`;
  }
}

defineElement('quorvia-panel_seleccion_centro_coste', QuorviaPanelSeleccionCentroCoste);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_seleccion_centro_coste': QuorviaPanelSeleccionCentroCoste;
  }
}
