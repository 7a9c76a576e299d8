import { css, html, nothing, type PropertyValues, type TemplateResult } from 'lit';
import { AbsPanelEdicion } from '../../compartido/edicion/AbsPanelEdicion';
import { avisarErrorEdicion } from '../../compartido/edicion/avisosEdicion';
import { campoBuscar, interruptorFiltro } from '../../compartido/edicion/filtrosLista';
import { resultadoSeleccion, ventanaSeleccion } from '../../compartido/edicion/seleccionEdicion';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputText';
import type { KeloInputText } from '../../kelo/input/KeloInputText';
import '../../kelo/input/KeloInputTime';
import { KeloContextMenu } from '../../kelo/menu/KeloContextMenu';
import { KeloContextMenuItem } from '../../kelo/menu/KeloContextMenuItem';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import '../../kelo/toggle/KeloSwitch';
import { keloTooltip } from '../../kelo/tooltip/KeloTooltip';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { Copy } from 'lucide';
import { lucide } from '../../kelo/icon/keloIconDrawing';
import { dibujarIcono } from '../../recursos/iconos/dibujarIcono';
import { IconosEntidades } from '../../recursos/iconos/IconosEntidades';
import { Permiso } from '../../server/acceso/Permiso';
import { Formato } from '../../server/preferencias/Formato';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import { selectVersionCalendarios } from '../../server/store/selectores';
import { DetalleHoraHorario } from '../entidades/DetalleHoraHorario';
import { HoraHorarioCompleto, type MarcasSemana } from '../entidades/HoraHorarioCompleto';
import { minutosAHoras } from '../LogicaEditorCalendario';
import {
  copiarDia,
  lineasDeMarcas,
  MARCAS_DIA,
  marcasDeLineas,
  minutosDia,
  semanaVacia,
} from '../LogicaHorasHorario';
import { ServicioOrganizacion } from '../ServicioOrganizacion';
import { abrirVentanaUnica } from './abrirVentanaUnica';

const DIAS = ['LUNES', 'MARTES', 'MIERCOLES', 'JUEVES', 'VIERNES', 'SABADO', 'DOMINGO'];
const CABECERAS_MARCAS = ['ENTRADA', 'SALIDA', 'ENTRADA', 'SALIDA'];
const MAXIMO_NOMBRE = 50;
const ULTIMO_MINUTO = 24 * 60 - 1;

const icots_copiar = dibujarIcono(lucide(Copy));

const vacio = () => new HoraHorarioCompleto({ marcas: semanaVacia() });

/**
 * The named sets of clock times a schedule can take its hours from: per weekday, up to two pairs of
 * entry and exit. A set is shared by every calendar or kept by one; a stored set is read-only until the
 * user asks to edit it, since a change of a shared one reaches every calendar that uses it. Opened from
 * the calendar editor it also chooses the set for a schedule.
 */
export class QuorviaPanelHorasHorario extends AbsPanelEdicion<HoraHorarioCompleto> {
  static readonly codigoRuta = 'org_horas_horario';

  static override properties = {
    ...AbsPanelEdicion.properties,
    formulario: { state: true },
    editando: { state: true },
    ocultarDeshabilitados: { state: true },
  };

  static override styles = [
    AbsPanelEdicion.styles,
    css`
      .campos {
        display: grid;
        grid-template-columns: minmax(6rem, max-content) minmax(0, 1fr);
        gap: 0.5rem 0.75rem;
        align-items: center;
        max-width: 48rem;
      }
      .filtros,
      .linea {
        display: flex;
        flex-wrap: wrap;
        align-items: center;
        gap: 0.375rem 0.75rem;
      }
      #nombre {
        max-width: 24rem;
      }
      table {
        margin-top: 0.75rem;
        border-collapse: collapse;
      }
      th,
      td {
        padding: 0.2rem 0.375rem;
        text-align: left;
      }
      th {
        font-weight: 600;
        white-space: nowrap;
      }
      td.horas {
        font-variant-numeric: tabular-nums;
        text-align: right;
        min-width: 4rem;
      }
      /* The week's table needs the room more than the list of names does. */
      .izquierda {
        flex-basis: 12rem;
      }
      .exclusivo {
        opacity: 0.8;
        font-size: 0.92em;
      }
    `,
  ];

  protected readonly campoId = 'idHoraHorario';
  /** The calendar the editor was opened from; 0 for none. */
  idCalendario = 0;
  nombreCalendario = '';
  protected override readonly claveAceptarSeleccion = 'SELECCIONAR';
  /** A double click on a set starts editing it, also when the editor is opened to choose one. */
  protected override readonly dobleClicAceptaSeleccion = false;
  /** The set chosen when the editor opened, which stays listed when disabled. */
  idInicial = 0;
  protected formulario = vacio();
  /** A stored set is read-only until the user asks to edit it; a new one is always editable. */
  protected editando = true;
  protected ocultarDeshabilitados = true;
  private busqueda = '';
  private dejarDeObservar: (() => void) | undefined;

  get default(): HoraHorarioCompleto {
    return vacio();
  }

  static getWindow(owner?: KeloWindow): KeloWindow {
    const panel = new QuorviaPanelHorasHorario();
    return owner ? createDialogWindow(panel, owner, true) : abrirVentanaUnica(panel);
  }

  /** The editor of a calendar's sets, to choose one; accepted, `getSeleccion` answers it. */
  static override getWindowSeleccion(
    idInicial: number,
    owner?: KeloWindow,
    idCalendario = 0,
    nombreCalendario = '',
  ): KeloWindow {
    const panel = Object.assign(new QuorviaPanelHorasHorario(), {
      idInicial,
      idCalendario,
      nombreCalendario,
    });
    return ventanaSeleccion(panel, idInicial, owner);
  }

  /** Resolves the set chosen, or nothing when the window was closed without choosing. */
  static show(
    owner?: KeloWindow,
    idInicial = 0,
    idCalendario = 0,
    nombreCalendario = '',
  ): Promise<number | undefined> {
    return resultadoSeleccion(
      QuorviaPanelHorasHorario.getWindowSeleccion(idInicial, owner, idCalendario, nombreCalendario),
    );
  }

  get isUnique(): boolean {
    return !this.modoSeleccion;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(IconosEntidades.horario, '1rem');
  }

  getTitle(): string {
    return translate('DETALLE_DE_HORARIOS');
  }

  getDefaultSize(): KeloSize {
    return { width: '72rem', height: '40rem' };
  }

  puedeModificar(): boolean {
    return LogicaSesion.tienePermiso(Permiso.ORG_CALENDARIO);
  }

  override connectedCallback(): void {
    super.connectedCallback();
    // A change of the calendars elsewhere reloads the sets in place.
    this.dejarDeObservar = observarCambiosStore(
      selectVersionCalendarios,
      () => void this.recargarEnCaliente(),
    );
    void this.cargarEntidades();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.dejarDeObservar?.();
  }

  private async leer(): Promise<HoraHorarioCompleto[] | undefined> {
    const id = this.idCalendario > 0 ? this.idCalendario : undefined;
    const datos = await ServicioOrganizacion.getHoraHorarios(id, this.owner, true);
    return (datos ?? []).map((h) => new HoraHorarioCompleto(h));
  }

  async cargarEntidades(): Promise<void> {
    try {
      this.entidades = (await this.leer()) ?? [];
    } catch (error) {
      await avisarErrorEdicion('IMPOSIBLE_RECUPERAR_LA_INFORMACION', error, this.owner);
    }
    this.actualizarOrdenarEntidades(this.criterioOrden ?? { campo: 'nombre', ascendente: true });
    await this.updateComplete;
    this.inicializarFormulario();
  }

  private async recargarEnCaliente(): Promise<void> {
    const lista = await this.leer().catch(() => undefined);
    if (lista) this.actualizarEntidadesEnCaliente(lista);
  }

  override filtrarEntidades(): void {
    const texto = KeloString.normalizeSimilarText(this.busqueda);
    const visibles = new Set([this.idSeleccionada, this.idInicial]);
    this.entidadesFiltradas = this.entidades.filter(
      (h) =>
        (!this.ocultarDeshabilitados || h.habilitado || visibles.has(h.getId())) &&
        (!texto || KeloString.normalizeSimilarText(h.nombre).includes(texto)),
    );
  }

  // ---- the form ----

  newVacio(): HoraHorarioCompleto {
    return new HoraHorarioCompleto();
  }

  rellenarCamposFormulario(registro: HoraHorarioCompleto): void {
    const guardado = this.getEntidad(registro.getId());
    this.editando = registro.getId() <= 0;
    if (guardado && !guardado.marcas) {
      // The empty week the base fills in is not the set's: its times are on their way.
      this.formulario = new HoraHorarioCompleto({ ...registro.obj(), marcas: undefined });
      void this.cargarMarcas(guardado);
      return;
    }
    this.formulario = new HoraHorarioCompleto(registro);
  }

  override refrescarFormularioEnCaliente(fusion: HoraHorarioCompleto): void {
    const editando = this.editando;
    this.rellenarCamposFormulario(fusion);
    this.editando = editando;
  }

  /** The set's stored times, shown when it is still the one in the form and they were not typed over. */
  private async cargarMarcas(conjunto: HoraHorarioCompleto): Promise<MarcasSemana> {
    try {
      const lineas = await ServicioOrganizacion.getDetalleHoraHorarios(conjunto.getId(), this.owner, true);
      conjunto.marcas = marcasDeLineas((lineas ?? []).map((l) => new DetalleHoraHorario(l)));
    } catch (error) {
      await avisarErrorEdicion('IMPOSIBLE_RECUPERAR_LA_INFORMACION', error, this.owner);
      conjunto.marcas = semanaVacia();
    }
    if (this.idSeleccionada === conjunto.getId() && !this.formulario.marcas) {
      this.cargandoEntidad = true;
      try {
        this.formulario = new HoraHorarioCompleto({ ...this.formulario.obj(), marcas: conjunto.marcas });
      } finally {
        this.cargandoEntidad = false;
      }
    }
    return conjunto.marcas;
  }

  limpiarCampos(): void {
    this.rellenarCamposFormulario(vacio());
  }

  recogerDatosCampos(): HoraHorarioCompleto {
    return new HoraHorarioCompleto(this.formulario);
  }

  private poner<C extends 'nombre' | 'habilitado' | 'idCalendario' | 'marcas'>(
    campo: C,
    valor: HoraHorarioCompleto[C],
  ): void {
    const copia = new HoraHorarioCompleto(this.formulario);
    copia[campo] = valor;
    this.formulario = copia;
  }

  private ponerMarca(dia: number, marca: number, minuto: number): void {
    // The boxes also tell the values the form gives them, and nothing is typed before the times arrive.
    if (!this.formulario.marcas || this.formulario.marcas[dia]?.[marca] === minuto) return;
    const marcas = this.formulario.marcas.map((d) => [...d]);
    (marcas[dia] as number[])[marca] = minuto;
    this.poner('marcas', marcas);
  }

  /** Only a new set opened from a calendar may be kept by that calendar. */
  private get puedeCambiarCompartido(): boolean {
    return this.editando && this.formulario.getId() <= 0 && this.idCalendario > 0;
  }

  // ---- editing, saving and choosing ----

  /** A shared set's change reaches every calendar that uses it: the user is told first. */
  async editar(): Promise<void> {
    if (this.editando || this.idSeleccionada <= 0 || !this.puedeModificar()) return;
    if (this.formulario.esCompartido())
      await getMessageBox().showWarning(
        translate('ESTE_HORARIO_ESTA_COMPARTIDO_ENTRE_CALENDARIOS'),
        translate('LOS_CAMBIOS_QUE_REALICE_PODRIAN_AFECTAR_A_LOS_HORARIOS_DE_OTROS_CALENDARIOS'),
        this.owner,
      );
    this.editando = true;
  }

  override async comprobarCamposObrigatorios(registro: HoraHorarioCompleto): Promise<boolean> {
    if (registro.nombre.trim()) return true;
    await getMessageBox().showWarning(
      translate('GUARDAR'),
      translate('EL_CAMPO_X_ES_OBLIGATORIO', translate('NOMBRE')),
      this.owner,
    );
    this.renderRoot.querySelector<KeloInputText>('#nombre')?.focus();
    return false;
  }

  override async guardar(): Promise<boolean> {
    if (!this.editando || !this.puedeModificar()) return !this.existenCambios();
    return super.guardar();
  }

  override guardarCambiosPreguntando(): Promise<boolean> {
    return this.puedeModificar() ? super.guardarCambiosPreguntando() : Promise.resolve(true);
  }

  /** The lines replace the stored ones; the set is kept with the lines the server gives back. */
  private async guardarMarcas(conjunto: HoraHorarioCompleto): Promise<HoraHorarioCompleto> {
    const marcas = conjunto.marcas ?? semanaVacia();
    const id = conjunto.getId();
    const guardadas = await ServicioOrganizacion.setDetalleHoraHorario(
      id,
      lineasDeMarcas(marcas, id),
      this.owner,
      true,
    );
    const guardado = new HoraHorarioCompleto({
      ...conjunto.conjunto().obj(),
      marcas: marcasDeLineas((guardadas ?? []).map((l) => new DetalleHoraHorario(l))),
    });
    this.entidades = this.entidades.some((h) => h.getId() === id)
      ? this.entidades.map((h) => (h.getId() === id ? guardado : h))
      : [...this.entidades, guardado];
    this.actualizarOrdenarEntidades();
    return guardado;
  }

  async sendNewEntidad(registro: HoraHorarioCompleto): Promise<HoraHorarioCompleto | undefined> {
    const datos = await ServicioOrganizacion.newHoraHorario(registro.conjunto(), this.owner, true);
    if (!datos) return undefined;
    return this.guardarMarcas(new HoraHorarioCompleto({ ...datos, marcas: registro.marcas }));
  }

  async sendSetEntidad(registro: HoraHorarioCompleto): Promise<boolean> {
    if ((await ServicioOrganizacion.setHoraHorario(registro.conjunto(), this.owner, true)) !== true)
      return false;
    const anterior = this.getEntidad(registro.getId());
    const marcasCambiadas =
      registro.marcas && JSON.stringify(registro.marcas) !== JSON.stringify(anterior?.marcas);
    if (marcasCambiadas) await this.guardarMarcas(registro);
    else {
      const guardado = new HoraHorarioCompleto({ ...registro.conjunto().obj(), marcas: anterior?.marcas });
      this.entidades = this.entidades.map((h) => (h.getId() === guardado.getId() ? guardado : h));
      this.actualizarOrdenarEntidades();
    }
    return true;
  }

  async sendDelEntidad(id: number): Promise<boolean> {
    return (await ServicioOrganizacion.delHoraHorario(id, this.owner, true)) === true;
  }

  protected override rechazoSeleccion(conjunto: HoraHorarioCompleto | undefined): string | undefined {
    return conjunto
      ? undefined
      : translate('SELECCIONE_ANTES_UN_X_DE_LA_LISTA', translate('HORARIO').toLocaleLowerCase());
  }

  /** A new unsaved set with the chosen one's sharing and times, under a name no other set has. */
  async duplicar(): Promise<void> {
    const original = this.getEntidad(Number(this.lista?.selected[0] ?? this.idSeleccionada));
    if (!original || !this.puedeModificar() || !(await this.guardarCambiosPreguntando())) return;
    const marcas = original.marcas ?? (await this.cargarMarcas(original));
    const nombre = KeloString.uniqueName(
      original.nombre,
      this.entidades.map((h) => h.nombre),
    ).slice(0, MAXIMO_NOMBRE);
    this.cargarEntidad();
    this.formulario = new HoraHorarioCompleto({
      nombre,
      habilitado: original.habilitado,
      idCalendario: original.idCalendario,
      marcas: marcas.map((d) => [...d]),
    });
    this.editando = true;
  }

  private menuContextual(evento: CustomEvent): void {
    if (!this.puedeModificar()) return;
    const menu = { items: [] as KeloContextMenuItem[] };
    if ((this.lista?.selected.length ?? 0) === 1)
      menu.items.push(
        new KeloContextMenuItem(translate('DUPLICAR'), undefined, [], () => void this.duplicar()),
      );
    this.addOpcionesHabilitar(menu);
    menu.items.push(
      new KeloContextMenuItem(translate('ELIMINAR'), undefined, [], () => void this.eliminar()),
    );
    new KeloContextMenu(menu.items).showOnCustomEvent(evento);
  }

  private menuCopiar(evento: MouseEvent, desde: number): void {
    new KeloContextMenu(
      DIAS.flatMap((clave, hasta) =>
        hasta === desde
          ? []
          : [
              new KeloContextMenuItem(translate(clave), undefined, [], () =>
                this.poner('marcas', copiarDia(this.formulario.marcas ?? semanaVacia(), desde, hasta)),
              ),
            ],
      ),
    ).showOnMouseEvent(evento);
  }

  // ---- drawing ----

  protected override firstUpdated(): void {
    super.firstUpdated();
    const lista = this.lista;
    if (!lista) return;
    lista.extendedSelectionMode = true;
    lista.addEventListener('kelo-contextmenu', (e) => this.menuContextual(e as CustomEvent));
    lista.addEventListener('kelo-dblclick', () => void this.editar());
  }

  protected override updated(cambios: PropertyValues): void {
    super.updated(cambios);
    const soloLectura = !this.puedeModificar();
    for (const id of ['btnNuevo', 'btnEliminar', 'btnGuardar', 'btnDeshacer'])
      this.renderRoot.querySelector(`#${id}`)?.toggleAttribute('disabled', soloLectura);
  }

  protected override renderBotonesExtra(): TemplateResult {
    const puedeEditar = !this.editando && this.idSeleccionada > 0 && this.puedeModificar();
    return html`<kelo-button id="btnEditar" ?disabled=${!puedeEditar} @click=${() => void this.editar()}
      >${translate('EDITAR')}</kelo-button
    >`;
  }

  protected override renderCabeceraLista(): TemplateResult {
    return html`<div class="filtros">
      ${campoBuscar((texto) => {
        this.busqueda = texto;
        this.filtrarEntidades();
      })}
      ${interruptorFiltro(
        'ocultarDeshabilitados',
        this.ocultarDeshabilitados,
        translate('OCULTAR_DESHABILITADOS'),
        (activo) => {
          this.ocultarDeshabilitados = activo;
          this.filtrarEntidades();
        },
      )}
    </div>`;
  }

  protected override renderElementoLista(h: HoraHorarioCompleto): TemplateResult {
    const color = h.esCompartido() ? 'var(--kelo-accent, #2563eb)' : 'var(--quorvia-exclusivo, #d97706)';
    const ayuda = h.esCompartido()
      ? translate('HORARIO_COMPARTIDO_CON_OTROS_CALENDARIOS')
      : this.textoExclusivo(h);
    // The rows are drawn inside the list: their layout goes with them.
    return html`<span
      style="display: flex; align-items: center; gap: 0.375rem; ${h.habilitado ? '' : 'opacity: 0.5'}"
      ><span style="display: inline-flex; color: ${color}" ${keloTooltip(ayuda)}
        >${new KeloIcon(IconosEntidades.horario, '1rem')}</span
      ><span>${h.nombre}</span></span
    >`;
  }

  private textoExclusivo(h: HoraHorarioCompleto): string {
    return this.idCalendario > 0 && h.idCalendario === this.idCalendario
      ? translate('HORARIO_EXCLUSIVO_DEL_CALENDARIO_X', this.nombreCalendario)
      : translate('HORARIO_EXCLUSIVO_DE_UN_CALENDARIO');
  }

  private renderSemana(soloLectura: boolean): TemplateResult {
    const marcas = this.formulario.marcas;
    return html`<table id="semana">
      <thead>
        <tr>
          <th></th>
          ${CABECERAS_MARCAS.map((c) => html`<th>${translate(c)}</th>`)}
          <th>${translate('HORAS')}</th>
          <th></th>
        </tr>
      </thead>
      <tbody>
        ${DIAS.map((clave, d) => {
          const dia = marcas?.[d] ?? Array<number>(MARCAS_DIA).fill(-1);
          return html`<tr data-dia=${d}>
            <th>${translate(clave)}</th>
            ${dia.map(
              (minuto, m) =>
                html`<td>
                  <kelo-input_time
                    fixex-size
                    class="marca"
                    data-marca=${m}
                    .min=${0}
                    .max=${ULTIMO_MINUTO}
                    .blanckValue=${-1}
                    .value=${minuto}
                    ?disabled=${soloLectura || !marcas}
                    @kelo-change=${(e: CustomEvent<{ value: number }>) =>
                      this.ponerMarca(d, m, Number(e.detail.value))}
                  ></kelo-input_time>
                </td>`,
            )}
            <td class="horas">${Formato.decimal(minutosAHoras(minutosDia(dia)))}</td>
            <td>
              <kelo-button
                class="copiar"
                title=${translate('COPIAR')}
                ?disabled=${soloLectura || !marcas}
                @click=${(e: MouseEvent) => this.menuCopiar(e, d)}
                >${icots_copiar}</kelo-button
              >
            </td>
          </tr>`;
        })}
      </tbody>
    </table>`;
  }

  protected renderFormulario(): TemplateResult {
    const f = this.formulario;
    const soloLectura = !this.editando || !this.puedeModificar();
    return html`<div class="campos">
        <label for="nombre">${translate('NOMBRE')}</label>
        <kelo-input_text
          id="nombre"
          maxlength=${MAXIMO_NOMBRE}
          ?disabled=${soloLectura}
          .value=${f.nombre}
          @input=${(e: Event) => this.poner('nombre', (e.currentTarget as KeloInputText).value)}
        ></kelo-input_text>
        <label for="compartido" ${keloTooltip(translate('HORARIO_COMPARTIDO_CON_OTROS_CALENDARIOS'))}
          >${translate('COMPARTIDO')}</label
        >
        <span class="linea">
          <kelo-switch
            id="compartido"
            ?disabled=${!this.puedeCambiarCompartido}
            .checked=${f.esCompartido()}
            @kelo-change=${(e: CustomEvent<{ checked: boolean }>) =>
              this.poner('idCalendario', e.detail.checked ? 0 : this.idCalendario)}
          ></kelo-switch>
          ${f.esCompartido() ? nothing : html`<span class="exclusivo" id="exclusivo">${this.textoExclusivo(f)}</span>`}
        </span>
        <label for="habilitado">${translate('HABILITADO')}</label>
        <kelo-switch
          id="habilitado"
          ?disabled=${soloLectura}
          .checked=${f.habilitado}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => this.poner('habilitado', e.detail.checked)}
        ></kelo-switch>
      </div>
      ${this.renderSemana(soloLectura)}`;
  }
}

defineElement('quorvia-panel_horas_horario', QuorviaPanelHorasHorario);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_horas_horario': QuorviaPanelHorasHorario;
  }
}
