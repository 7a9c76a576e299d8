import { css, html, LitElement, type TemplateResult } from 'lit';
import { guardarCambiosPreguntando, preguntarAlCerrar } from '../../compartido/edicion/cambiosPendientes';
import { campoBuscar } from '../../compartido/edicion/filtrosLista';
import { YqPanelSeleccionPersonal } from '../../compartido/seleccion/YqPanelSeleccionPersonal';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/list/KeloList';
import type { KeloList } from '../../kelo/list/KeloList';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { KeloResult } from '../../kelo/result/KeloResult';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { opcionesCentroTrabajo } from '../../organizacion/paneles/opcionesOrganizacion';
import { icots_personal } from '../../recursos/iconos/iconosAplicacion';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { tiemposSlice } from '../../server/store/slices/tiemposSlice';
import { store } from '../../server/store/store';
import { LogicaTiempos } from '../LogicaTiempos';
import { ServicioTiempos } from '../ServicioTiempos';

/** The person fields the list shows and searches. */
interface PersonaLista {
  idPersonal: number;
  nombre?: string | null;
  apellido1?: string | null;
  apellido2?: string | null;
  email?: string | null;
  dni?: string | null;
  habilitado?: boolean | null;
  idCentroTrabajo?: number;
}

const mismosIds = (a: ReadonlySet<number>, b: ReadonlySet<number>) =>
  a.size === b.size && [...a].every((id) => b.has(id));

/**
 * The people whose entries are pre-blocked up to a date, and the conversion of that pre-blocking into
 * a global block for everybody.
 */
export class QuorviaPanelPrebloqueoPartes extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    ids: { state: true },
    idCentroTrabajo: { state: true },
    busqueda: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      box-sizing: border-box;
      height: 100%;
      padding: 0.5rem;
      gap: 0.5rem;
      color: var(--kelo-text);
    }
    .fila {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 0.375rem;
    }
    kelo-list {
      flex: 1;
      min-height: 6rem;
    }
    .separa {
      flex: 1;
    }
  `;

  owner: KeloWindow | undefined;
  fecha = '';
  protected ids = new Set<number>();
  protected idCentroTrabajo = 0;
  protected busqueda = '';
  private cargados = new Set<number>();

  /** Resolves to true when the pre-blocking became a global block. */
  static async show(fecha: string, owner?: KeloWindow): Promise<boolean> {
    const panel = Object.assign(new QuorviaPanelPrebloqueoPartes(), { fecha });
    const ventana = createDialogWindow(panel, owner, true);
    panel.owner = ventana;
    const cerrada = await showDialogWindow(ventana);
    return cerrada.result === KeloMessageResult.OK;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_personal, '1rem');
  }

  getTitle(): string {
    return `${translate('PREBLOQUEO_A_FECHA')}: ${KeloDate.formatDate(this.fecha)}`;
  }

  getMinSize(): KeloSize {
    return { width: '52rem', height: '40rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '52rem', height: '40rem' };
  }

  private readonly alCerrarVentana = preguntarAlCerrar(this);

  override connectedCallback(): void {
    super.connectedCallback();
    this.owner?.addEventListener('kelo-closingWindow', this.alCerrarVentana);
    void this.cargar();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.owner?.removeEventListener('kelo-closingWindow', this.alCerrarVentana);
  }

  private get lista(): KeloList | null {
    return this.renderRoot.querySelector<KeloList>('kelo-list');
  }

  /** The pre-blocked people the people cache knows. */
  private async cargar(): Promise<void> {
    const ids = (await ServicioTiempos.getPersonalPrebloqueo(this.owner)) ?? [];
    this.cargados = new Set(ids.filter((id) => LogicaCore.getPersonal(id)));
    this.ids = new Set(this.cargados);
  }

  existenCambios(): boolean {
    return !mismosIds(this.ids, this.cargados);
  }

  hasPendingEdits(): boolean {
    return this.existenCambios();
  }

  guardarCambiosPreguntando(): Promise<boolean> {
    return guardarCambiosPreguntando(this);
  }

  /** Enabled people of the chosen work centre that match the search, by name. */
  private filas(): PersonaLista[] {
    const texto = KeloString.normalizeSimilarText(this.busqueda);
    return [...this.ids]
      .map((id) => LogicaCore.getPersonal(id) as PersonaLista | undefined)
      .filter(
        (p): p is PersonaLista =>
          !!p &&
          p.habilitado !== false &&
          (this.idCentroTrabajo <= 0 || p.idCentroTrabajo === this.idCentroTrabajo) &&
          (!texto ||
            [p.nombre, p.apellido1, p.apellido2, p.email, p.dni].some((c) =>
              KeloString.normalizeSimilarText(c ?? '').includes(texto),
            )),
      )
      .sort((a, b) => KeloString.compare(LogicaCore.getNombrePersonal(a), LogicaCore.getNombrePersonal(b)));
  }

  private async nuevo(): Promise<void> {
    const elegidos = await YqPanelSeleccionPersonal.seleccionarVarios([...this.ids], this.owner);
    if (elegidos?.length) this.ids = new Set([...this.ids, ...elegidos]);
  }

  private async eliminar(): Promise<void> {
    const seleccion = (this.lista?.selected ?? []).map(Number);
    const caja = getMessageBox();
    if (!seleccion.length) {
      await caja.showWarning(translate('ELIMINAR'), translate('NINGUN_ELEMENTO_SELECCIONADO'), this.owner);
      return;
    }
    const pregunta =
      seleccion.length === 1
        ? translate('_ESTA_SEGURO_DE_QUERER_ELIMINAR_EL_REGISTRO_')
        : translate('_ESTA_SEGURO_DE_QUERER_ELIMINAR_LOS_X_REGISTROS_', seleccion.length);
    if ((await caja.showQuestionYesNo(translate('ELIMINAR'), pregunta, this.owner)) !== KeloMessageResult.YES)
      return;
    this.ids = new Set([...this.ids].filter((id) => !seleccion.includes(id)));
  }

  async guardar(): Promise<boolean> {
    const boton = this.renderRoot.querySelector('#btnGuardar');
    if (!this.existenCambios()) {
      KeloResult.showWest(true, boton);
      return true;
    }
    const ids = [...this.ids];
    const ok =
      (await ServicioTiempos.setPersonalPrebloqueo(ids, this.owner, true).catch(() => false)) === true;
    KeloResult.showWest(ok, boton);
    if (ok) this.cargados = new Set(ids);
    else
      await getMessageBox().showWarning(
        translate('ATENCION'),
        translate('NO_SE_HAN_PODIDO_GUARDAR_LOS_CAMBIOS'),
        this.owner,
      );
    return ok;
  }

  /**
   * Everybody is blocked up to the pre-blocking date; only once the server has the global date is the
   * pre-blocking list emptied, so a refusal leaves the list as it was.
   */
  async convertirEnGlobal(): Promise<void> {
    const configuracion = {
      ...LogicaTiempos.getConfiguracionTiempos().obj(),
      fechaBloqueoGlobal: this.fecha,
    };
    const ok = await ServicioTiempos.setConfiguracionTiempos(configuracion as never, this.owner).catch(
      () => false,
    );
    if (ok !== true) return;
    store.dispatch(tiemposSlice.actions.setConfiguracionTiempos(configuracion as never));
    const vaciada = await ServicioTiempos.setPersonalPrebloqueo([], this.owner, true).catch(() => false);
    if (vaciada !== true) return;
    this.ids = new Set();
    this.cargados = new Set();
    if (this.owner) {
      this.owner.result = KeloMessageResult.OK;
      this.owner.requestClose();
    }
  }

  protected override firstUpdated(): void {
    const lista = this.lista!;
    lista.extendedSelectionMode = true;
    lista.setValueAtt('idPersonal');
    lista.setItemRender((p) => {
      const persona = p as PersonaLista;
      return html`<span style="display: flex; gap: 0.375rem; align-items: center"
        >${icots_personal}<span>${LogicaCore.getNombrePersonal(persona)}</span
        ><span style="opacity: 0.7">${persona.email ?? ''}</span></span
      >`;
    });
  }

  protected override updated(): void {
    const filas = this.filas();
    const lista = this.lista;
    const actuales = (lista?.getData() ?? []) as PersonaLista[];
    if (lista && (actuales.length !== filas.length || actuales.some((p, i) => p !== filas[i])))
      lista.setData(filas);
    const select = this.renderRoot.querySelector<KeloSelect>('kelo-select#centroTrabajo');
    if (select && select.getNumValue(0) !== this.idCentroTrabajo) select.setValue(this.idCentroTrabajo, true);
  }

  protected override render(): TemplateResult {
    return html`<b>${translate('LISTA_DE_USUARIOS_CON_PARTES_DE_TIEMPO_PREBLOQUEADOS')}</b>
      <div class="fila">
        <span>${translate('FILTRO_POR_CENTRO_DE_TRABAJO')}</span>
        <kelo-select
          id="centroTrabajo"
          .data=${[{ value: 0, name: translate('TODOS') }, ...opcionesCentroTrabajo(this.idCentroTrabajo)]}
          @kelo-change=${(e: Event) => (this.idCentroTrabajo = (e.currentTarget as KeloSelect).getNumValue(0))}
        ></kelo-select>
        ${campoBuscar((texto) => (this.busqueda = texto))}
      </div>
      <div class="fila">
        <kelo-button id="btnNuevo" @click=${() => void this.nuevo()}>${translate('NUEVO')}...</kelo-button>
        <kelo-button id="btnEliminar" @click=${() => void this.eliminar()}
          >${translate('ELIMINAR')}</kelo-button
        >
        <kelo-button id="btnSeleccionarTodo" @click=${() => this.lista?.selectAll()}
          >${translate('SELECCIONAR_TODO')}</kelo-button
        >
      </div>
      <kelo-list></kelo-list>
      <div class="fila">
        <kelo-button id="btnConvertir" @click=${() => void this.convertirEnGlobal()}
          >${translate('CONVERTIR_PREBLOQUEO_A_X_EN_GLOBAL', KeloDate.formatDate(this.fecha))}</kelo-button
        >
        <span class="separa"></span>
        <kelo-button id="btnGuardar" class="confirm" @click=${() => void this.guardar()}
          >${translate('GUARDAR')}</kelo-button
        >
      </div>`;
  }
}

defineElement('quorvia-panel_prebloqueo_partes', QuorviaPanelPrebloqueoPartes);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_prebloqueo_partes': QuorviaPanelPrebloqueoPartes;
  }
}
