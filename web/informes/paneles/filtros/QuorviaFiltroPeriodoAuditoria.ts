import { html } from 'lit';
import { defineElement } from '../../../kelo/element/defineElement';
import { translate } from '../../../kelo/i18n/KeloI18n';
import '../../../kelo/icon/KeloIcon';
import '../../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../../kelo/select/KeloSelect';
import { rangoFechas } from './rangoFechas';
import type { ParFiltro } from '../../entidades/ParametrosInforme';
import { LogicaInformes } from '../../LogicaInformes';
import { AbsFiltroInforme, valorPar } from './AbsFiltroInforme';

/** The audit year a report covers: a year of the list, which sets 1 January to 31 December, or two dates. */
export class QuorviaFiltroPeriodoAuditoria extends AbsFiltroInforme {
  periodo = '';
  fechaInicio = '';
  fechaFin = '';

  /** Whether the dates make a period: both given, the start not after the end. */
  get valido(): boolean {
    return !!this.fechaInicio && !!this.fechaFin && this.fechaInicio <= this.fechaFin;
  }

  protected cabecera(): string {
    return translate('FILTRO_PERIODO_AUDITORIA');
  }

  getFiltro(): ParFiltro[] {
    return [
      { nombre: 'periodoAuditoria', valor: this.periodo },
      { nombre: 'fechaInicioAuditoria', valor: this.fechaInicio },
      { nombre: 'fechaFinAuditoria', valor: this.fechaFin },
    ];
  }

  setFiltro(pares: ParFiltro[]): void {
    this.periodo = valorPar(pares, 'periodoAuditoria') ?? '';
    this.fechaInicio = valorPar(pares, 'fechaInicioAuditoria') ?? '';
    this.fechaFin = valorPar(pares, 'fechaFinAuditoria') ?? '';
    if (this.periodo && !this.fechaInicio && !this.fechaFin) this.elegir(this.periodo, false);
    this.requestUpdate();
  }

  focusInicio(): void {
    this.renderRoot.querySelector<HTMLElement>('#inicio')?.focus();
  }

  focusFin(): void {
    this.renderRoot.querySelector<HTMLElement>('#fin')?.focus();
  }

  focusLista(): void {
    this.renderRoot.querySelector<HTMLElement>('#anio')?.focus();
  }

  private elegir(anio: string, avisar = true): void {
    this.periodo = anio;
    if (/^\d{4}$/.test(anio)) {
      this.fechaInicio = `${anio}-01-01`;
      this.fechaFin = `${anio}-12-31`;
    }
    if (avisar) this.cambio();
  }

  private fecha(campo: 'fechaInicio' | 'fechaFin', valor: string): void {
    if (this[campo] === valor) return;
    this[campo] = valor;
    this.periodo = '';
    this.cambio();
  }

  protected override updated(): void {
    const lista = this.renderRoot.querySelector<KeloSelect>('#anio');
    void lista?.updateComplete.then(() => lista.setValue(this.periodo, true));
  }

  protected campos() {
    return html`<label for="anio">${translate('FILTRO_PERIODO_AUDITORIA')}</label>
      <kelo-select
        id="anio"
        .data=${LogicaInformes.getPeriodosAuditoria()}
        @kelo-change=${(e: Event) => {
          e.stopPropagation();
          this.elegir((e.currentTarget as KeloSelect).getValue());
        }}
      ></kelo-select>
      ${rangoFechas(this.fechaInicio, this.fechaFin, this.valido, (campo, valor) => this.fecha(campo, valor))}`;
  }
}

defineElement('quorvia-filtro_periodo_auditoria', QuorviaFiltroPeriodoAuditoria);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-filtro_periodo_auditoria': QuorviaFiltroPeriodoAuditoria;
  }
}
