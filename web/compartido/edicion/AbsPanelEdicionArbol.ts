import { css, html, LitElement, type CSSResultGroup, type TemplateResult } from 'lit';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import type { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/tree/KeloTree';
import type { KeloTree } from '../../kelo/tree/KeloTree';
import { KeloTreeItem } from '../../kelo/tree/KeloTreeItem';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import type { Entidad } from '../../server/registros/Entidad';
import { compararPorCampo } from '../../server/registros/organizacion/JerarquiaDepartamentos';
import type { CriterioOrden } from './AbsPanelEdicion';
import { avisarErrorEdicion, confirmarEliminar } from './avisosEdicion';
import { barraEdicion, estilosPanelEdicion } from './barraEdicion';
import { guardarCambiosPreguntando, preguntarAlCerrar } from './cambiosPendientes';
import { completarConDefecto } from './completarConDefecto';

/** How a tree editing screen may change its records. */
export enum ModoEdicionArbol {
  /** Read only: never pending edits. */
  LECTURA = 0,
  ESCRITURA = 1,
  ESCRITURA_PRO = 2,
}

/**
 * The editing screen whose records are items of a tree (each item carries its record as its tag) beside
 * the form of the selected one. As the list-plus-form base, a screen supplies its records, its form and
 * its sends; this base asks before pending edits are lost and saves and deletes.
 */
export abstract class AbsPanelEdicionArbol<T extends Entidad>
  extends LitElement
  implements KeloIGeneralPanel
{
  static override properties = {
    disabled: { type: Boolean, reflect: true },
    modo: { type: Number },
  };

  static override styles: CSSResultGroup = [
    estilosPanelEdicion,
    css`
      #arbol {
        flex: 1 1 20rem;
        max-width: 40rem;
        min-width: 10rem;
        min-height: 0;
      }
      .formulario {
        flex: 1 1 30rem;
        max-width: 40rem;
        min-width: 0;
        overflow: auto;
      }
    `,
  ];

  disabled = false;
  modo = ModoEdicionArbol.ESCRITURA;
  entidades: T[] = [];
  abstract readonly default: T;
  criterioOrden: CriterioOrden | undefined;
  cargandoEntidad = false;
  owner: KeloWindow | undefined;
  /** The id of the record the form was filled with: the tree's selection moves before the question is answered. */
  private idFormulario = 0;

  abstract getIcon(): KeloIcon;
  abstract getTitle(): string;
  abstract getDefaultSize(): KeloSize;

  getMinSize(): KeloSize | undefined {
    return undefined;
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  abstract rellenarCamposFormulario(entidad: T): void;
  abstract limpiarCampos(): void;
  abstract recogerDatosCampos(): T;
  abstract newVacio(): T;
  abstract cargarEntidades(): Promise<void>;
  abstract sendNewEntidad(entidad: T): Promise<T | undefined>;
  abstract sendSetEntidad(entidad: T): Promise<boolean>;
  abstract sendDelEntidad(id: number): Promise<boolean>;
  protected abstract renderFormulario(): TemplateResult;

  comprobarCamposObrigatorios(_entidad: T): Promise<boolean> {
    return Promise.resolve(true);
  }

  get arbol(): KeloTree | null {
    return this.renderRoot?.querySelector<KeloTree>('#arbol') ?? null;
  }

  /** The id of the record in the form; 0 for a new one. */
  get idSeleccionada(): number {
    return this.idFormulario;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.owner?.addEventListener('kelo-closingWindow', this.alCerrarVentana);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.owner?.removeEventListener('kelo-closingWindow', this.alCerrarVentana);
  }

  /** One item per record, labelled with its text; the selected record stays selected. */
  actualizarArbol(): void {
    const arbol = this.arbol;
    if (!arbol) return;
    const id = this.idSeleccionada;
    arbol.loadItems(
      this.entidades.map((entidad) => Object.assign(new KeloTreeItem(entidad.toString()), { tag: entidad })),
    );
    const item = id > 0 ? this.itemDe(id) : undefined;
    if (item) arbol.setSelected(item, true);
  }

  filtrarEntidades(): void {
    this.actualizarArbol();
  }

  private itemDe(id: number): KeloTreeItem | undefined {
    const pendientes = [...(this.arbol?.getRoot().childItems ?? [])];
    for (let item = pendientes.shift(); item; item = pendientes.shift()) {
      if ((item.tag as T | undefined)?.getId() === id) return item;
      pendientes.push(...(item.childItems ?? []));
    }
    return undefined;
  }

  getEntidad(id: number): T | undefined {
    return this.entidades.find((entidad) => entidad.getId() === id);
  }

  /** Fills the form from the item's record (its absent fields from `default`), or clears the selection and the form. */
  cargarEntidad(item?: KeloTreeItem): void {
    this.cargandoEntidad = true;
    try {
      const entidad = item?.tag as T | undefined;
      if (item && entidad) {
        // A record added to the selection with Ctrl or Shift keeps the others selected.
        if (!this.arbol?.getSelectedItems().includes(item)) this.arbol?.setSelected(item, true);
        this.rellenarCamposFormulario(completarConDefecto(this.newVacio().update(entidad), this.default));
      } else {
        this.arbol?.clearSelection();
        this.limpiarCampos();
      }
    } finally {
      this.cargandoEntidad = false;
    }
    this.idFormulario = (item && (item.tag as T | undefined)?.getId()) || 0;
  }

  existenCambios(): boolean {
    if (this.modo === ModoEdicionArbol.LECTURA || this.cargandoEntidad) return false;
    const formulario = this.recogerDatosCampos();
    if (this.idFormulario <= 0) return !formulario.equals(this.default);
    const guardada = this.getEntidad(this.idFormulario);
    return !guardada || !formulario.equals(guardada);
  }

  guardarCambiosPreguntando(): Promise<boolean> {
    return guardarCambiosPreguntando(this);
  }

  async nuevo(): Promise<void> {
    if (await this.guardarCambiosPreguntando()) this.cargarEntidad();
    else this.volverAlFormulario();
  }

  /** The tree selects again the item whose record the form holds. */
  private volverAlFormulario(): void {
    const item = this.idFormulario > 0 ? this.itemDe(this.idFormulario) : undefined;
    if (item) this.arbol?.setSelected(item, true);
    else this.arbol?.clearSelection();
  }

  /** True only when the server stored the record; the form keeps what was typed otherwise. */
  async guardar(): Promise<boolean> {
    const entidad = this.recogerDatosCampos();
    if (!(await this.comprobarCamposObrigatorios(entidad))) return false;
    try {
      let guardada: T | undefined = entidad;
      if (entidad.getId() > 0) {
        if (!(await this.sendSetEntidad(entidad))) return false;
      } else {
        guardada = await this.sendNewEntidad(entidad);
        if (!guardada) return false;
      }
      const id = guardada.getId();
      this.entidades = this.entidades.some((e) => e.getId() === id)
        ? this.entidades.map((e) => (e.getId() === id ? guardada : e))
        : [...this.entidades, guardada];
      this.actualizarOrdenarEntidades();
      this.cargarEntidad(this.itemDe(id));
      return true;
    } catch (error) {
      await avisarErrorEdicion('NO_SE_HA_PODIDO_GUARDAR', error, this.owner);
      return false;
    }
  }

  deshacer(): void {
    this.cargarEntidad(this.idFormulario > 0 ? this.itemDe(this.idFormulario) : undefined);
  }

  /** Deletes the selected items' records one after another, each failure with its warning. */
  async eliminar(): Promise<boolean> {
    const seleccionadas = (this.arbol?.getSelectedItems() ?? [])
      .map((item) => item.tag as T | undefined)
      .filter((entidad): entidad is T => !!entidad && entidad.getId() !== 0);
    if (!(await confirmarEliminar(seleccionadas.length, this.owner))) return seleccionadas.length === 0;
    for (const entidad of seleccionadas) {
      const id = entidad.getId();
      let error: unknown = '';
      const ok = await this.sendDelEntidad(id).catch((e: unknown) => ((error = e), false));
      if (!ok) {
        await avisarErrorEdicion('NO_SE_HA_PODIDO_ELIMINAR', error, this.owner);
        continue;
      }
      this.entidades = this.entidades.filter((e) => e.getId() !== id);
      if (this.idFormulario === id) this.cargarEntidad();
    }
    this.filtrarEntidades();
    return true;
  }

  ordenarEntidades(campo: string, ascendente = true): void {
    this.actualizarOrdenarEntidades({ campo, ascendente });
  }

  actualizarOrdenarEntidades(criterio: CriterioOrden | undefined = this.criterioOrden): void {
    this.criterioOrden = criterio;
    if (criterio)
      this.entidades = [...this.entidades].sort(compararPorCampo(criterio.campo, criterio.ascendente));
    this.filtrarEntidades();
  }

  private async alCambiarSeleccion(evento: CustomEvent<KeloTreeItem>): Promise<void> {
    const item = evento.detail;
    const entidad = item?.tag as T | undefined;
    if (!entidad || entidad.getId() === this.idFormulario) return;
    if (await this.guardarCambiosPreguntando()) this.cargarEntidad(this.itemDe(entidad.getId()) ?? item);
    else this.volverAlFormulario();
  }

  private readonly alCerrarVentana = preguntarAlCerrar(this);

  protected override firstUpdated(): void {
    this.actualizarArbol();
  }

  protected override render(): TemplateResult {
    return html`${barraEdicion(this, { escritura: this.modo !== ModoEdicionArbol.LECTURA })}
      <div class="cuerpo">
        <kelo-tree
          id="arbol"
          extended-selection-mode
          @kelo-selection_change=${(e: CustomEvent<KeloTreeItem>) => void this.alCambiarSeleccion(e)}
        ></kelo-tree>
        <div class="formulario">${this.renderFormulario()}</div>
      </div>`;
  }
}
