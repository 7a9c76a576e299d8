import { campoBuscar, interruptorFiltro } from '../../compartido/edicion/filtrosLista';
import type { DefinicionExportacion } from '../../compartido/exportacion/DefinicionExportacion';
import type { DefinicionImportacion } from '../importacion/tiposImportacion';
import { Permiso } from '../../server/acceso/Permiso';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { css, html, nothing, type PropertyValues, type TemplateResult } from 'lit';
import { AbsPanelEdicion } from '../../compartido/edicion/AbsPanelEdicion';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { translate } from '../../kelo/i18n/KeloI18n';
import '../../kelo/input/KeloInputNumber';
import '../../kelo/input/KeloInputSearch';
import '../../kelo/input/KeloInputText';
import type { KeloInputText } from '../../kelo/input/KeloInputText';
import '../../kelo/input/KeloInputTextarea';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import { KeloTextBox } from '../../kelo/dialog/KeloTextBox';
import { KeloContextMenu } from '../../kelo/menu/KeloContextMenu';
import { KeloContextMenuItem } from '../../kelo/menu/KeloContextMenuItem';
import '../../kelo/toggle/KeloSwitch';
import { keloTooltip } from '../../kelo/tooltip/KeloTooltip';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import type { UnknownAction } from '@reduxjs/toolkit';
import {
  YqReasignacionEntidades,
  type TipoReasignacion,
} from '../../compartido/reasignacion/YqReasignacionEntidades';
import type { Entidad } from '../../server/registros/Entidad';
import type { EditorSeleccionable } from '../../compartido/edicion/seleccionEdicion';
import { store, type EstadoStore } from '../../server/store/store';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';

/** A named record of a catalogue; those of the organisation can be switched off. */
export interface RegistroOrganizacion extends Entidad {
  nombre: string;
  habilitado?: boolean;
  fechaDeshabilitado?: string;
}

/** An option of a select of the form. */
export interface OpcionCampo {
  value: number;
  name: string;
}

/** A field of the form: a text (one line or several), a number, a select of ids or a switch. */
export interface CampoOrganizacion<T> {
  readonly campo: keyof T & string;
  readonly clave: string;
  readonly tipo?: 'texto' | 'area' | 'select' | 'numero' | 'interruptor';
  readonly maximo?: number;
  readonly obligatorio?: boolean;
  /** For a select: its options for the record in the form. */
  readonly opciones?: (registro: T) => readonly (OpcionCampo | { value: string; name: string })[];
  /** For a select: its values are codes, not ids. */
  readonly codigos?: boolean;
  /** For a select of ids: the editor of its records, opened beside it to choose one there. */
  readonly editor?: () => Promise<EditorSeleccionable>;
}

/** A field the options menu sorts the list by. */
export interface CampoOrden<T> {
  readonly campo: keyof T & string;
  readonly clave: string;
}

/** How a copy of a record is told apart from it: the field asked for again, and the question's texts. */
export interface Duplicado<T> {
  readonly campo: keyof T & string;
  readonly titulo: string;
  readonly mensaje: string;
  readonly maximo: number;
}

/** How a kind's records reach the server and the store. */
export interface EnvioOrganizacion<T> {
  nuevo(registro: T, owner: KeloWindow | undefined): Promise<unknown>;
  /** `fechaEfecto`: the day the change applies from, for the kinds whose changes are dated. */
  cambiar(
    registro: T,
    owner: KeloWindow | undefined,
    fechaEfecto?: string | null,
  ): Promise<boolean | undefined>;
  eliminar(id: number, owner: KeloWindow | undefined): Promise<boolean | undefined>;
  add(datos: never): UnknownAction;
  update(datos: never): UnknownAction;
  remove(id: never): UnknownAction;
  /** Disabling a record with dependants first asks where they go. */
  readonly reasignacion?: TipoReasignacion;
  /** Names are made unique before sending. */
  readonly nombresUnicos?: boolean;
}

const leerSelect = (select: KeloSelect, codigos?: boolean) =>
  codigos ? select.getValue() : select.getNumValue(0);

const TAMANO: KeloSize = { width: '80rem', height: '50rem' };

/**
 * The organisation's list-plus-form editors (work centres, departments, work types, profiles): the
 * records from the store, a search and the switch that hides disabled records (the selected one stays
 * visible), the form drawn from a table of fields, the required fields checked before sending, and the
 * right to change them: without it the form is read-only, the bar's buttons do nothing and nothing is
 * ever asked about.
 */
export abstract class AbsPanelOrganizacion<T extends RegistroOrganizacion> extends AbsPanelEdicion<T> {
  static override properties = {
    ...AbsPanelEdicion.properties,
    formulario: { state: true },
    ocultarDeshabilitados: { state: true },
    historicos: { state: true },
  };

  static override styles = [
    AbsPanelEdicion.styles,
    css`
      .campos {
        display: grid;
        grid-template-columns: minmax(6rem, 30%) minmax(0, 1fr);
        gap: 0.5rem 0.75rem;
        align-items: center;
        max-width: 50rem;
      }
      kelo-input_text,
      kelo-input_textarea,
      kelo-select {
        min-width: 0;
      }
      /* The form takes the room the list leaves, so that large text wraps its labels instead of scrolling. */
      .formulario {
        flex: 1 1 0;
      }
      .filtros {
        display: flex;
        flex-wrap: wrap;
        align-items: center;
        gap: 0.375rem;
      }
      .conEditor {
        display: flex;
        align-items: center;
        gap: 0.375rem;
        min-width: 0;
      }
      .conEditor kelo-select {
        flex: 0 1 auto;
      }
    `,
  ];

  protected formulario!: T;
  /** The form ends with the enabled switch; people are enabled and disabled by a button instead. */
  protected readonly conInterruptorHabilitado: boolean = true;
  /** Catalogues whose records are never switched off list them all, without the switch that hides them. */
  protected readonly conFiltroDeshabilitados: boolean = true;
  protected ocultarDeshabilitados = true;
  /** The filter's text, for kinds whose noun asks for another ending. */
  protected readonly claveOcultarDeshabilitados: string = 'OCULTAR_DESHABILITADOS';
  /** The tooltips of the labels whose field has a dated history, by field, for the record in the form. */
  protected historicos: Record<string, string> = {};
  protected busqueda = '';
  private readonly buscables = new WeakMap<T, readonly string[]>();
  private dejarDeObservar: (() => void) | undefined;

  protected abstract readonly envio: EnvioOrganizacion<T>;
  /** The fields of the form, in order. */
  protected abstract readonly campos: readonly CampoOrganizacion<T>[];
  /** Where the store keeps the records. */
  protected abstract seleccionar(estado: EstadoStore): readonly unknown[] | undefined;
  /** A record of the kind from the store's data. */
  protected abstract crear(datos: unknown): T;
  /** The user's right to change these records. */
  abstract puedeModificar(): boolean;
  /** The texts the search looks in. */
  protected abstract textosBusqueda(registro: T): readonly string[];
  /** The fields the options menu sorts by; none leaves the list in the kind's own order. */
  protected get camposOrden(): readonly CampoOrden<T>[] {
    return [{ campo: 'nombre', clave: 'NOMBRE' }];
  }
  /** A copy is made with a new name unless the kind asks for another field. */
  protected readonly duplicado: Duplicado<T> = {
    campo: 'nombre',
    titulo: 'NUEVO_NOMBRE',
    mensaje: 'INDIQUE_UN_NUEVO_NOMBRE',
    maximo: 50,
  };

  get default(): T {
    return this.newVacio();
  }

  getDefaultSize(): KeloSize {
    return TAMANO;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.formulario ??= this.newVacio();
    this.dejarDeObservar = observarCambiosStore(
      (e) => this.seleccionar(e),
      (datos) => this.actualizarEntidadesEnCaliente((datos ?? []).map((d) => this.crear(d))),
    );
    void this.cargarEntidades();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.dejarDeObservar?.();
  }

  async cargarEntidades(): Promise<void> {
    this.entidades = (this.seleccionar(store.getState()) ?? []).map((d) => this.crear(d));
    this.actualizarOrdenarEntidades(this.criterioOrden ?? { campo: 'nombre', ascendente: true });
    await this.updateComplete;
    this.inicializarFormulario();
  }

  override filtrarEntidades(): void {
    const texto = KeloString.normalizeSimilarText(this.busqueda);
    this.entidadesFiltradas = this.entidades.filter(
      (r) =>
        (!this.conFiltroDeshabilitados ||
          !this.ocultarDeshabilitados ||
          r.habilitado ||
          r.getId() === this.idSeleccionada) &&
        (!texto || this.textosBuscables(r).some((t) => t.includes(texto))),
    );
  }

  /** The record's searched texts as the search compares them (letters and digits, no accents, lower case), prepared once per record version. */
  private textosBuscables(registro: T): readonly string[] {
    let textos = this.buscables.get(registro);
    if (!textos) {
      textos = this.textosBusqueda(registro).map((t) => KeloString.normalizeSimilarText(t));
      this.buscables.set(registro, textos);
    }
    return textos;
  }

  rellenarCamposFormulario(registro: T): void {
    this.formulario = this.crear(registro);
  }

  limpiarCampos(): void {
    this.formulario = this.newVacio();
  }

  recogerDatosCampos(): T {
    return this.crear(this.formulario);
  }

  /** Changes one field of the form. */
  protected poner<C extends keyof T & string>(campo: C, valor: T[C]): void {
    const copia = this.crear(this.formulario);
    copia[campo] = valor;
    if (campo === 'habilitado' && 'fechaDeshabilitado' in copia)
      copia.fechaDeshabilitado = valor
        ? ''
        : copia.fechaDeshabilitado || KeloDate.formatDateWS(KeloDate.today());
    this.formulario = copia;
  }

  override async comprobarCamposObrigatorios(registro: T): Promise<boolean> {
    for (const c of this.campos) {
      const valor = registro[c.campo];
      if (!c.obligatorio || (c.tipo === 'select' ? Number(valor) > 0 : String(valor ?? '').trim())) continue;
      await getMessageBox().showWarning(
        translate('GUARDAR'),
        translate('EL_CAMPO_X_ES_OBLIGATORIO', translate(c.clave)),
        this.owner,
      );
      this.renderRoot.querySelector<HTMLElement>(`#${c.campo}`)?.focus();
      return false;
    }
    return this.comprobarReglas(registro);
  }

  /** The kind's own checks after the required fields. */
  protected comprobarReglas(_registro: T): Promise<boolean> {
    return Promise.resolve(true);
  }

  // ---- sending ----

  /** The record as sent: with a name no other record has, when the kind asks for it. */
  private paraEnviar(registro: T): T {
    if (!this.envio.nombresUnicos) return registro;
    const copia = this.crear(registro);
    const otros = this.entidades.filter((r) => r.getId() !== registro.getId()).map((r) => r.nombre);
    copia.nombre = KeloString.uniqueName(registro.nombre.trim(), otros);
    return copia;
  }

  async sendNewEntidad(registro: T): Promise<T | undefined> {
    const datos = await this.envio.nuevo(this.paraEnviar(registro), this.owner);
    if (!datos) return undefined;
    store.dispatch(this.envio.add(datos as never));
    return this.crear(datos);
  }

  async sendSetEntidad(registro: T): Promise<boolean> {
    const anterior = this.getEntidad(registro.getId());
    if (anterior?.habilitado && !registro.habilitado && !(await this.prepararDeshabilitadoLista(anterior)))
      return false;
    const enviado = this.paraEnviar(registro);
    const fecha = anterior ? await this.fechaEfecto(anterior, enviado) : null;
    if (fecha === false) return false;
    if ((await this.envio.cambiar(enviado, this.owner, fecha)) !== true) return false;
    store.dispatch(this.envio.update(enviado.obj() as never));
    this.alCambiar(enviado);
    return true;
  }

  /**
   * The day a change of a stored record applies from: none (null) unless the kind dates some of its
   * changes; false when the user cancelled the question.
   */
  protected fechaEfecto(_anterior: T, _registro: T): Promise<string | null | false> {
    return Promise.resolve(null);
  }

  /** After a stored record was changed on the server and in the store: its histories may have grown. */
  protected alCambiar(registro: T): void {
    void this.cargarHistoricos(registro.getId());
  }

  /** The history tooltips of a stored record, by field; none for kinds without dated changes. */
  protected leerHistoricos(_id: number): Promise<Record<string, string>> {
    return Promise.resolve({});
  }

  override cargarEntidad(entidad?: T): void {
    const anterior = this.idSeleccionada;
    super.cargarEntidad(entidad);
    if (this.idSeleccionada !== anterior || !entidad) void this.cargarHistoricos(this.idSeleccionada);
  }

  /** Answers arriving after another record was chosen are dropped. */
  private async cargarHistoricos(id: number): Promise<void> {
    if (id <= 0) {
      this.historicos = {};
      return;
    }
    const historicos = await this.leerHistoricos(id);
    if (this.idSeleccionada === id) this.historicos = historicos;
  }

  async sendDelEntidad(id: number): Promise<boolean> {
    if ((await this.envio.eliminar(id, this.owner)) !== true) return false;
    store.dispatch(this.envio.remove(id as never));
    return true;
  }

  override prepararDeshabilitadoLista(registro: T): Promise<boolean> {
    const tipo = this.envio.reasignacion;
    if (!tipo) return Promise.resolve(true);
    return YqReasignacionEntidades.prepararDeshabilitado(tipo, registro.getId(), registro.nombre, this.owner);
  }

  // ---- the right to change ----

  override async nuevo(): Promise<void> {
    if (this.puedeModificar()) await super.nuevo();
  }

  override async eliminar(): Promise<boolean> {
    return this.puedeModificar() ? super.eliminar() : false;
  }

  override async guardar(): Promise<boolean> {
    if (!this.puedeModificar()) return !this.existenCambios();
    return super.guardar();
  }

  override deshacer(): void {
    if (this.puedeModificar()) super.deshacer();
  }

  override guardarCambiosPreguntando(): Promise<boolean> {
    return this.puedeModificar() ? super.guardarCambiosPreguntando() : Promise.resolve(true);
  }

  override habilitarSeleccionados(habilitar: boolean): Promise<void> {
    return this.puedeModificar() ? super.habilitarSeleccionados(habilitar) : Promise.resolve();
  }

  protected override updated(cambios: PropertyValues): void {
    super.updated(cambios);
    const soloLectura = !this.puedeModificar();
    for (const id of ['btnNuevo', 'btnEliminar', 'btnGuardar', 'btnDeshacer'])
      this.renderRoot.querySelector(`#${id}`)?.toggleAttribute('disabled', soloLectura);
    for (const c of this.campos) {
      if (c.tipo !== 'select') continue;
      const select = this.renderRoot.querySelector<KeloSelect>(`#${c.campo}`);
      const guardado = this.formulario[c.campo];
      const valor = c.codigos ? String(guardado ?? '') : Number(guardado ?? 0);
      const mostrado = c.codigos ? select?.getValue() : select?.getNumValue(-1);
      if (select && mostrado !== valor) select.setValue(valor, true);
    }
  }

  // ---- menus and several selected records ----

  /** The selected records (several with Ctrl or Shift); the one in the form when the list has none. */
  protected seleccionadas(): T[] {
    const ids = new Set((this.lista?.selected ?? []).map(Number));
    const elegidas = this.entidades.filter((r) => ids.has(r.getId()));
    if (elegidas.length) return elegidas;
    const enFormulario = this.getEntidad(this.idSeleccionada);
    return enFormulario ? [enFormulario] : [];
  }

  /** Several selected records: the form shows none of them and is not edited. */
  protected get variosSeleccionados(): boolean {
    return (this.lista?.selected.length ?? 0) > 1;
  }

  private menuContextual(evento: CustomEvent): void {
    if (!this.puedeModificar()) return;
    const menu = { items: [] as KeloContextMenuItem[] };
    if (this.seleccionadas().length === 1)
      menu.items.push(
        new KeloContextMenuItem(`${translate('DUPLICAR')}...`, undefined, [], () => void this.duplicar()),
      );
    if (this.conInterruptorHabilitado) this.addOpcionesHabilitar(menu);
    this.addOpcionesContextuales(menu.items);
    menu.items.push(
      new KeloContextMenuItem(translate('ELIMINAR'), undefined, [], () => void this.eliminar()),
    );
    new KeloContextMenu(menu.items).showOnCustomEvent(evento);
  }

  /** A kind's own entries of the list's context menu, before "delete". */
  protected addOpcionesContextuales(_items: KeloContextMenuItem[]): void {}

  /** A copy of the one selected record under the name (or field) the user gives, created and selected. */
  async duplicar(): Promise<void> {
    const [original] = this.seleccionadas();
    if (!original || !this.puedeModificar() || !(await this.guardarCambiosPreguntando())) return;
    const { campo, titulo, mensaje, maximo } = this.duplicado;
    const otros = this.entidades.map((r) => String(r[campo] ?? ''));
    const propuesto =
      campo === 'nombre' ? KeloString.uniqueName(String(original[campo] ?? ''), otros).slice(0, maximo) : '';
    const valor = await KeloTextBox.show(
      translate(titulo),
      translate(mensaje),
      translate('ACEPTAR'),
      propuesto,
      maximo,
      this.owner,
    );
    if (!valor?.trim()) return;
    const copia = this.crear(original);
    copia.setId(0);
    copia[campo] = valor.trim() as T[typeof campo];
    this.cargarEntidad();
    this.rellenarCamposFormulario(copia);
    await this.guardar();
  }

  /** The columns the options menu exports the shown rows with; none offers no export. */
  protected definicionExportacion(): DefinicionExportacion | undefined {
    return undefined;
  }

  /** The fields the options menu imports records of this kind with; none offers no import. */
  protected definicionImportacion(): DefinicionImportacion | undefined {
    return undefined;
  }

  /** Further entries of the options menu, after the import. */
  protected opcionesAdicionales(): KeloContextMenuItem[] {
    return [];
  }

  private opciones: boolean | undefined;

  /**
   * A list kept in its own order (the departments' tree) still offers its export and import. Asked once:
   * the definitions are built only to see whether there are any.
   */
  private get conOpciones(): boolean {
    return (this.opciones ??=
      this.camposOrden.length > 0 || !!this.definicionExportacion() || !!this.definicionImportacion());
  }

  /** The wizard's code comes with its first opening. */
  protected async importar(definicion: DefinicionImportacion): Promise<void> {
    const { YqWizardImportacion } = await import('../importacion/YqWizardImportacion');
    await YqWizardImportacion.show(definicion, this.owner);
  }

  private menuOpciones(evento: MouseEvent): void {
    const campos = this.camposOrden;
    const definicion = this.definicionExportacion();
    const importacion = LogicaSesion.tienePermiso(Permiso.ORG_IMPORTAR)
      ? this.definicionImportacion()
      : undefined;
    const submenu = (ascendente: boolean) =>
      campos.map(
        (c) =>
          new KeloContextMenuItem(translate(c.clave), undefined, [], () =>
            this.ordenarEntidades(c.campo, ascendente),
          ),
      );
    new KeloContextMenu([
      ...(definicion
        ? [
            new KeloContextMenuItem(
              translate('EXPORTAR_A_EXCEL'),
              undefined,
              [],
              () => void this.exportar(definicion),
            ),
          ]
        : []),
      ...(importacion
        ? [
            new KeloContextMenuItem(
              translate('IMPORTAR'),
              undefined,
              [],
              () => void this.importar(importacion),
            ),
          ]
        : []),
      ...this.opcionesAdicionales(),
      ...(campos.length
        ? [
            new KeloContextMenuItem(translate('ORDENAR_DE_MENOR_A_MAYOR'), undefined, submenu(true)),
            new KeloContextMenuItem(translate('ORDENAR_DE_MAYOR_A_MENOR'), undefined, submenu(false)),
          ]
        : []),
    ]).showOnMouseEvent(evento);
  }

  protected override firstUpdated(): void {
    super.firstUpdated();
    const lista = this.lista;
    if (!lista) return;
    lista.extendedSelectionMode = true;
    lista.addEventListener('kelo-contextmenu', (e) => this.menuContextual(e as CustomEvent));
    // The form follows the number of selected records.
    lista.addEventListener('kelo-selection_change', () => this.requestUpdate());
  }

  // ---- drawing ----

  protected override renderCabeceraLista(): TemplateResult {
    return html`<div class="filtros">
      ${campoBuscar((texto) => {
        this.busqueda = texto;
        this.filtrarEntidades();
      })}
      ${this.conFiltroDeshabilitados ? this.renderFiltroDeshabilitados() : nothing}
      ${
        this.conOpciones
          ? html`<kelo-button id="btnOpciones" @click=${(e: MouseEvent) => this.menuOpciones(e)}
              >${translate('OPCIONES')}</kelo-button
            >`
          : nothing
      }
    </div>`;
  }

  private renderFiltroDeshabilitados(): TemplateResult {
    return interruptorFiltro(
      'ocultarDeshabilitados',
      this.ocultarDeshabilitados,
      translate(this.claveOcultarDeshabilitados),
      (activo) => {
        this.ocultarDeshabilitados = activo;
        this.filtrarEntidades();
      },
    );
  }

  /** A row: the icon, the name and an optional second line; disabled records faded. */
  protected renderFila(registro: T, icono: unknown, segunda?: string): TemplateResult {
    // The rows are drawn inside the list: their layout goes with them.
    return html`<span
      style="display: flex; align-items: center; gap: 0.375rem; ${registro.habilitado === false ? 'opacity: 0.5' : ''}"
      >${icono}<span style="display: flex; flex-direction: column; min-width: 0"
        ><span>${registro.nombre}</span>${
          segunda ? html`<span style="font-size: 0.85em; opacity: 0.75">${segunda}</span>` : nothing
        }</span
      ></span
    >`;
  }

  private renderCampo(c: CampoOrganizacion<T>, soloLectura: boolean): TemplateResult {
    const valor = this.formulario[c.campo];
    const etiqueta = html`<label for=${c.campo} ${keloTooltip(this.historicos[c.campo] ?? '')}
      >${translate(c.clave)}</label
    >`;
    if (c.tipo === 'select') {
      const select = html`<kelo-select
        id=${c.campo}
        ?disabled=${soloLectura}
        .data=${c.opciones?.(this.formulario) ?? []}
        @kelo-change=${(e: Event) =>
          this.poner(c.campo, leerSelect(e.currentTarget as KeloSelect, c.codigos) as T[typeof c.campo])}
      ></kelo-select>`;
      return c.editor
        ? html`${etiqueta}<span class="conEditor"
              >${select}<kelo-button
                id=${`btnEditor_${c.campo}`}
                ?disabled=${soloLectura}
                @click=${() => void this.elegirEnEditor(c)}
                >...</kelo-button
              ></span
            >`
        : html`${etiqueta}${select}`;
    }
    if (c.tipo === 'interruptor')
      return html`${etiqueta}<span class="filtros"
          ><kelo-switch
            id=${c.campo}
            ?disabled=${soloLectura}
            .checked=${!!valor}
            @kelo-change=${(e: CustomEvent<{ checked: boolean }>) =>
              this.poner(c.campo, e.detail.checked as T[typeof c.campo])}
          ></kelo-switch
        ></span>`;
    if (c.tipo === 'numero')
      return html`${etiqueta}<kelo-input_number
          id=${c.campo}
          .min=${0}
          .value=${Number(valor ?? 0)}
          ?disabled=${soloLectura}
          @kelo-change=${(e: CustomEvent<{ value: number }>) =>
            this.poner(c.campo, (Number(e.detail.value) || 0) as T[typeof c.campo])}
        ></kelo-input_number>`;
    const alEscribir = (e: Event) =>
      this.poner(c.campo, (e.currentTarget as KeloInputText).value as T[typeof c.campo]);
    return c.tipo === 'area'
      ? html`${etiqueta}<kelo-input_textarea
            id=${c.campo}
            maxlength=${c.maximo ?? nothing}
            ?disabled=${soloLectura}
            .value=${String(valor ?? '')}
            @input=${alEscribir}
          ></kelo-input_textarea>`
      : html`${etiqueta}<kelo-input_text
            id=${c.campo}
            maxlength=${c.maximo ?? nothing}
            ?disabled=${soloLectura}
            .value=${String(valor ?? '')}
            @input=${alEscribir}
          ></kelo-input_text>`;
  }

  /** The field's editor opened to choose a record; the one chosen goes into the field. */
  private async elegirEnEditor(c: CampoOrganizacion<T>): Promise<void> {
    const editor = await c.editor?.();
    const id = await editor?.elegir(Number(this.formulario[c.campo] ?? 0), this.owner);
    if (id !== undefined && id > 0) this.poner(c.campo, id as T[typeof c.campo]);
  }

  protected renderFormulario(): TemplateResult {
    const soloLectura = !this.puedeModificar() || this.variosSeleccionados;
    return html`<div class="campos">
      ${this.campos.map((c) => this.renderCampo(c, soloLectura))}
      ${this.conInterruptorHabilitado ? this.renderHabilitado(soloLectura) : nothing}
    </div>`;
  }

  private renderHabilitado(soloLectura: boolean): TemplateResult {
    const f = this.formulario;
    return html`<label for="habilitado">${translate('HABILITADO')}</label>
      <span class="filtros">
        <kelo-switch
          id="habilitado"
          ?disabled=${soloLectura}
          .checked=${f.habilitado}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) =>
            this.poner('habilitado', e.detail.checked as T['habilitado'])}
        ></kelo-switch>
        ${
          f.habilitado
            ? nothing
            : html`<span id="fechaDeshabilitado">${KeloDate.formatDate(f.fechaDeshabilitado ?? '')}</span>`
        }
      </span>`;
  }
}
