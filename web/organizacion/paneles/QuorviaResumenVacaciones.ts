import { css, html, LitElement, nothing, type PropertyValues, type TemplateResult } from 'lit';
import '../../kelo/button/KeloButton';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { keloTooltip } from '../../kelo/tooltip/KeloTooltip';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { EstadoVacaciones } from '../entidades/EstadoVacaciones';
import { LogicaCalendario } from '../LogicaCalendario';
import { ServicioOrganizacion } from '../ServicioOrganizacion';

const numero = (n: number | undefined) => KeloFormat.formatNum(n ?? 0, '0.##');

/**
 * A person's vacation balance of a year: the days that apply (with what is left of the year before), the
 * days used by the company and by granted absences, and the days still to take.
 */
export class QuorviaResumenVacaciones extends LitElement {
  static override properties = {
    idPersonal: { type: Number },
    periodo: { type: Number },
    estado: { state: true },
    cargado: { state: true },
  };

  static override styles = css`
    :host {
      display: block;
      color: var(--kelo-text);
    }
    :host([hidden]) {
      display: none;
    }
    .cabecera {
      display: flex;
      align-items: center;
      gap: 0.25rem;
      font-weight: bold;
    }
    .titulo {
      flex: 1;
      min-width: 0;
      cursor: default;
    }
    .calendario {
      color: var(--kelo-textSecondary);
      margin: 0.125rem 0 0.375rem;
    }
    .filas {
      display: grid;
      grid-template-columns: minmax(0, 1fr) auto;
      gap: 0.125rem 0.75rem;
    }
    .valor {
      text-align: right;
      font-variant-numeric: tabular-nums;
    }
  `;

  idPersonal = 0;
  periodo = KeloDate.today().getFullYear();
  owner: KeloWindow | undefined;
  private estado: EstadoVacaciones | undefined;
  private cargado = false;
  private peticion = 0;

  protected override willUpdate(cambios: PropertyValues): void {
    if (cambios.has('idPersonal') || cambios.has('periodo')) void this.calcularValores();
  }

  /** Reloads the balance; an answer overtaken by a newer request is dropped, a failure counts as no data. */
  async calcularValores(): Promise<void> {
    const peticion = ++this.peticion;
    let estado: EstadoVacaciones | undefined;
    if (this.idPersonal > 0) {
      try {
        const datos = await ServicioOrganizacion.getEstadoVacaciones(
          this.idPersonal,
          this.periodo,
          this.owner,
          true,
        );
        estado = datos ? new EstadoVacaciones(datos) : undefined;
      } catch {
        estado = undefined;
      }
    }
    if (peticion !== this.peticion) return;
    this.estado = estado;
    this.cargado = true;
    this.hidden = !this.visible();
  }

  private get anioActual(): boolean {
    return this.periodo === KeloDate.today().getFullYear();
  }

  /** No data shows only for another year; this year's shows when something is defined. */
  private visible(): boolean {
    const e = this.estado;
    if (!e) return !this.anioActual;
    if (!this.anioActual) return true;
    return (
      e.diasVacacionesEfectivos >= 0 ||
      (e.pendientesPeriodoAnteriorEfectivas ?? 0) > 0 ||
      e.organizacion > 0 ||
      e.ausenciasConfirmadas > 0 ||
      e.ausenciasSolicitadas > 0 ||
      LogicaCalendario.getTiposAusencia().some((t) => t.descuentaVacaciones && t.necesitaAprovacion)
    );
  }

  private moverAnio(delta: number): void {
    this.periodo += delta;
  }

  private fila(id: string, clave: string, valor: string, tooltip: string): TemplateResult {
    return html`<span ${keloTooltip(tooltip)}>${translate(clave)}</span
      ><span id=${id} class="valor" ${keloTooltip(tooltip)}>${valor}</span>`;
  }

  protected override render(): TemplateResult | typeof nothing {
    if (!this.cargado) return nothing;
    const e = this.estado;
    const nombre = LogicaCore.getNombrePersonalId(this.idPersonal);
    const cabecera = html`<div class="cabecera">
      <kelo-button id="anterior" class="flat" @click=${() => this.moverAnio(-1)}>‹</kelo-button>
      <span class="titulo" @dblclick=${() => (this.periodo = KeloDate.today().getFullYear())}
        >${translate('VACACIONES_DE_X', nombre)} (${this.periodo})</span
      >
      <kelo-button id="siguiente" class="flat" @click=${() => this.moverAnio(1)}>›</kelo-button>
    </div>`;
    if (!e)
      return html`${cabecera}
        <div class="calendario">${translate('SIN_CALENDARIO')}</div>`;
    const definidos = e.diasVacacionesEfectivos >= 0;
    const anterior = e.pendientesPeriodoAnteriorEfectivas ?? 0;
    const tooltipDias = [
      `${translate('CALENDARIO')} ${this.periodo}: ${numero(e.diasVacacionesEfectivos)}`,
      `${translate('PENDIENTES_DEL_CALENDARIO_X', this.periodo - 1)}: ${numero(anterior)}`,
    ].join('\n');
    const tooltipAsignados = [
      `${translate('ASIGNADAS_POR_LA_EMPRESA')}: ${numero(e.organizacion)}`,
      `${translate('ASIGNADAS_POR_EL_USUARIO')}: ${numero(e.ausenciasConfirmadas)}`,
      `${translate('PENDIENTES_DE_VALIDAR')}: ${numero(e.ausenciasSolicitadas)}`,
    ].join('\n');
    const hasta = e.fechaVacaciones
      ? `${translate('HASTA')} ${KeloFormat.formatDate(e.fechaVacaciones)}`
      : '';
    return html`${cabecera}
      <div class="calendario">${e.nombre}</div>
      <div class="filas">
        ${this.fila(
          'dias',
          'DIAS_DE_VACACIONES',
          definidos ? numero(e.diasVacacionesEfectivos + anterior) : translate('SIN_DEFINIR'),
          tooltipDias,
        )}
        ${this.fila('asignados', 'DIAS_ASIGNADOS', numero(e.organizacion + e.ausenciasConfirmadas), tooltipAsignados)}
        ${this.fila('pendientes', 'DIAS_PENDIENTES', numero(definidos ? e.pendientesPeriodoActual : 0), hasta)}
      </div>`;
  }
}

defineElement('quorvia-resumen_vacaciones', QuorviaResumenVacaciones);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-resumen_vacaciones': QuorviaResumenVacaciones;
  }
}
