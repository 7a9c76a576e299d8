import { css, html, LitElement, type TemplateResult } from 'lit';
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
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_centroCoste } from '../../recursos/iconos/iconosAplicacion';
import type { CentroCoste } from '../entidades/CentroCoste';
import { Presupuesto } from '../entidades/Presupuesto';
import { LogicaTiempos } from '../LogicaTiempos';
import { ServicioTiempos } from '../ServicioTiempos';

const minusculas = (texto: string) => texto.toLocaleLowerCase();

/**
 * The picker of a budget to copy: a cost centre among the visible ones, searched by name or code, and
 * one of its budgets (the newest one offered first).
 */
export class QuorviaPanelSeleccionPresupuesto extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    centros: { state: true },
    presupuestos: { state: true },
    idPresupuesto: { state: true },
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
    kelo-list {
      flex: 1;
      min-height: 4rem;
    }
    .botones {
      display: flex;
      justify-content: flex-end;
      gap: 0.5rem;
    }
  `;

  owner: KeloWindow | undefined;
  idCentroCoste = 0;
  /** The chosen budget, once confirmed. */
  seleccion: Presupuesto | undefined;
  protected centros: CentroCoste[] = [];
  protected presupuestos: Presupuesto[] = [];
  protected idPresupuesto = 0;
  private idElegido = 0;
  private todos: CentroCoste[] = [];

  /** Resolves to the chosen budget, or nothing when the picker is closed otherwise. */
  static async show(idCentroCoste: number, owner?: KeloWindow): Promise<Presupuesto | undefined> {
    const panel = Object.assign(new QuorviaPanelSeleccionPresupuesto(), { idCentroCoste });
    const ventana = createDialogWindow(panel, owner, true);
    panel.owner = ventana;
    const cerrada = await showDialogWindow(ventana);
    return cerrada.result === KeloMessageResult.OK ? panel.seleccion : undefined;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_centroCoste, '1rem');
  }

  getTitle(): string {
    return translate('SELECCIONE_UN_PRESUPUESTO');
  }

  getMinSize(): KeloSize {
    return { width: '31rem', height: '22rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '31rem', height: '26rem' };
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.todos = LogicaTiempos.getCentrosCosteVisibles().sort((a, b) =>
      KeloString.compare(a.nombre, b.nombre),
    );
    this.centros = this.todos;
    void this.elegirCentro(this.idCentroCoste);
  }

  get lista(): KeloList | null {
    return this.renderRoot?.querySelector<KeloList>('kelo-list') ?? null;
  }

  private buscar(texto: string): void {
    const buscado = KeloString.normalizeSimilarText(texto);
    this.centros = this.todos.filter(
      (c) =>
        !buscado ||
        [c.nombre, c.codigo ?? ''].some((x) => KeloString.normalizeSimilarText(x).includes(buscado)),
    );
  }

  /** The cost centre's budgets, oldest first, with the newest preselected. */
  private async elegirCentro(id: number): Promise<void> {
    this.idElegido = id;
    this.presupuestos = [];
    this.idPresupuesto = 0;
    if (id <= 0) return;
    const datos = (await ServicioTiempos.getPresupuestos(id, null, null, this.owner).catch(() => [])) ?? [];
    if (this.idElegido !== id) return;
    this.presupuestos = datos
      .map((d) => new Presupuesto(d))
      .sort((a, b) => a.fechaInicio.localeCompare(b.fechaInicio));
    this.idPresupuesto = this.presupuestos.at(-1)?.idPresupuesto ?? 0;
  }

  async aceptar(): Promise<void> {
    const falta =
      this.idElegido <= 0
        ? translate('DEBE_SELECCIONAR_UN_X', minusculas(LogicaTiempos.NombreCentroCoste))
        : this.idPresupuesto <= 0
          ? translate('DEBE_SELECCIONAR_UN_PRESUPUESTO')
          : undefined;
    if (falta) {
      await getMessageBox().showWarning(translate('FALTAN_DATOS'), falta, this.owner);
      return;
    }
    this.seleccion = this.presupuestos.find((p) => p.idPresupuesto === this.idPresupuesto);
    this.cerrarCon(KeloMessageResult.OK);
  }

  private cerrarCon(resultado: KeloMessageResult): void {
    if (!this.owner) return;
    this.owner.result = resultado;
    this.owner.requestClose();
  }

  protected override firstUpdated(): void {
    const lista = this.lista!;
    lista.setValueAtt('idCentroCoste');
    lista.setItemRender((c) => {
      const centro = c as CentroCoste;
      return centro.codigo ? `${centro.codigo} - ${centro.nombre}` : centro.nombre;
    });
  }

  protected override updated(): void {
    const lista = this.lista;
    if (lista && lista.getData() !== this.centros) {
      lista.setData(this.centros);
      if (this.idElegido > 0) lista.setSelectedValue(this.idElegido, true);
    }
    const select = this.renderRoot.querySelector<KeloSelect>('kelo-select#presupuesto');
    if (select && select.getNumValue(0) !== this.idPresupuesto) select.setValue(this.idPresupuesto, true);
  }

  protected override render(): TemplateResult {
    const nombre = minusculas(LogicaTiempos.NombreCentroCoste);
    const opciones = this.presupuestos.map((p) => ({
      value: p.idPresupuesto,
      name: `${KeloDate.formatDate(p.fechaInicio)} - ${KeloDate.formatDate(p.fechaFin)}`,
    }));
    return html`<span
        >${translate(
          'ELIGE_UN_PRESUPUESTO_DE_OTRO_PERIODO__DEL_MISMO_X_O_DE_OTRO__PARA_COPIAR_LOS_DETALLES_DE_HORAS__COSTES__ETC__AL_NUEVO_PRESUPUESTO',
          nombre,
        )}</span
      >
      <kelo-input_search
        id="buscar"
        placeholder=${translate('BUSCAR_X___', nombre)}
        @kelo-change=${(e: Event) => this.buscar((e.currentTarget as KeloInputSearch).getValue())}
      ></kelo-input_search>
      <kelo-list
        @kelo-selection_change=${(e: CustomEvent<CentroCoste>) => void this.elegirCentro(e.detail?.idCentroCoste ?? 0)}
      ></kelo-list>
      <kelo-select
        id="presupuesto"
        ?disabled=${opciones.length === 0}
        .data=${opciones}
        @kelo-change=${(e: Event) => (this.idPresupuesto = (e.currentTarget as KeloSelect).getNumValue(0))}
      ></kelo-select>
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

defineElement('quorvia-panel_seleccion_presupuesto', QuorviaPanelSeleccionPresupuesto);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_seleccion_presupuesto': QuorviaPanelSeleccionPresupuesto;
  }
}
