import { css, html, LitElement, nothing } from 'lit';
import '../../../kelo/container/KeloExpander';
import { defineElement } from '../../../kelo/element/defineElement';
import { translate } from '../../../kelo/i18n/KeloI18n';
import '../../../kelo/icon/KeloIcon';
import '../../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../../kelo/select/KeloSelect';
import '../../../kelo/toggle/KeloSwitch';
import { KeloDate } from '../../../kelo/util/KeloDate';
import { rangoFechas } from './rangoFechas';
import type { ParFiltro } from '../../entidades/ParametrosInforme';
import { LogicaInformes, type PeriodoPredefinido } from '../../LogicaInformes';
import { avisarCambio, estilosFiltro } from './estilosFiltro';

/**
 * The report's period: a named period, which fills both dates, or two dates; the option to adjust
 * the real hours to them when the report offers it. In the predefined-only form (a saved schedule)
 * only the list shows, and the dates are those of the named period when the report is sent.
 */
export class QuorviaFiltroPeriodo extends LitElement {
  static override properties = {
    expanded: { type: Boolean, reflect: true },
    historicos: { type: Boolean },
    mesesSueltos: { type: Boolean },
    conAjustarHoras: { type: Boolean },
    soloPredefinidos: { type: Boolean },
    periodo: { state: true },
    fechaInicio: { state: true },
    fechaFin: { state: true },
    ajustarHoras: { state: true },
  };

  static override styles = [
    estilosFiltro,
    css`
      #predefinidos {
        width: 22rem;
        max-width: 100%;
      }
    `,
  ];

  expanded = true;
  historicos = true;
  mesesSueltos = false;
  conAjustarHoras = false;
  soloPredefinidos = false;
  periodo = '';
  fechaInicio = '';
  fechaFin = '';
  ajustarHoras = false;

  /** Whether the dates make a period: both given, the start not after the end. */
  get valido(): boolean {
    return !!this.fechaInicio && !!this.fechaFin && this.fechaInicio <= this.fechaFin;
  }

  getFiltro(): ParFiltro[] {
    let { fechaInicio, fechaFin } = this;
    if (this.soloPredefinidos && this.periodo) {
      const f = LogicaInformes.getFechasPredefinidas(this.periodo as PeriodoPredefinido);
      fechaInicio = KeloDate.toString(f.fechaInicio);
      fechaFin = KeloDate.toString(f.fechaFin);
    }
    const pares: ParFiltro[] = [
      { nombre: 'periodo', valor: this.periodo },
      { nombre: 'fechaInicio', valor: fechaInicio },
      { nombre: 'fechaFin', valor: fechaFin },
    ];
    if (this.conAjustarHoras) pares.push({ nombre: 'ajustarHorasAFechas', valor: String(this.ajustarHoras) });
    return pares;
  }

  setFiltro(pares: ParFiltro[]): void {
    const valor = (n: string) => pares.find((p) => p.nombre === n)?.valor;
    this.periodo = valor('periodo') ?? '';
    if (this.periodo && !valor('fechaInicio')) this.elegirPeriodo(this.periodo, false);
    else {
      this.fechaInicio = valor('fechaInicio') ?? '';
      this.fechaFin = valor('fechaFin') ?? '';
    }
    this.ajustarHoras = valor('ajustarHorasAFechas') === 'true';
    this.avisarFechas();
  }

  existenCambios(pares: ParFiltro[]): boolean {
    // A named period's dates move with the day it is sent: only the name is a change.
    const propios = this.getFiltro().filter(
      (p) => !this.soloPredefinidos || (p.nombre !== 'fechaInicio' && p.nombre !== 'fechaFin'),
    );
    return propios.some((p) => (pares.find((q) => q.nombre === p.nombre)?.valor ?? '') !== p.valor);
  }

  focusInicio(): void {
    this.renderRoot.querySelector<HTMLElement>('#inicio')?.focus();
  }

  focusFin(): void {
    this.renderRoot.querySelector<HTMLElement>('#fin')?.focus();
  }

  focusLista(): void {
    this.renderRoot.querySelector<HTMLElement>('#predefinidos')?.focus();
  }

  private elegirPeriodo(valor: string, avisar = true): void {
    this.periodo = valor;
    if (valor) {
      const f = LogicaInformes.getFechasPredefinidas(valor as PeriodoPredefinido);
      this.fechaInicio = KeloDate.toString(f.fechaInicio);
      this.fechaFin = KeloDate.toString(f.fechaFin);
    }
    if (avisar) this.cambio();
  }

  private fecha(campo: 'fechaInicio' | 'fechaFin', valor: string): void {
    if (this[campo] === valor) return;
    this[campo] = valor;
    // Dates typed by hand are no longer the named period's.
    this.periodo = '';
    this.cambio();
  }

  private cambio(): void {
    this.avisarFechas();
    avisarCambio(this);
  }

  private avisarFechas(): void {
    this.dispatchEvent(
      new CustomEvent('quorvia-rango_fecha_changed', {
        detail: { fechaInicio: this.fechaInicio, fechaFin: this.fechaFin },
        bubbles: true,
        composed: true,
      }),
    );
  }

  protected override updated(): void {
    // The list takes its data in its own update: the value is set once it has it.
    const lista = this.renderRoot.querySelector<KeloSelect>('#predefinidos');
    void lista?.updateComplete.then(() => lista.setValue(this.periodo, true));
  }

  protected override render() {
    const opciones = LogicaInformes.getPeriodosPredefinidos(this.historicos, this.mesesSueltos);
    return html`<kelo-expander
      header=${translate('FILTRO_PERIODO')}
      .expanded=${this.expanded}
      @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => {
        e.stopPropagation();
        this.expanded = e.detail.checked;
      }}
    >
      <div class="campos">
        <label for="predefinidos">${translate('PREDEFINIDOS')}</label>
        <kelo-select
          id="predefinidos"
          .data=${opciones}
          @kelo-change=${(e: Event) => {
            e.stopPropagation();
            this.elegirPeriodo((e.currentTarget as KeloSelect).getValue());
          }}
        ></kelo-select>
        ${
          this.soloPredefinidos
            ? nothing
            : rangoFechas(this.fechaInicio, this.fechaFin, this.valido, (campo, valor) =>
                this.fecha(campo, valor),
              )
        }
        ${
          this.conAjustarHoras && !this.soloPredefinidos
            ? html`<span class="fila ancho"
                ><kelo-switch
                  id="ajustar"
                  .checked=${this.ajustarHoras}
                  @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => {
                    e.stopPropagation();
                    this.ajustarHoras = e.detail.checked;
                    avisarCambio(this);
                  }}
                  >${translate('AJUSTAR_HORAS_REALES_A_FECHAS_INDICADAS')}</kelo-switch
                ></span
              >`
            : nothing
        }
      </div>
    </kelo-expander>`;
  }
}

defineElement('quorvia-filtro_periodo', QuorviaFiltroPeriodo);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-filtro_periodo': QuorviaFiltroPeriodo;
  }
}
