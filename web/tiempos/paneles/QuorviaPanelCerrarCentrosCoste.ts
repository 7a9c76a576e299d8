import { css, html, LitElement, nothing, unsafeCSS, type TemplateResult } from 'lit';
import '../../kelo/button/KeloButton';
import '../../kelo/calendar/KeloDatePicker';
import type { KeloDatePicker } from '../../kelo/calendar/KeloDatePicker';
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
import '../../kelo/progress/KeloProgressPanel';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { LogicaOrganizacion } from '../../organizacion/LogicaOrganizacion';
import { icots_bloquear } from '../../recursos/iconos/iconosAplicacion';
import { textoError } from '../../server/login/textoError';
import { tiemposSlice } from '../../server/store/slices/tiemposSlice';
import { store } from '../../server/store/store';
import { centrosSinUso, type CentroSinUso } from '../cierreSinUso';
import { CentroCoste } from '../entidades/CentroCoste';
import { LogicaTiempos } from '../LogicaTiempos';
import { guardarUnoAUno } from '../reglasCentroCoste';
import { ServicioTiempos } from '../ServicioTiempos';

/** Fixed widths: the list sizes its rows by their content, so shares of its width would not line up with the header. */
const COLUMNAS = '22rem 15rem 11rem 11rem 12rem';

/**
 * The search of open cost centres without entries since a day, of a work centre, department and work
 * type, and the closing of those chosen: one by one, stopping at the first the server refuses, which
 * the user is told about.
 */
export class QuorviaPanelCerrarCentrosCoste extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    desde: { state: true },
    idCentroTrabajo: { state: true },
    idDepartamento: { state: true },
    idTipoTrabajo: { state: true },
    filas: { state: true },
    elegidas: { state: true },
    ocupado: { state: true },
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
      position: relative;
    }
    .filtros {
      display: grid;
      grid-template-columns: max-content minmax(0, 1fr);
      gap: 0.375rem 0.75rem;
      align-items: center;
      max-width: 40rem;
    }
    .cabecera {
      display: grid;
      grid-template-columns: ${unsafeCSS(COLUMNAS)};
      gap: 0.5rem;
      font-weight: 600;
      padding: 0 0.5rem;
    }
    kelo-list {
      flex: 1;
      min-height: 0;
    }
    .botones {
      display: flex;
      flex-wrap: wrap;
      justify-content: flex-end;
      gap: 0.5rem;
    }
    kelo-progress_panel {
      position: absolute;
      inset: 0;
    }
  `;

  owner: KeloWindow | undefined;
  protected desde = KeloDate.formatDateWS(KeloDate.addMonths(KeloDate.today(), -6));
  protected idCentroTrabajo = 0;
  protected idDepartamento = 0;
  protected idTipoTrabajo = 0;
  protected filas: CentroSinUso[] = [];
  protected elegidas = 0;
  protected ocupado = false;

  /** Opens the panel over its owner; resolves once it closes. */
  static async show(owner?: KeloWindow): Promise<void> {
    const panel = new QuorviaPanelCerrarCentrosCoste();
    const ventana = createDialogWindow(panel, owner, true);
    panel.owner = ventana;
    await showDialogWindow(ventana);
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_bloquear, '1rem');
  }

  getTitle(): string {
    return translate('CERRAR_X_SIN_USO', LogicaTiempos.NombreCentrosCoste.toLocaleLowerCase());
  }

  getMinSize(): KeloSize {
    return { width: '50rem', height: '30rem' };
  }

  getMaxSize(): KeloSize {
    return { width: '100rem', height: '70rem' };
  }

  getDefaultSize(): KeloSize {
    return { width: '80rem', height: '45rem' };
  }

  private get lista(): KeloList | null {
    return this.renderRoot.querySelector<KeloList>('kelo-list');
  }

  private avisar(titulo: string, texto: string): Promise<unknown> {
    return getMessageBox().showWarning(translate(titulo), texto, this.owner);
  }

  async buscar(): Promise<void> {
    if (!this.desde) {
      await this.avisar('ATENCION', translate('NO_SE_HA_INDICADO_UN_PERIODO_DE_FECHAS_VALIDO'));
      return;
    }
    this.ocupado = true;
    try {
      const respuesta = await ServicioTiempos.getCentrosCosteSinPartesDesde(this.desde, this.owner);
      this.filas = centrosSinUso(respuesta ?? {}, LogicaTiempos.getCentrosCoste(), {
        desde: this.desde,
        idCentroTrabajo: this.idCentroTrabajo,
        departamentos:
          this.idDepartamento > 0
            ? new Set(LogicaOrganizacion.getDepartamentosHijoEnJerarquia(this.idDepartamento))
            : undefined,
        idTipoTrabajo: this.idTipoTrabajo,
      });
    } finally {
      this.ocupado = false;
    }
    this.lista?.clearSelection();
    this.elegidas = 0;
  }

  private seleccionadas(): CentroSinUso[] {
    const ids = new Set(this.lista?.selected ?? []);
    return this.filas.filter((f) => ids.has(f.idCentroCoste));
  }

  /** Closes the chosen ones today after the question; those closed leave the list. */
  async cerrar(): Promise<void> {
    const elegidas = this.seleccionadas();
    if (!elegidas.length) return;
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('CERRAR'),
      `${translate(
        'SI_CIERRA_EL_X_ESTE_SE_OCULTARA_Y_EL_EQUIPO_NO_PODRA_APUNTAR_NUEVAS_HORAS_SOBRE_EL',
        LogicaTiempos.NombreCentroCoste.toLocaleLowerCase(),
      )}.\n${translate('_ESTA_SEGURO_DE_QUERER_CONTINUAR_')}`,
      this.owner,
    );
    if (respuesta !== KeloMessageResult.YES) return;
    const hoy = KeloDate.formatDateWS(KeloDate.today());
    const cerrados = new Set<number>();
    this.ocupado = true;
    let fin;
    try {
      fin = await guardarUnoAUno(
        elegidas.map((f) => new CentroCoste({ ...f.centro.obj(), cerrado: true, fechaCierre: hoy })),
        (c) => ServicioTiempos.setCentroCoste(c, this.owner, true),
        (c) => {
          cerrados.add(c.idCentroCoste);
          store.dispatch(tiemposSlice.actions.updateCentroCoste(c.obj()));
        },
      );
    } finally {
      this.ocupado = false;
    }
    this.filas = this.filas.filter((f) => !cerrados.has(f.idCentroCoste));
    this.lista?.clearSelection();
    this.elegidas = 0;
    if (fin.fin === 'hecho') return;
    // The run stops where the server refused: the user is told which cost centre it was.
    const motivo =
      fin.fin === 'error' ? `${fin.registro.nombre}: ${textoError(fin.error)}` : fin.registro.nombre;
    await this.avisar(
      'ATENCION',
      `${translate('NO_SE_HA_PODIDO_X', translate('CERRAR').toLocaleLowerCase())}.\n${motivo}`,
    );
  }

  private cerrarVentana(): void {
    this.owner?.requestClose();
  }

  // ---- drawing ----

  private opcionesCentroTrabajo() {
    return [
      { value: 0, name: translate('TODOS') },
      ...LogicaOrganizacion.getCentrosTrabajo()
        .map((c) => ({ value: c.idCentroTrabajo, name: c.nombre }))
        .sort((a, b) => KeloString.compare(a.name, b.name)),
    ];
  }

  private opcionesDepartamento() {
    return [
      { value: 0, name: translate('TODOS') },
      ...LogicaOrganizacion.getDepartamentosEnJerarquia().map((d) => ({
        value: d.idDepartamento,
        name: `${'   '.repeat(LogicaOrganizacion.getProfundidadDepartamento(d.idDepartamento))}${d.nombre}`,
      })),
    ];
  }

  private opcionesTipoTrabajo() {
    const tipos =
      this.idDepartamento > 0
        ? LogicaOrganizacion.getTiposTrabajoDepatamento(this.idDepartamento)
        : LogicaOrganizacion.getTiposTrabajo();
    return [
      { value: 0, name: translate('TODOS') },
      ...tipos
        .map((t) => ({ value: t.idTipoTrabajo, name: t.nombre }))
        .sort((a, b) => KeloString.compare(a.name, b.name)),
    ];
  }

  private fila = (item: unknown): TemplateResult => {
    const { centro, ultimoParte } = item as CentroSinUso;
    const celdas = [
      centro.codigo ? `${centro.codigo} - ${centro.nombre}` : centro.nombre,
      centro.idCliente > 0 ? (LogicaTiempos.getCliente(centro.idCliente)?.nombre ?? '') : '',
      LogicaOrganizacion.getCentroTrabajo(centro.idCentroTrabajo)?.nombre ?? '',
      LogicaOrganizacion.getDepartamento(centro.idDepartamento)?.nombre ?? '',
      ultimoParte ? KeloDate.formatDate(ultimoParte) : translate('SIN_PARTES_DE_TIEMPO'),
    ];
    // Rows are drawn inside the list: their layout goes with them.
    return html`<span style="display: grid; grid-template-columns: ${COLUMNAS}; gap: 0.5rem"
      >${celdas.map(
        (c) => html`<span style="overflow: hidden; text-overflow: ellipsis; white-space: nowrap">${c}</span>`,
      )}</span
    >`;
  };

  protected override firstUpdated(): void {
    const lista = this.lista;
    if (!lista) return;
    lista.setValueAtt('idCentroCoste');
    lista.setItemRender(this.fila);
    lista.extendedSelectionMode = true;
  }

  /** The selects show the filters' values; a new work-type list starts again on "all". */
  protected override updated(): void {
    const valores: Record<string, number> = {
      centroTrabajo: this.idCentroTrabajo,
      departamento: this.idDepartamento,
      tipoTrabajo: this.idTipoTrabajo,
    };
    for (const [id, valor] of Object.entries(valores)) {
      const select = this.renderRoot.querySelector<KeloSelect>(`kelo-select#${id}`);
      if (select && select.getNumValue(-1) !== valor) select.setValue(valor, true);
    }
  }

  private select(id: string, datos: { value: number; name: string }[], alCambiar: (valor: number) => void) {
    return html`<kelo-select
      id=${id}
      .data=${datos}
      @kelo-change=${(e: Event) => alCambiar((e.currentTarget as KeloSelect).getNumValue(0))}
    ></kelo-select>`;
  }

  protected override render() {
    return html`<div class="filtros">
        <label for="desde">${translate('SIN_PARTES_DESDE')}</label>
        <kelo-date_picker
          id="desde"
          .value=${this.desde}
          @kelo-change=${(e: Event) => (this.desde = (e.currentTarget as KeloDatePicker).value)}
        ></kelo-date_picker>
        <label for="centroTrabajo">${translate('CENTRO_DE_TRABAJO')}</label>
        ${this.select('centroTrabajo', this.opcionesCentroTrabajo(), (v) => (this.idCentroTrabajo = v))}
        <label for="departamento">${translate('DEPARTAMENTO')}</label>
        ${this.select('departamento', this.opcionesDepartamento(), (v) => {
          this.idDepartamento = v;
          this.idTipoTrabajo = 0;
        })}
        <label for="tipoTrabajo">${translate('TIPO_DE_TRABAJO')}</label>
        ${this.select('tipoTrabajo', this.opcionesTipoTrabajo(), (v) => (this.idTipoTrabajo = v))}
        <span></span>
        <span
          ><kelo-button id="buscar" @click=${() => void this.buscar()}
            >${translate('BUSCAR')}</kelo-button
          ></span
        >
      </div>
      <div class="cabecera">
        <span id="titulo">${LogicaTiempos.NombreCentroCoste} (${this.filas.length})</span>
        <span>${LogicaTiempos.NombreCliente}</span>
        <span>${translate('CENTRO_DE_TRABAJO')}</span>
        <span>${translate('DEPARTAMENTO')}</span>
        <span></span>
      </div>
      <kelo-list
        .data=${this.filas}
        @kelo-selection_change=${() => (this.elegidas = this.lista?.selected.length ?? 0)}
      ></kelo-list>
      <div class="botones">
        <kelo-button
          id="seleccionarTodo"
          @click=${() => {
            this.lista?.selectAll();
            this.elegidas = this.lista?.selected.length ?? 0;
          }}
          >${translate('SELECCIONAR_TODO')}</kelo-button
        >
        <kelo-button
          id="deseleccionarTodo"
          @click=${() => {
            this.lista?.clearSelection();
            this.elegidas = 0;
          }}
          >${translate('DESELECCIONAR_TODO')}</kelo-button
        >
        <kelo-button
          id="cerrar"
          class="confirm"
          ?disabled=${!this.elegidas}
          @click=${() => void this.cerrar()}
          >${translate('CERRAR')} (${this.elegidas})</kelo-button
        >
        <kelo-button id="cancelar" class="cancel" @click=${() => this.cerrarVentana()}
          >${translate('CANCELAR')}</kelo-button
        >
      </div>
      ${this.ocupado ? html`<kelo-progress_panel .value=${-1}></kelo-progress_panel>` : nothing}`;
  }
}

defineElement('quorvia-panel_cerrar_centros_coste', QuorviaPanelCerrarCentrosCoste);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_cerrar_centros_coste': QuorviaPanelCerrarCentrosCoste;
  }
}
