import { css, html, LitElement, nothing, type TemplateResult } from 'lit';
import { repeat } from 'lit/directives/repeat.js';
import { guardarCambiosPreguntando, preguntarAlCerrar } from '../../compartido/edicion/cambiosPendientes';
import { getPlatform } from '../../boot/plataformaActual';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputNumber';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { KeloResult } from '../../kelo/result/KeloResult';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { LogicaOrganizacion } from '../../organizacion/LogicaOrganizacion';
import { icots_centroCoste } from '../../recursos/iconos/iconosAplicacion';
import { Permiso } from '../../server/acceso/Permiso';
import { LogicaCore } from '../../server/registros/LogicaCore';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { textoError } from '../../server/login/textoError';
import { CategoriaActividad } from '../entidades/Actividad';
import type { CentroCoste } from '../entidades/CentroCoste';
import { DetallePresupuesto } from '../entidades/DetallePresupuesto';
import { Presupuesto, TipoTarifa } from '../entidades/Presupuesto';
import {
  conActividad,
  conCostes,
  conPerfil,
  conPersona,
  costeLinea,
  hayDuplicados,
  horasDeMinutos,
  lineaCompleta,
  nivelDe,
  textoCsvDetalles,
  totalesLineas,
  type NivelDetalle,
} from '../LogicaPresupuestos';
import { LogicaTiempos } from '../LogicaTiempos';
import { ServicioTiempos } from '../ServicioTiempos';
import './QuorviaInputTiempo';

interface Opcion {
  readonly value: number;
  readonly name: string;
}

/** A line as the panel holds it: the record, and a key of its own that survives sorting. */
interface Fila {
  readonly clave: number;
  linea: DetallePresupuesto;
}

type Columna = 'actividad' | 'quien' | 'horas' | 'tarifa' | 'coste';

const porNombre = (a: Opcion, b: Opcion) => KeloString.compare(a.name, b.name);
const dosDecimales = (valor: number) => KeloFormat.formatNum(valor, '#,##0.00');

/**
 * The lines of a budget: hours and rates by activity, person or profile (or a pair), with their cost
 * and totals. Saving drops incomplete lines, writes the budget's minutes and average rate when they
 * changed, and then replaces the stored lines with the remaining ones.
 */
export class QuorviaPanelDetallePresupuesto extends LitElement implements KeloIGeneralPanel {
  static readonly codigoRuta = 'pts_detalle_presupuesto';

  static override properties = {
    filas: { state: true },
    orden: { state: true },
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
    .barra {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 0.375rem;
    }
    .titulo {
      flex: 1;
      min-width: 12rem;
    }
    .tabla {
      flex: 1;
      min-height: 0;
      overflow: auto;
    }
    table {
      width: 100%;
      border-collapse: collapse;
    }
    th {
      text-align: left;
      cursor: pointer;
      user-select: none;
      padding: 0.25rem;
      border-bottom: 1px solid var(--kelo-controlBorder);
    }
    td {
      padding: 0.125rem 0.25rem;
    }
    td.numero,
    th.numero {
      text-align: right;
    }
    kelo-select {
      min-width: 10rem;
      width: 100%;
    }
    quorvia-input_tiempo {
      width: 5rem;
    }
    tfoot td {
      font-weight: 600;
      border-top: 1px solid var(--kelo-controlBorder);
    }
  `;

  owner: KeloWindow | undefined;
  centroCoste: CentroCoste | undefined;
  presupuesto = new Presupuesto();
  protected filas: Fila[] = [];
  protected orden: { columna: Columna; ascendente: boolean } | undefined;
  private cargadas: DetallePresupuesto[] = [];
  private siguienteClave = 1;

  /** Resolves once the lines window has closed. */
  static async show(centroCoste: CentroCoste, presupuesto: Presupuesto, owner?: KeloWindow): Promise<void> {
    await showDialogWindow(QuorviaPanelDetallePresupuesto.ventana(centroCoste, presupuesto, owner));
  }

  /** The lines of the budget the route names. */
  static getWindowWithId(idPresupuesto: number): KeloWindow {
    const presupuesto = new Presupuesto({ idPresupuesto });
    return QuorviaPanelDetallePresupuesto.ventana(undefined, presupuesto);
  }

  private static ventana(centroCoste: CentroCoste | undefined, presupuesto: Presupuesto, owner?: KeloWindow) {
    const panel = Object.assign(new QuorviaPanelDetallePresupuesto(), { centroCoste, presupuesto });
    const ventana = createDialogWindow(panel, owner, true);
    panel.owner = ventana;
    return ventana;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_centroCoste, '1rem');
  }

  getTitle(): string {
    return translate('DETALLES_DE_PRESUPUESTO');
  }

  getMinSize(): KeloSize {
    return { width: '47rem', height: '26rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '58rem', height: '34rem' };
  }

  getEstadoRuta(): string {
    return String(this.presupuesto.idPresupuesto);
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

  private get nivel(): NivelDetalle {
    return nivelDe(this.presupuesto);
  }

  private get costes(): boolean {
    return conCostes(this.presupuesto.tipoTarifa);
  }

  private get puedeModificar(): boolean {
    return LogicaSesion.tienePermiso(Permiso.PT_CENTRO_COSTE) && !this.presupuesto.bloqueado;
  }

  private async cargar(): Promise<void> {
    const id = this.presupuesto.idPresupuesto;
    const [datos, lineas] = await Promise.all([
      ServicioTiempos.getPresupuesto(id, this.owner),
      ServicioTiempos.getDetallesPresupuesto(id, this.owner),
    ]);
    if (datos) this.presupuesto = new Presupuesto(datos);
    if (!this.centroCoste) {
      await LogicaTiempos.asegurarCentrosCoste([this.presupuesto.idCentroCoste]);
      this.centroCoste = LogicaTiempos.getCentroCoste(this.presupuesto.idCentroCoste);
    }
    this.cargadas = (lineas ?? []).map((d) => new DetallePresupuesto(d));
    this.deshacer();
  }

  deshacer(): void {
    this.filas = this.ordenar(
      this.cargadas.map((l) => this.fila(l)),
      this.orden,
    );
  }

  private fila(linea: DetallePresupuesto): Fila {
    return {
      clave: this.siguienteClave++,
      linea: new DetallePresupuesto(linea.obj() as Datos<DetallePresupuesto>),
    };
  }

  /** The lines in the form, as records. */
  private lineas(): DetallePresupuesto[] {
    return this.filas.map((f) => f.linea);
  }

  existenCambios(): boolean {
    const actuales = this.lineas();
    return (
      actuales.length !== this.cargadas.length ||
      actuales.some((l) => !this.cargadas.some((c) => c.equals(l)))
    );
  }

  hasPendingEdits(): boolean {
    return this.existenCambios();
  }

  guardarCambiosPreguntando(): Promise<boolean> {
    return guardarCambiosPreguntando(this);
  }

  // ---- choices ----

  /** The cost centre's activity group's activities, else its department's enabled ones plus the common ones. */
  private opcionesActividad(actual: number): Opcion[] {
    const centro = this.centroCoste;
    const grupo =
      centro && centro.idGrupoActividad > 0
        ? LogicaTiempos.getGrupoActividad(centro.idGrupoActividad)
        : undefined;
    const delDepartamento = new Set(LogicaTiempos.getIdActividadesDepartamento(centro?.idDepartamento ?? 0));
    const ofrecidas = LogicaTiempos.getActividades().filter(
      (a) =>
        a.idActividad === actual ||
        (grupo
          ? grupo.idActividades.includes(a.idActividad)
          : a.habilitada && (a.tipo === CategoriaActividad.COMUN || delDepartamento.has(a.idActividad))),
    );
    return ofrecidas.map((a) => ({ value: a.idActividad, name: a.nombre })).sort(porNombre);
  }

  /** The enabled profiles, plus the line's own. */
  private opcionesPerfil(actual: number): Opcion[] {
    return LogicaOrganizacion.getPerfiles()
      .filter((p) => p.habilitado !== false || p.idPerfil === actual)
      .map((p) => ({ value: p.idPerfil, name: p.nombre }))
      .sort(porNombre);
  }

  /** The people the user administers, plus those already in lines. */
  private opcionesPersona(): Opcion[] {
    const ids = new Set(LogicaCore.getPersonalAdministrar(false).map((p) => p.idPersonal));
    for (const l of this.lineas()) if (l.idPersonal > 0) ids.add(l.idPersonal);
    return [...ids].map((id) => ({ value: id, name: LogicaCore.getNombrePersonalId(id) })).sort(porNombre);
  }

  private nombreQuien(l: DetallePresupuesto): string {
    if (conPerfil(this.nivel)) return LogicaOrganizacion.getPerfil(l.idPerfil)?.nombre ?? '';
    return l.idPersonal > 0 ? LogicaCore.getNombrePersonalId(l.idPersonal) : '';
  }

  private nombreActividad(l: DetallePresupuesto): string {
    return LogicaTiempos.getActividad(l.idActividad)?.nombre ?? '';
  }

  /** The rate a chosen record brings, for those allowed to see rates. */
  private tarifaDe(campo: 'idActividad' | 'idPersonal' | 'idPerfil', id: number): number | undefined {
    if (!LogicaSesion.tienePermiso(Permiso.ORG_MOSTRAR_TARIFAS)) return undefined;
    const tipo = this.presupuesto.tipoTarifa;
    if (campo === 'idActividad')
      return tipo === TipoTarifa.TARIFA_HORA_POR_ACTIVIDAD
        ? LogicaTiempos.getActividad(id)?.tarifa
        : undefined;
    if (tipo !== TipoTarifa.TARIFA_HORA_POR_PERSONA) return undefined;
    if (campo === 'idPerfil') return LogicaOrganizacion.getPerfil(id)?.tarifa;
    return (LogicaCore.getPersonal(id) as { tarifa?: number } | undefined)?.tarifa;
  }

  /** A choice that would repeat another line is undone with a warning. */
  private async elegir(
    fila: Fila,
    campo: 'idActividad' | 'idPersonal' | 'idPerfil',
    id: number,
  ): Promise<void> {
    const copia = new DetallePresupuesto(fila.linea.obj() as Datos<DetallePresupuesto>);
    copia[campo] = id;
    const repetida = this.filas.some((f) => f !== fila && hayDuplicados([f.linea, copia], this.nivel));
    if (repetida) {
      await getMessageBox().showWarning(
        translate('DETALLES_DUPLICADOS'),
        translate('NO_SE_PERMITEN_DETALLES_DUPLICADOS'),
        this.owner,
      );
      this.requestUpdate();
      return;
    }
    const tarifa = this.tarifaDe(campo, id);
    if (tarifa !== undefined) copia.tarifa = tarifa;
    this.cambiarFila(fila, copia);
  }

  private cambiarFila(fila: Fila, linea: DetallePresupuesto): void {
    this.filas = this.filas.map((f) => (f === fila ? { clave: f.clave, linea } : f));
  }

  private poner(fila: Fila, cambios: Partial<DetallePresupuesto>): void {
    const copia = new DetallePresupuesto(fila.linea.obj() as Datos<DetallePresupuesto>);
    Object.assign(copia, cambios);
    this.cambiarFila(fila, copia);
  }

  nuevaLinea(): void {
    const linea = new DetallePresupuesto({ idPresupuesto: this.presupuesto.idPresupuesto });
    if (this.presupuesto.tipoTarifa === TipoTarifa.TARIFA_HORA_FIJA) linea.tarifa = this.presupuesto.tarifa;
    this.filas = [...this.filas, this.fila(linea)];
  }

  private quitar(fila: Fila): void {
    this.filas = this.filas.filter((f) => f !== fila);
  }

  // ---- sorting ----

  private valorColumna(l: DetallePresupuesto, columna: Columna): string | number {
    switch (columna) {
      case 'actividad':
        return this.nombreActividad(l);
      case 'quien':
        return this.nombreQuien(l);
      case 'horas':
        return l.minutos;
      case 'tarifa':
        return l.tarifa;
      default:
        return costeLinea(l);
    }
  }

  /** By the column asked for, or by the level's name columns. */
  private ordenar(filas: Fila[], orden: { columna: Columna; ascendente: boolean } | undefined): Fila[] {
    const columnas: Columna[] = orden
      ? [orden.columna]
      : [
          ...(conActividad(this.nivel) ? (['actividad'] as const) : []),
          ...(conPersona(this.nivel) ? (['quien'] as const) : []),
        ];
    const signo = orden && !orden.ascendente ? -1 : 1;
    return [...filas].sort((a, b) => {
      for (const c of columnas) {
        const x = this.valorColumna(a.linea, c);
        const y = this.valorColumna(b.linea, c);
        const d =
          typeof x === 'number' && typeof y === 'number' ? x - y : KeloString.compare(String(x), String(y));
        if (d) return d * signo;
      }
      return 0;
    });
  }

  private ordenarPor(columna: Columna): void {
    const ascendente = this.orden?.columna === columna ? !this.orden.ascendente : true;
    this.orden = { columna, ascendente };
    this.filas = this.ordenar(this.filas, this.orden);
  }

  // ---- saving ----

  async guardar(): Promise<boolean> {
    const boton = this.renderRoot.querySelector('#btnGuardar');
    const nivel = this.nivel;
    const todas = this.lineas();
    if (hayDuplicados(todas, nivel)) {
      const respuesta = await getMessageBox().showQuestionYesNo(
        translate('PRESUPUESTO'),
        `${translate('DETALLES_DUPLICADOS')}.\n${translate('_DESEA_GUARDAR_DE_TODAS_FORMAS_')}`,
        this.owner,
      );
      if (respuesta !== KeloMessageResult.YES) return false;
      await getMessageBox().showWarning(
        translate('PRESUPUESTO'),
        translate('AL_CALCULAR_LOS_COSTES_SOLO_SE_TENDRA_EN_CUENTA_EL_PRIMERO_DE_LOS_DETALLES_DUPLICADOS'),
        this.owner,
      );
    }
    const id = this.presupuesto.idPresupuesto;
    const restantes = todas
      .filter((l) => lineaCompleta(l, nivel))
      .map((l) =>
        Object.assign(new DetallePresupuesto(l.obj() as Datos<DetallePresupuesto>), { idPresupuesto: id }),
      );
    const totales = totalesLineas(restantes);
    const p = this.presupuesto;
    const tarifa = this.costes ? totales.media : 0;
    try {
      if (
        p.minutos !== totales.minutos ||
        (p.tipoTarifa !== TipoTarifa.TARIFA_HORA_FIJA && p.tarifa !== tarifa)
      ) {
        const copia = new Presupuesto(p.obj() as Datos<Presupuesto>);
        copia.minutos = totales.minutos;
        if (p.tipoTarifa !== TipoTarifa.TARIFA_HORA_FIJA) copia.tarifa = tarifa;
        if ((await ServicioTiempos.setPresupuesto(copia, this.owner, true)) !== true) throw new Error('');
        this.presupuesto = copia;
      }
      const guardadas = await ServicioTiempos.setDetallesPresupuestoFinales(restantes, this.owner, true);
      this.cargadas = (guardadas ?? restantes).map((d) => new DetallePresupuesto(d));
      this.deshacer();
      KeloResult.showWest(true, boton);
      return true;
    } catch (error) {
      KeloResult.showWest(false, boton);
      const detalle = error instanceof Error && !error.message ? '' : `.\n${textoError(error)}`;
      await getMessageBox().showWarning(
        translate('ATENCION'),
        `${translate('NO_SE_HA_PODIDO_GUARDAR')}${detalle}`,
        this.owner,
      );
      return false;
    }
  }

  // ---- export ----

  private titulos(): string[] {
    return [
      ...(conActividad(this.nivel) ? [LogicaTiempos.NombreActividad] : []),
      ...(conPersona(this.nivel) ? [translate(conPerfil(this.nivel) ? 'PERFIL' : 'PERSONAL')] : []),
      translate('HORAS'),
      ...(this.costes ? [translate('TARIFA'), translate('COSTE')] : []),
    ];
  }

  /** The lines as shown, in a CSV file; pending edits may be saved first. */
  async exportarCsv(): Promise<void> {
    if (this.existenCambios()) {
      const respuesta = await getMessageBox().showQuestionYesNoCancel(
        translate('EXPORTAR'),
        translate('_DESEA_GUARDAR_LOS_CAMBIOS_ANTES_DE_EXPORTAR_'),
        this.owner,
      );
      if (respuesta === KeloMessageResult.CANCEL) return;
      if (respuesta === KeloMessageResult.YES && !(await this.guardar())) return;
    }
    const nivel = this.nivel;
    const filas = this.lineas().map((l) => ({
      nombres: [
        ...(conActividad(nivel) ? [this.nombreActividad(l)] : []),
        ...(conPersona(nivel) ? [this.nombreQuien(l)] : []),
      ],
      minutos: l.minutos,
      tarifa: l.tarifa,
    }));
    await getPlatform().fileDownloader.download({
      content: textoCsvDetalles(this.titulos(), filas, this.costes),
      filename: translate('DETALLES_CSV'),
      open: true,
      mimeType: 'text/csv;charset=utf-8',
    });
  }

  // ---- drawing ----

  private select(
    fila: Fila,
    campo: 'idActividad' | 'idPersonal' | 'idPerfil',
    opciones: Opcion[],
  ): TemplateResult {
    return html`<kelo-select
      class=${campo}
      ?disabled=${!this.puedeModificar}
      .data=${opciones}
      data-valor=${fila.linea[campo]}
      @kelo-change=${(e: Event) => void this.elegir(fila, campo, (e.currentTarget as KeloSelect).getNumValue(0))}
    ></kelo-select>`;
  }

  private renderFila(fila: Fila): TemplateResult {
    const l = fila.linea;
    const nivel = this.nivel;
    const fija = this.presupuesto.tipoTarifa === TipoTarifa.TARIFA_HORA_FIJA;
    return html`<tr>
      <td>
        <kelo-button class="icon quitar" ?disabled=${!this.puedeModificar} @click=${() => this.quitar(fila)}
          >✕</kelo-button
        >
      </td>
      ${conActividad(nivel) ? html`<td>${this.select(fila, 'idActividad', this.opcionesActividad(l.idActividad))}</td>` : nothing}
      ${
        conPersona(nivel)
          ? html`<td>
              ${
                conPerfil(nivel)
                  ? this.select(fila, 'idPerfil', this.opcionesPerfil(l.idPerfil))
                  : this.select(fila, 'idPersonal', this.opcionesPersona())
              }
            </td>`
          : nothing
      }
      <td class="numero">
        <quorvia-input_tiempo
          class="horas"
          ?disabled=${!this.puedeModificar}
          .minutos=${l.minutos}
          @kelo-change=${(e: CustomEvent<{ value: number }>) => this.poner(fila, { minutos: Math.max(0, Number(e.detail.value) || 0) })}
        ></quorvia-input_tiempo>
      </td>
      ${
        this.costes
          ? html`<td class="numero">
                <kelo-input_number
                  class="tarifa"
                  .min=${0}
                  .step=${0.01}
                  fixed-decimals
                  ?disabled=${!this.puedeModificar || fija}
                  .value=${fija ? this.presupuesto.tarifa : l.tarifa}
                  @kelo-change=${(e: CustomEvent<{ value: number }>) => this.poner(fila, { tarifa: Math.max(0, Number(e.detail.value) || 0) })}
                ></kelo-input_number>
              </td>
              <td class="numero coste">${dosDecimales(costeLinea(l))}</td>`
          : nothing
      }
    </tr>`;
  }

  private cabecera(columna: Columna, texto: string, numero = false): TemplateResult {
    const marca = this.orden?.columna === columna ? (this.orden.ascendente ? ' ▲' : ' ▼') : '';
    return html`<th class=${numero ? 'numero' : ''} @click=${() => this.ordenarPor(columna)}>
      ${texto}${marca}
    </th>`;
  }

  /** A select shows its line's choice once its options are in. */
  protected override updated(): void {
    for (const select of this.renderRoot.querySelectorAll<KeloSelect>('kelo-select[data-valor]')) {
      const valor = Number(select.dataset.valor) || 0;
      if (select.getNumValue(0) !== valor) select.setValue(valor || undefined, true);
    }
  }

  protected override render(): TemplateResult {
    const p = this.presupuesto;
    const nivel = this.nivel;
    const totales = totalesLineas(this.lineas());
    const vacias = (conActividad(nivel) ? 1 : 0) + (conPersona(nivel) ? 1 : 0);
    return html`<div class="barra">
        <span class="titulo"
          >${LogicaTiempos.NombreCentroCoste}: <b>${this.centroCoste?.nombre ?? ''}</b> ·
          ${translate('PERIODO_DEL_PRESUPUESTO')} ${translate('DEL')} ${KeloDate.formatDate(p.fechaInicio)}
          ${translate('AL')} ${KeloDate.formatDate(p.fechaFin)}</span
        >
        <kelo-button id="btnExportar" @click=${() => void this.exportarCsv()}
          >${translate('EXPORTAR')} CSV</kelo-button
        >
      </div>
      <div class="tabla">
        <table>
          <thead>
            <tr>
              <th></th>
              ${conActividad(nivel) ? this.cabecera('actividad', LogicaTiempos.NombreActividad) : nothing}
              ${conPersona(nivel) ? this.cabecera('quien', translate(conPerfil(nivel) ? 'PERFIL' : 'PERSONAL')) : nothing}
              ${this.cabecera('horas', translate('HORAS'), true)}
              ${
                this.costes
                  ? html`${this.cabecera('tarifa', translate('TARIFA'), true)}${this.cabecera('coste', translate('COSTE'), true)}`
                  : nothing
              }
            </tr>
          </thead>
          <tbody>
            ${repeat(
              this.filas,
              (f) => f.clave,
              (f) => this.renderFila(f),
            )}
          </tbody>
          <tfoot>
            <tr>
              <td colspan=${1 + vacias}></td>
              <td class="numero" id="totalHoras">
                ∑ ${KeloFormat.formatNum(horasDeMinutos(totales.minutos), '#,##0.##')}
              </td>
              ${
                this.costes
                  ? html`<td class="numero" id="tarifaMedia">(AVG) ${dosDecimales(totales.media)}</td>
                      <td class="numero" id="totalCoste">${dosDecimales(totales.coste)}</td>`
                  : nothing
              }
            </tr>
          </tfoot>
        </table>
      </div>
      <div class="barra">
        <kelo-button id="btnNuevaLinea" ?disabled=${!this.puedeModificar} @click=${() => this.nuevaLinea()}
          >${translate('NUEVA_LINEA')}</kelo-button
        >
        <span class="titulo"></span>
        <kelo-button id="btnGuardar" ?disabled=${!this.puedeModificar} @click=${() => void this.guardar()}
          >${translate('GUARDAR')}</kelo-button
        >
        <kelo-button id="btnDeshacer" @click=${() => this.deshacer()}>${translate('DESHACER')}</kelo-button>
      </div>`;
  }
}

defineElement('quorvia-panel_detalle_presupuesto', QuorviaPanelDetallePresupuesto);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_detalle_presupuesto': QuorviaPanelDetallePresupuesto;
  }
}
