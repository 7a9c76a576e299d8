import { css, html, LitElement, nothing } from 'lit';
import { repeat } from 'lit/directives/repeat.js';
import '../../kelo/button/KeloButton';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { plus } from '../../kelo/icon/keloGlyphs';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { KeloDate } from '../../kelo/util/KeloDate';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { JornadaDetallada } from '../../fichaje/entidades/JornadaDetallada';
import { LogicaEstadoFichaje } from '../../fichaje/LogicaEstadoFichaje';
import { LogicaFichaje } from '../../fichaje/LogicaFichaje';
import { ServicioFichaje } from '../../fichaje/ServicioFichaje';
import { InfoTipoDia } from '../../organizacion/entidades/InfoTipoDia';
import { TipoDia } from '../../organizacion/entidades/TipoDia';
import { LogicaCalendario } from '../../organizacion/LogicaCalendario';
import { Formato } from '../../server/preferencias/Formato';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import { store } from '../../server/store/store';
import type { CentroCoste } from '../entidades/CentroCoste';
import type { Cliente } from '../entidades/Cliente';
import { formatoEscrito } from '../entidades/FormatoTiempo';
import { ParteTiempo } from '../entidades/ParteTiempo';
import { LogicaTiempos } from '../LogicaTiempos';
import {
  agruparPorLinea,
  centroCosteNuevaLinea,
  claveLinea,
  crearLinea,
  diasDelRango,
  existeOtraLinea,
  minutosRestoDia,
  repartirRecarga,
  totalesRejilla,
  type EstadoLinea,
  type SeleccionLinea,
  type TotalesRejilla,
} from '../LogicaRejillaPartes';
import { moverFocoRejilla } from '../navegacionRejilla';
import { ServicioTiempos } from '../ServicioTiempos';
import './QuorviaFilaPartesTiempo';
import type { QuorviaFilaPartesTiempo, RejillaDeLinea } from './QuorviaFilaPartesTiempo';

const logger = new KeloLogger('tiempos.QuorviaPartesTiempo');

const evento = (nombre: string) => new CustomEvent(nombre, { bubbles: true, composed: true });

/**
 * The time-sheet grid of one person over a period: one line per cost centre, activity and tag, one
 * column per day, the totals of lines and days and, below, the booked minutes against the scheduled ones.
 */
export class QuorviaPartesTiempo extends LitElement implements RejillaDeLinea {
  static override properties = {
    lineas: { state: true },
    totales: { state: true },
    dias: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      min-height: 0;
      color: var(--kelo-text);
    }
    .rejilla {
      flex: 1;
      min-height: 0;
      overflow: auto;
      /* the sticky headers rise above the cells only: not above another window over this one */
      isolation: isolate;
    }
    .tabla {
      display: grid;
      gap: 0.25rem 0.25rem;
      align-items: center;
      padding: 0.25rem 0.5rem;
      width: max-content;
    }
    .cabecera {
      text-align: center;
      font-weight: 600;
      line-height: 1.2;
      padding: 0.25rem 0;
      position: sticky;
      top: 0;
      background: var(--kelo-windowBackground1, var(--kelo-background, #fff));
      z-index: 1;
    }
    .cabecera.titulo {
      text-align: left;
    }
    .cabecera.hoy {
      color: var(--kelo-primary, #1d4ed8);
      text-decoration: underline;
    }
    .cabecera.especial {
      text-decoration: underline dotted;
    }
    .pie {
      text-align: center;
      font-size: 0.9em;
      padding: 0.25rem 0;
    }
    .pie.titulo {
      text-align: left;
      font-weight: 600;
    }
    .pie .previsto {
      color: var(--kelo-textSecondary, inherit);
    }
    .pie .positivo {
      color: var(--kelo-successText, #15803d);
      font-weight: 600;
    }
    .pie .excedido {
      color: var(--kelo-warningText, #b91c1c);
      font-weight: 600;
    }
    .pie.total {
      text-align: right;
      font-weight: 700;
    }
    .nueva {
      margin: 0.25rem 0.5rem;
      align-self: flex-start;
    }
    kelo-button svg {
      width: 1rem;
      height: 1rem;
    }
  `;

  idPersonal = 0;
  fechaInicio = KeloDate.today();
  fechaFin = KeloDate.today();
  owner: KeloWindow | undefined;
  private dias: string[] = [];
  private lineas: EstadoLinea[] = [];
  private totales: TotalesRejilla = { filas: [], dias: [], total: 0 };
  private tiposDia: InfoTipoDia[] = [];
  private minutosCalendario: number[] = [];
  private centros: CentroCoste[] = [];
  private clientes: Cliente[] = [];
  private contadorLineas = 0;
  /** The load under way: a later one replaces it, and the earlier answer is dropped. */
  private cargaActual = 0;
  private dejarDeObservar: (() => void) | undefined;

  /** The minutes of the day in every line but the one given. */
  minutosRestoDia(linea: EstadoLinea, dia: number): number {
    return minutosRestoDia(
      this.lineas.map((l) => l.celdas),
      this.lineas.indexOf(linea),
      dia,
    );
  }

  existeOtraLinea(linea: EstadoLinea, seleccion: SeleccionLinea): boolean {
    return existeOtraLinea(this.lineas, linea, seleccion);
  }

  get campoCorto(): boolean {
    return this.dias.length > 7;
  }

  getNumeroDias(): number {
    return this.dias.length;
  }

  /** The days of the period, as the server writes dates. */
  getDias(): readonly string[] {
    return this.dias;
  }

  /** The lines' entries, cell by cell. */
  getLineas(): readonly EstadoLinea[] {
    return this.lineas;
  }

  /** How much the window lacks to show the grid whole. */
  getTamanoQueFalta(): { ancho: number; alto: number } {
    const caja = this.renderRoot.querySelector<HTMLElement>('.rejilla');
    if (!caja) return { ancho: 0, alto: 0 };
    return {
      ancho: Math.max(0, caja.scrollWidth - caja.clientWidth),
      alto: Math.max(0, caja.scrollHeight - caja.clientHeight),
    };
  }

  override connectedCallback(): void {
    super.connectedCallback();
    const observar = <V>(selector: (e: ReturnType<typeof store.getState>) => V) =>
      observarCambiosStore(selector, () => void this.cargar());
    // the server's pushes update the lines in place, keeping what the user is typing
    const recargar = <V>(selector: (e: ReturnType<typeof store.getState>) => V) =>
      observarCambiosStore(selector, () => void this.actualizar());
    const dejar = [
      observar((e) => e.preferencias.tiempos),
      observar((e) => e.tiempos.configuracionTiempos),
      recargar((e) => e.tiempos.versionPartesTiempo),
      recargar((e) => e.core.versionCalendarios),
    ];
    this.dejarDeObservar = () => dejar.forEach((d) => d());
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.dejarDeObservar?.();
  }

  /** Sets the person and the period, and loads them. */
  setup(idPersonal: number, desde: Date, hasta: Date): Promise<void> {
    this.idPersonal = idPersonal;
    this.fechaInicio = KeloDate.clearTime(desde);
    this.fechaFin = KeloDate.clearTime(hasta);
    return this.cargar();
  }

  /** Reads the person's entries and calendar of the period and builds the lines. */
  async cargar(): Promise<void> {
    if (this.idPersonal <= 0) return;
    const carga = ++this.cargaActual;
    this.dispatchEvent(evento('quorvia-inicio_carga'));
    try {
      const { idPersonal, fechaInicio: desde, fechaFin: hasta } = this;
      const datos = await ServicioTiempos.getPartes(idPersonal, desde, hasta, this.owner);
      if (carga !== this.cargaActual || !datos) return;
      const partes = datos.map((p) => new ParteTiempo(p));
      await LogicaTiempos.asegurarCentrosCoste([...new Set(partes.map((p) => p.idCentroCoste))]);
      const [tipos, minutos, centros, clientes] = await Promise.all([
        LogicaCalendario.getTiposDia(desde, hasta, idPersonal).catch(() => []),
        LogicaCalendario.getMinutosTrabajoDe(desde, hasta, idPersonal).catch(() => []),
        LogicaTiempos.getCentrosCosteAsignadosDe(idPersonal, this.owner).catch(() => []),
        LogicaTiempos.MostrarCliente
          ? LogicaTiempos.getClientesAsignadosDe(idPersonal, this.owner).catch(() => [])
          : Promise.resolve([]),
      ]);
      if (carga !== this.cargaActual) return;
      this.dias = diasDelRango(desde, hasta);
      this.tiposDia = tipos ?? [];
      this.minutosCalendario = minutos ?? [];
      this.centros = centros.filter((c) => !c.cerrado);
      this.clientes = clientes;
      const grupos = agruparPorLinea(LogicaTiempos.ordenarPartes(partes));
      // a combination shown before keeps its line's key, so that its row is drawn again, not rebuilt
      const claves = new Map(this.lineas.map((l) => [claveLinea(l.guardada), l.clave]));
      this.lineas = [...grupos].map(([combinacion, grupo]) =>
        this.nuevaLinea(grupo, 0, claves.get(combinacion)),
      );
      const conHoy = KeloDate.isDateBetween(KeloDate.today(), desde, hasta);
      if (conHoy && !this.lineas.length) this.lineas = [this.nuevaLinea([])];
      this.totalizar();
      await this.updateComplete;
      if (conHoy) this.bajarAlFinal(carga);
    } catch (error) {
      logger.error('No se ha podido cargar la rejilla', error);
    } finally {
      if (carga === this.cargaActual) this.dispatchEvent(evento('quorvia-fin_carga'));
    }
  }

  /**
   * Scrolls to the last line in the next frame: by then the lines, their cells and their boxes have all
   * drawn, so reading the height lays the grid out once, for the frame too; read now, it would lay out
   * a grid whose cells are still to draw, and the frame would lay it out again.
   */
  private bajarAlFinal(carga: number): void {
    requestAnimationFrame(() => {
      if (carga !== this.cargaActual) return;
      const caja = this.renderRoot.querySelector('.rejilla');
      if (caja) caja.scrollTop = caja.scrollHeight;
    });
  }

  /**
   * Reads the same person's entries and calendar of the same period again and hands each line its
   * entries; cells holding typed text keep it, and entries of no line become new lines. Until the first
   * load there is nothing to update.
   */
  async actualizar(): Promise<void> {
    if (this.idPersonal <= 0 || !this.dias.length) return;
    const carga = ++this.cargaActual;
    const { idPersonal, fechaInicio: desde, fechaFin: hasta } = this;
    try {
      const datos = await ServicioTiempos.getPartes(idPersonal, desde, hasta, this.owner);
      if (carga !== this.cargaActual || !datos) return;
      const partes = datos.map((p) => new ParteTiempo(p));
      await LogicaTiempos.asegurarCentrosCoste([...new Set(partes.map((p) => p.idCentroCoste))]);
      const [tipos, minutos] = await Promise.all([
        LogicaCalendario.getTiposDia(desde, hasta, idPersonal).catch(() => []),
        LogicaCalendario.getMinutosTrabajoDe(desde, hasta, idPersonal).catch(() => []),
      ]);
      if (carga !== this.cargaActual) return;
      this.tiposDia = tipos ?? [];
      this.minutosCalendario = minutos ?? [];
      const escribiendo = (linea: EstadoLinea, dia: number) =>
        !!this.fila(linea)?.celdas[dia]?.tieneTextoSinConfirmar;
      const grupos = agruparPorLinea(LogicaTiempos.ordenarPartes(partes));
      const { lineas, sobrantes } = repartirRecarga(this.lineas, grupos, this.dias, escribiendo);
      this.lineas = [...lineas, ...sobrantes.map((grupo) => this.nuevaLinea(grupo))];
      this.totalizar();
      await this.updateComplete;
    } catch (error) {
      logger.error('No se ha podido actualizar la rejilla', error);
    }
  }

  /** Reads the kinds of day and the scheduled minutes of the period again, after absences changed. */
  async recargarCalendario(): Promise<void> {
    if (this.idPersonal <= 0 || !this.dias.length) return;
    const carga = this.cargaActual;
    const { idPersonal, fechaInicio: desde, fechaFin: hasta } = this;
    const [tipos, minutos] = await Promise.all([
      LogicaCalendario.getTiposDia(desde, hasta, idPersonal).catch(() => []),
      LogicaCalendario.getMinutosTrabajoDe(desde, hasta, idPersonal).catch(() => []),
    ]);
    if (carga !== this.cargaActual) return;
    this.tiposDia = tipos ?? [];
    this.minutosCalendario = minutos ?? [];
    this.totalizar();
  }

  private nuevaLinea(
    partes: ParteTiempo[],
    idCentroCosteInicial = 0,
    clave = ++this.contadorLineas,
  ): EstadoLinea {
    return crearLinea(
      clave,
      this.dias,
      this.idPersonal,
      partes,
      idCentroCosteInicial,
      LogicaTiempos.getConfiguracionTiempos().idEtiquetaPorDefecto,
      (id) => LogicaTiempos.getCentroCoste(id)?.idCliente || -1,
    );
  }

  private totalizar(): void {
    this.totales = totalesRejilla(
      this.lineas.map((l) => l.celdas),
      this.dias.length,
    );
  }

  private get abiertos(): Set<number> {
    return new Set(this.centros.map((c) => c.idCentroCoste));
  }

  /** Appends an empty line on the nearest cost centre above it; it takes the focus. */
  async agregarLinea(idCentroCoste?: number): Promise<void> {
    const inicial = idCentroCoste ?? centroCosteNuevaLinea(this.lineas, this.abiertos);
    const linea = this.nuevaLinea([], inicial);
    this.lineas = [...this.lineas, linea];
    this.totalizar();
    await this.mostrarLinea(linea);
  }

  private async mostrarLinea(linea: EstadoLinea): Promise<void> {
    await this.updateComplete;
    const fila = this.fila(linea);
    fila?.scrollIntoView({ block: 'nearest' });
    await fila?.updateComplete;
    fila?.enfocar();
  }

  private fila(linea: EstadoLinea): QuorviaFilaPartesTiempo | undefined {
    return [...this.renderRoot.querySelectorAll('quorvia-fila_partes_tiempo')].find((f) => f.linea === linea);
  }

  /**
   * A new line on the cost centre (one not assigned to the person leaves it without one); the last line
   * is reused when it holds nothing yet.
   */
  async preseleccionarCentroCoste(id: number): Promise<void> {
    if (id <= 0) return;
    const asignado = this.centros.some((c) => c.idCentroCoste === id) ? id : 0;
    const ultima = this.lineas.at(-1);
    if (ultima && !ultima.seleccion.idCentroCoste && !ultima.celdas.some((p) => p.idParteTiempo > 0)) {
      const linea = this.nuevaLinea([], asignado);
      this.lineas = [...this.lineas.slice(0, -1), linea];
      this.totalizar();
      await this.mostrarLinea(linea);
    } else await this.agregarLinea(asignado);
  }

  private quitarLinea(e: CustomEvent<EstadoLinea>): void {
    this.lineas = this.lineas.filter((l) => l !== e.detail);
    this.totalizar();
  }

  /** Moves the focus between the lines' controls by Tab, Shift+Tab and the arrows. */
  private alPulsar(evento: KeyboardEvent): void {
    const filas = [...this.renderRoot.querySelectorAll('quorvia-fila_partes_tiempo')];
    // a select changes its choice with up and down
    moverFocoRejilla(
      evento,
      filas.map((f) => f.controles()),
      (c) => c instanceof HTMLSelectElement,
    );
  }

  /** Shows the person's workday of the day in the workday editor, when there is one. */
  async abrirJornada(fecha: string): Promise<void> {
    const idPersonal = this.idPersonal;
    const [datos] = (await ServicioFichaje.getJornadasDetalladas(idPersonal, fecha, fecha, this.owner)) ?? [];
    if (!datos?.idJornada) return;
    const propia = idPersonal === store.getState().sesion.usuario?.idPersonal;
    const { QuorviaPanelDetalleJornada } = await import('../../fichaje/paneles/QuorviaPanelDetalleJornada');
    await QuorviaPanelDetalleJornada.show(new JornadaDetallada(datos), !propia, false, this.owner);
    if (propia) await LogicaEstadoFichaje.actualziarEstadoFichaje();
  }

  private renderCabeceraDia(fecha: string, i: number, conJornada: boolean) {
    const info = this.tiposDia[i];
    const hoy = fecha === KeloDate.formatDateWS(KeloDate.today());
    const especial = !!info && info.tipo !== TipoDia.NORMAL;
    const clases = ['cabecera', hoy ? 'hoy' : '', especial ? 'especial' : ''].join(' ');
    const dia = KeloDate.fromString(fecha) ?? new Date(fecha);
    const titulo = [
      InfoTipoDia.getTextoCabecera(fecha, info),
      conJornada ? translate('DOBLE_CLIC_DETALLE_DEL_REGISTRO_DE_JORNADA') : '',
    ]
      .filter(Boolean)
      .join('\n');
    const abrir = conJornada ? () => void this.abrirJornada(fecha) : undefined;
    return this.campoCorto
      ? html`<div class=${clases} title=${titulo} @dblclick=${abrir}>${dia.getDate()}</div>`
      : html`<div class=${clases} title=${titulo} @dblclick=${abrir}>
          <div>${Formato.diaSemana(dia)}</div>
          <div>${dia.getDate()} ${Formato.mes(dia, true)}</div>
        </div>`;
  }

  private renderPie(formato: string) {
    return this.dias.map((_, i) => {
      const reservado = this.totales.dias[i] ?? 0;
      const previsto = this.minutosCalendario[i] ?? 0;
      if (reservado <= 0 && previsto <= 0) return html`<div class="pie"></div>`;
      const clase = reservado > previsto ? 'excedido' : reservado > 0 ? 'positivo' : '';
      return html`<div class="pie">
        <div class="reservado ${clase}">${Formato.partes(reservado, formato) || '0'}</div>
        <div class="previsto">/${Formato.partes(previsto, formato) || '0'}</div>
      </div>`;
    });
  }

  protected override render() {
    const T = LogicaTiempos;
    const conCliente = T.MostrarCliente;
    const conEtiqueta = T.getConfiguracionTiempos().usarEtiquetas;
    const selects = [
      ...(conCliente ? [T.NombreCliente] : []),
      T.NombreCentroCoste,
      T.NombreActividad,
      ...(conEtiqueta ? [T.NombreEtiqueta] : []),
    ];
    const anchoDia = this.campoCorto ? '3.5rem' : '4.5rem';
    const columnas = [
      ...selects.map(() => 'minmax(10rem, max-content)'),
      ...this.dias.map(() => anchoDia),
      '4rem',
      'max-content',
    ].join(' ');
    const formato = formatoEscrito(store.getState().preferencias.tiempos.formato_tiempo);
    const conJornada = LogicaFichaje.puedeRevisarJornadas(this.idPersonal);
    return html`<div class="rejilla">
        <div
          class="tabla"
          style="grid-template-columns: ${columnas}"
          @keydown=${(e: KeyboardEvent) => this.alPulsar(e)}
        >
          ${selects.map((titulo) => html`<div class="cabecera titulo">${titulo}</div>`)}
          ${this.dias.map((fecha, i) => this.renderCabeceraDia(fecha, i, conJornada))}
          <div class="cabecera"></div>
          <div class="cabecera"></div>
          ${repeat(
            this.lineas,
            (l) => l.clave,
            (linea, i) =>
              html`<quorvia-fila_partes_tiempo
                .linea=${linea}
                .rejilla=${this}
                .tiposDia=${this.tiposDia}
                .centros=${this.centros}
                .clientes=${this.clientes}
                .total=${this.totales.filas[i] ?? 0}
                @kelo-change=${() => this.totalizar()}
                @quorvia-borrar_linea=${(e: CustomEvent<EstadoLinea>) => this.quitarLinea(e)}
                @quorvia-ausencias_editadas=${() => void this.recargarCalendario()}
              ></quorvia-fila_partes_tiempo>`,
          )}
          ${
            this.dias.length
              ? html`<div class="pie titulo" style="grid-column: span ${selects.length}">
                    ${translate('TOTAL_HORAS')}
                  </div>
                  ${this.renderPie(formato)}
                  <div class="pie total">
                    ${this.totales.total > 0 ? Formato.partes(this.totales.total, formato) : ''}
                  </div>
                  <div></div>`
              : nothing
          }
        </div>
      </div>
      <kelo-button class="nueva" .tooltip=${translate('NUEVA_LINEA')} @click=${() => void this.agregarLinea()}
        >${plus} ${translate('NUEVA_LINEA')}</kelo-button
      >`;
  }
}

defineElement('quorvia-partes_tiempo', QuorviaPartesTiempo);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-partes_tiempo': QuorviaPartesTiempo;
  }
}
