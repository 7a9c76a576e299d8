import type { DefinicionExportacion } from '../exportacion/DefinicionExportacion';
import { ExportacionListas } from '../exportacion/ExportacionListas';
import { avisarErrorEdicion, confirmarEliminar } from './avisosEdicion';
import { barraEdicion, estilosPanelEdicion } from './barraEdicion';
import { completarConDefecto } from './completarConDefecto';
import { guardarCambiosPreguntando, preguntarAlCerrar } from './cambiosPendientes';
import {
  css,
  html,
  LitElement,
  nothing,
  type CSSResultGroup,
  type PropertyValues,
  type TemplateResult,
} from 'lit';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import { translate, translateLower } from '../../kelo/i18n/KeloI18n';
import type { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/list/KeloList';
import type { KeloList } from '../../kelo/list/KeloList';
import { KeloContextMenuItem } from '../../kelo/menu/KeloContextMenuItem';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { KeloResult } from '../../kelo/result/KeloResult';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { KeloDate } from '../../kelo/util/KeloDate';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import type { Entidad } from '../../server/registros/Entidad';
import { compararPorCampo } from '../../server/registros/organizacion/JerarquiaDepartamentos';
import { notificarDatosCambiados, type AccionDatosCambiados } from './eventoDatosCambiados';
import { fusionEnCaliente } from './fusionEnCaliente';
import {
  barraSeleccion,
  estilosBarraSeleccion,
  resultadoSeleccion,
  SELECCION_ACEPTADA,
  ventanaSeleccion,
} from './seleccionEdicion';

export interface CriterioOrden {
  campo: string;
  ascendente: boolean;
}

/** A record that can be switched on and off from the list. */
interface Habilitable {
  habilitado?: unknown;
  fechaDeshabilitado?: unknown;
}

/** A panel that owns the route state of the panel inside it. */
export interface PanelRutaPadre {
  actualizarRuta(): void;
}

/**
 * The list-plus-form editing screen: the records in a list on the left, the selected one in a form on the
 * right, and new, delete, save and undo. A screen supplies its records, its form and its rules (the
 * abstract members); this base owns the rest: the question before pending edits are lost (on a change of
 * selection, on new, before enabling or disabling, and when the window closes), the save and delete
 * feedback, the data-changed notice, the route state, and the hot refresh that shows new versions of the
 * records without losing what the user typed. Opened to choose a record (`getWindowSeleccion`, `elegir`),
 * it also owns accepting the choice.
 */
export abstract class AbsPanelEdicion<T extends Entidad> extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    disabled: { type: Boolean, reflect: true },
    entidadesFiltradas: { state: true },
  };

  static override styles: CSSResultGroup = [
    estilosPanelEdicion,
    estilosBarraSeleccion,
    css`
      .izquierda {
        display: flex;
        flex-direction: column;
        gap: 0.375rem;
        flex: 0 1 22rem;
        min-width: 10rem;
        max-width: 35%;
        min-height: 0;
      }
      #lista {
        flex: 1;
        min-height: 0;
      }
      .formulario {
        flex: 1 1 30rem;
        min-width: 0;
        overflow: auto;
      }
    `,
  ];

  disabled = false;
  entidades: T[] = [];
  /** The records the list shows: `entidades` after the screen's search and filters. */
  protected entidadesFiltradas: T[] = [];
  /** The empty record the form is compared with when nothing is selected. */
  abstract readonly default: T;
  idSeleccionada = 0;
  /** A record to select once the records are loaded (from the route). */
  idSeleccionInicial: number | undefined;
  criterioOrden: CriterioOrden | undefined;
  /** The form is being filled: no pending edits are reported meanwhile. */
  cargandoEntidad = false;
  owner: KeloWindow | undefined;
  panelRutaPadre: PanelRutaPadre | undefined;
  /** Screens that only change existing records (no new, no delete) turn it off. */
  protected readonly conAltaYBaja: boolean = true;
  /** The record field the list identifies rows by. */
  protected abstract readonly campoId: string;
  /** Opened to choose a record: accepting, or a double click on the list, answers the selected one. */
  modoSeleccion = false;
  /** The text of the button that accepts the choice (and the title of its warnings). */
  protected readonly claveAceptarSeleccion: string = 'ACEPTAR';
  /** Screens whose double click does something else in the list leave it to them. */
  protected readonly dobleClicAceptaSeleccion: boolean = true;

  /** A window of the editor to choose a record, starting on `idInicial`. */
  static getWindowSeleccion<P extends AbsPanelEdicion<Entidad>>(
    this: new () => P,
    idInicial: number,
    owner?: KeloWindow,
  ): KeloWindow {
    return ventanaSeleccion(new this(), idInicial, owner);
  }

  /** The record chosen in the editor's selection window, or nothing when it closed without accepting. */
  static elegir<P extends AbsPanelEdicion<Entidad>>(
    this: new () => P,
    idInicial: number,
    owner?: KeloWindow,
  ): Promise<number | undefined> {
    return resultadoSeleccion(ventanaSeleccion(new this(), idInicial, owner));
  }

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
  /** Resolves to the saved record, or nothing on failure. */
  abstract sendNewEntidad(entidad: T): Promise<T | undefined>;
  abstract sendSetEntidad(entidad: T): Promise<boolean>;
  abstract sendDelEntidad(id: number): Promise<boolean>;
  /** The form of the selected record (or of a new one). */
  protected abstract renderFormulario(): TemplateResult;

  comprobarCamposObrigatorios(_entidad: T): Promise<boolean> {
    return Promise.resolve(true);
  }

  /** Puts the records in the list; a screen with a search or filters narrows them here. */
  filtrarEntidades(): void {
    this.entidadesFiltradas = [...this.entidades];
  }

  /** A check before a record is disabled from the list. */
  prepararDeshabilitadoLista(_entidad: T): Promise<boolean> {
    return Promise.resolve(true);
  }

  refrescarFormularioEnCaliente(fusion: T, _anterior: T, _nueva: T): void {
    this.rellenarCamposFormulario(fusion);
  }

  /** Above the list: the screen's search and filters. */
  protected renderCabeceraLista(): TemplateResult | typeof nothing {
    return nothing;
  }

  /** A row of the list. */
  protected renderElementoLista(entidad: T): TemplateResult | string {
    return entidad.toString();
  }

  /** More buttons in the bar, after the base's. */
  protected renderBotonesExtra(): TemplateResult | typeof nothing {
    return nothing;
  }

  get lista(): KeloList | null {
    return this.renderRoot?.querySelector<KeloList>('#lista') ?? null;
  }

  get btnGuardar(): Element | null {
    return this.renderRoot?.querySelector('#btnGuardar') ?? null;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.owner?.addEventListener('kelo-closingWindow', this.alCerrarVentana);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.owner?.removeEventListener('kelo-closingWindow', this.alCerrarVentana);
  }

  protected override willUpdate(cambios: PropertyValues): void {
    if (cambios.has('entidadesFiltradas')) this.lista?.setData(this.entidadesFiltradas);
  }

  protected override updated(cambios: PropertyValues): void {
    if (cambios.has('entidadesFiltradas')) this.cargarSeleccionInicial();
  }

  // ---- route ----

  async setEstadoRuta(estado: string): Promise<void> {
    await this.updateComplete;
    const id = Number.parseInt(estado, 10);
    this.idSeleccionInicial = Number.isNaN(id) ? 0 : id;
    this.cargarSeleccionInicial();
  }

  /** The selected id; empty when nothing is selected. */
  getEstadoRuta(): string {
    return this.idSeleccionada > 0 ? String(this.idSeleccionada) : '';
  }

  /**
   * The enclosing panel's route, or this panel's: the desktop rewrites the URL from the active window. A
   * selection window is not a screen of its own: the address keeps naming what it was opened from.
   */
  actualizarRuta(): void {
    if (this.modoSeleccion) return;
    if (this.panelRutaPadre) this.panelRutaPadre.actualizarRuta();
    else this.dispatchEvent(new CustomEvent('kelo-updateRoute', { bubbles: true, composed: true }));
  }

  cargarSeleccionInicial(): void {
    const lista = this.lista;
    if (!lista || !this.idSeleccionInicial || this.idSeleccionada > 0) return;
    const entidad = this.getEntidad(this.idSeleccionInicial);
    if (entidad) {
      this.idSeleccionInicial = undefined;
      this.cargarEntidad(entidad);
    } else {
      lista.selected = [this.idSeleccionInicial];
    }
  }

  inicializarFormulario(): void {
    const entidad = this.idSeleccionada > 0 ? this.getEntidad(this.idSeleccionada) : undefined;
    if (entidad) {
      this.cargarEntidad(entidad);
      return;
    }
    if (!this.idSeleccionInicial || !this.getEntidad(this.idSeleccionInicial)) this.cargarEntidad();
    this.cargarSeleccionInicial();
  }

  // ---- form ----

  /** Fills the form with the record (its absent fields from `default`), or empties it. */
  cargarEntidad(entidad?: T): void {
    this.cargandoEntidad = true;
    try {
      const lista = this.lista;
      if (entidad) {
        const id = entidad.getId();
        // A record added to the selection with Ctrl or Shift keeps the others selected.
        if (!lista?.selected.includes(id)) lista?.setSelectedValue(id, true);
        this.idSeleccionada = id;
        this.rellenarCamposFormulario(completarConDefecto(this.newVacio().update(entidad), this.default));
      } else {
        lista?.clearSelection();
        lista?.requestUpdate();
        this.idSeleccionada = 0;
        this.limpiarCampos();
      }
    } finally {
      this.cargandoEntidad = false;
    }
    this.actualizarRuta();
  }

  getEntidad(id: number): T | undefined {
    return this.entidades.find((entidad) => entidad.getId() === id);
  }

  existenCambios(): boolean {
    if (this.cargandoEntidad) return false;
    const formulario = this.recogerDatosCampos();
    if (this.idSeleccionada <= 0) return !formulario.equals(this.default);
    const seleccionada = this.getEntidad(this.idSeleccionada);
    return !seleccionada || !formulario.equals(seleccionada);
  }

  hasPendingEdits(): boolean {
    return this.existenCambios();
  }

  /** True when the edits may be left: none, saved (Yes) or dropped (No); false when the box is closed or the save fails. */
  guardarCambiosPreguntando(): Promise<boolean> {
    return guardarCambiosPreguntando(this);
  }

  async nuevo(): Promise<void> {
    if (await this.guardarCambiosPreguntando()) this.cargarEntidad();
    else this.lista?.setSelectedValue(this.idSeleccionada, true);
  }

  async guardar(): Promise<boolean> {
    const entidad = this.recogerDatosCampos();
    if (!(await this.comprobarCamposObrigatorios(entidad))) return false;
    try {
      const id = entidad.getId();
      if (id > 0) {
        const anterior = this.getEntidad(id);
        const ok = await this.sendSetEntidad(entidad);
        if (ok) {
          // A screen whose send does not bring the stored version back keeps the one it sent.
          if (this.getEntidad(id) === anterior) this.reemplazarEntidad(entidad);
          if (this.idSeleccionada === id) this.cargarEntidad(this.getEntidad(id));
          this.notificarGuardado('set', id);
        } else KeloResult.showWest(false, this.btnGuardar);
        return ok;
      }
      const nueva = await this.sendNewEntidad(entidad);
      if (!nueva) {
        KeloResult.showWest(false, this.btnGuardar);
        return false;
      }
      if (!this.getEntidad(nueva.getId())) this.reemplazarEntidad(nueva);
      await this.updateComplete;
      this.cargarEntidad(this.getEntidad(nueva.getId()) ?? nueva);
      this.notificarGuardado('new', nueva.getId());
      return true;
    } catch (error) {
      KeloResult.showWest(false, this.btnGuardar);
      await this.avisarError('NO_SE_HA_PODIDO_GUARDAR', error);
      return false;
    }
  }

  private reemplazarEntidad(entidad: T): void {
    const id = entidad.getId();
    this.entidades = this.entidades.some((e) => e.getId() === id)
      ? this.entidades.map((e) => (e.getId() === id ? entidad : e))
      : [...this.entidades, entidad];
    this.actualizarOrdenarEntidades();
  }

  private notificarGuardado(accion: AccionDatosCambiados, id: number): void {
    KeloResult.showWest(true, this.btnGuardar);
    this.notifyDataChanged(accion, id);
  }

  deshacer(): void {
    this.cargarEntidad(this.getEntidad(this.idSeleccionada));
  }

  /** Resolves once the first deletion has finished; each one gives its own mark or warning. */
  async eliminar(): Promise<boolean> {
    const ids = (this.lista?.selected ?? []).filter((id): id is number => typeof id === 'number');
    if (ids.length === 0) {
      await confirmarEliminar(0, this.owner);
      return true;
    }
    if (!(await confirmarEliminar(ids.length, this.owner))) return false;
    const borrados = ids
      .filter((id) => id > 0)
      .map((id) =>
        this.sendDelEntidad(id).then(
          (ok) => this.alEliminar(id, ok),
          (error) => this.alEliminar(id, false, error),
        ),
      );
    if (borrados.length) await Promise.race(borrados);
    return true;
  }

  private async alEliminar(id: number, ok: boolean, error?: unknown): Promise<void> {
    KeloResult.showWest(ok, this.btnGuardar);
    if (!ok) {
      await this.avisarError('NO_SE_HA_PODIDO_ELIMINAR', error ?? '');
      return;
    }
    this.entidades = this.entidades.filter((entidad) => entidad.getId() !== id);
    this.filtrarEntidades();
    if (this.idSeleccionada === id) this.cargarEntidad();
    this.notifyDataChanged('del', id);
  }

  // ---- enabling and disabling ----

  private seleccionadasHabilitables(): (T & Habilitable)[] {
    const ids = new Set(this.lista?.selected ?? []);
    return this.entidades.filter(
      (entidad): entidad is T & Habilitable =>
        ids.has(entidad.getId()) &&
        entidad.getId() > 0 &&
        typeof (entidad as Habilitable).habilitado === 'boolean',
    );
  }

  /** "HABILITAR" when a selected record is disabled, "DESHABILITAR" when one is enabled. */
  addOpcionesHabilitar(menu: { items: KeloContextMenuItem[] }): void {
    const seleccionadas = this.seleccionadasHabilitables();
    if (seleccionadas.some((e) => !e.habilitado))
      menu.items.push(
        new KeloContextMenuItem(
          translate('HABILITAR'),
          undefined,
          [],
          () => void this.habilitarSeleccionados(true),
        ),
      );
    if (seleccionadas.some((e) => e.habilitado))
      menu.items.push(
        new KeloContextMenuItem(
          translate('DESHABILITAR'),
          undefined,
          [],
          () => void this.habilitarSeleccionados(false),
        ),
      );
  }

  async habilitarSeleccionados(habilitar: boolean): Promise<void> {
    if (!(await this.guardarCambiosPreguntando())) return;
    const cambiar = this.seleccionadasHabilitables().filter((e) => e.habilitado !== habilitar);
    if (cambiar.length === 0) return;
    const accion = habilitar ? 'HABILITAR' : 'DESHABILITAR';
    if (cambiar.length > 1) {
      const respuesta = await getMessageBox().showQuestionYesNo(
        translate(accion),
        translate('_ESTA_SEGURO_DE_QUERER_X_LOS_X_REGISTROS_', translateLower(accion), cambiar.length),
        this.owner,
      );
      if (respuesta !== KeloMessageResult.YES) return;
    }
    for (const entidad of cambiar) {
      if (!habilitar && !(await this.prepararDeshabilitadoLista(entidad))) return;
      const copia = this.newVacio().update(entidad) as T & Habilitable;
      copia.habilitado = habilitar;
      copia.fechaDeshabilitado = habilitar ? '' : KeloDate.formatDateWS(KeloDate.today());
      try {
        if (!(await this.sendSetEntidad(copia))) return;
        if (this.getEntidad(copia.getId())?.equals(entidad)) this.reemplazarEntidad(copia);
        if (this.idSeleccionada === copia.getId())
          this.cargarEntidad(this.getEntidad(copia.getId()) ?? copia);
      } catch (error) {
        await this.avisarError('NO_SE_HA_PODIDO_X', error, translateLower(accion));
        return;
      }
    }
  }

  // ---- sorting, export and hot refresh ----

  /** The records as the list shows them: searched, filtered and sorted; rows without an id (headers) are left out. */
  exportar(definicion: DefinicionExportacion): Promise<void> {
    const registros = this.entidadesFiltradas.filter(
      (e) => Number((e as Record<string, unknown>)[this.campoId]) > 0,
    );
    return ExportacionListas.exportarExcel(definicion, registros);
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

  /**
   * New versions of the records arrived (the store, a push): the list shows them and the form keeps the
   * user's pending edits, with the new values in the fields the user did not touch.
   */
  actualizarEntidadesEnCaliente(lista: readonly T[]): void {
    const anterior = this.idSeleccionada > 0 ? this.getEntidad(this.idSeleccionada) : undefined;
    const formulario = this.cargandoEntidad ? undefined : this.recogerDatosCampos();
    this.entidades = [...lista];
    this.actualizarOrdenarEntidades();
    if (this.idSeleccionada <= 0) return;
    const nueva = this.getEntidad(this.idSeleccionada);
    if (!nueva) {
      this.cargarEntidad();
      return;
    }
    if (!formulario || !anterior || nueva.equals(anterior) || formulario.equals(nueva)) return;
    const fusion = this.newVacio().update(fusionEnCaliente(formulario.obj(), anterior.obj(), nueva.obj()));
    this.cargandoEntidad = true;
    try {
      this.refrescarFormularioEnCaliente(fusion, anterior, nueva);
    } finally {
      this.cargandoEntidad = false;
    }
  }

  notifyDataChanged(accion: AccionDatosCambiados, entidadOId: T | number): void {
    const id = typeof entidadOId === 'number' ? entidadOId : entidadOId.getId();
    notificarDatosCambiados(this, { accion, id });
  }

  // ---- choosing a record ----

  getSeleccion(): number {
    return this.idSeleccionada;
  }

  /**
   * Why the record in the form may not be the choice: the warning's text, or nothing when it may. Nothing
   * selected is refused.
   */
  protected rechazoSeleccion(seleccionada: T | undefined): string | undefined {
    return seleccionada ? undefined : translate('NINGUN_ELEMENTO_SELECCIONADO');
  }

  /**
   * A record typed as new is saved, so that it is the one given back; other pending edits are saved or
   * dropped as the user answers. Then the record is checked, and the window closes with it.
   */
  async aceptarSeleccion(): Promise<void> {
    const nuevoEscrito = this.idSeleccionada <= 0 && this.existenCambios();
    const listo = nuevoEscrito ? await this.guardar() : await this.guardarCambiosPreguntando();
    const owner = this.owner;
    if (!listo || !owner) return;
    const rechazo = this.rechazoSeleccion(
      this.idSeleccionada > 0 ? this.getEntidad(this.idSeleccionada) : undefined,
    );
    if (rechazo !== undefined) {
      await getMessageBox().showWarning(translate(this.claveAceptarSeleccion), rechazo, owner);
      return;
    }
    owner.result = SELECCION_ACEPTADA;
    owner.requestClose();
  }

  // ---- events ----

  private avisarError(clave: string, error: unknown, ...args: unknown[]): Promise<void> {
    return avisarErrorEdicion(clave, error, this.owner, ...args);
  }

  /** A row chosen in the list: the pending edits are asked about first, and a cancel keeps the current one. */
  private async alCambiarSeleccion(evento: CustomEvent<T>): Promise<void> {
    const elegida = evento.detail;
    if (!elegida || elegida.getId() === this.idSeleccionada) return;
    if (await this.guardarCambiosPreguntando()) {
      this.cargarEntidad(this.getEntidad(elegida.getId()) ?? elegida);
      return;
    }
    const lista = this.lista;
    if (this.idSeleccionada > 0) lista?.setSelectedValue(this.idSeleccionada, true);
    else lista?.clearSelection();
    lista?.requestUpdate();
  }

  private readonly alCerrarVentana = preguntarAlCerrar(this);

  protected override firstUpdated(): void {
    this.lista?.setValueAtt(this.campoId);
    this.lista?.setItemRender((item) => this.renderElementoLista(item as T));
    this.lista?.setData(this.entidadesFiltradas);
    if (this.modoSeleccion && this.dobleClicAceptaSeleccion)
      this.lista?.addEventListener('kelo-dblclick', () => void this.aceptarSeleccion());
  }

  protected override render(): TemplateResult {
    return html`${barraEdicion(this, { altaYBaja: this.conAltaYBaja, extra: this.renderBotonesExtra() })}
      <div class="cuerpo">
        <div class="izquierda">
          ${this.renderCabeceraLista()}
          <kelo-list
            id="lista"
            @kelo-selection_change=${(e: CustomEvent<T>) => void this.alCambiarSeleccion(e)}
          ></kelo-list>
        </div>
        <div class="formulario">${this.renderFormulario()}</div>
      </div>
      ${
        this.modoSeleccion
          ? barraSeleccion(
              translate(this.claveAceptarSeleccion),
              () => void this.aceptarSeleccion(),
              () => this.owner?.requestClose(),
            )
          : nothing
      }`;
  }
}

/** The operations every editing screen answers (the window and the desktop ask them before closing). */
export interface IPanelEdicion {
  guardar(): Promise<boolean>;
  existenCambios(): boolean;
  guardarCambiosPreguntando(): Promise<boolean>;
}
