import { css, html, LitElement } from 'lit';
import '../../kelo/button/KeloButton';
import type { KeloButton } from '../../kelo/button/KeloButton';
import { KeloContextDatePicker, type KeloDatePopupOwner } from '../../kelo/calendar/KeloContextDatePicker';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { chevronLeft, chevronRight } from '../../kelo/icon/keloGlyphs';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import { Formato } from '../../server/preferencias/Formato';
import { dentroDeLimites, periodoDe, pivoteMovido, type Periodo } from './periodos';
import { esTipoVista, TipoVista } from './TipoVista';

/** What the navigator tells with each "kelo-change". */
export interface CambioPeriodo {
  tipoVista: TipoVista;
  fechaPivote: Date;
  fechaInicio: Date;
  fechaFin: Date;
}

const LEYENDAS: Record<TipoVista, string> = {
  DIA: 'DIA',
  SEMANA: 'SEMANA_DEL',
  DOS_SEMANAS: 'SEMANAS_DEL',
  QUINCENA: 'QUINCENA_DEL',
  MES: 'MES_DEL',
};

/**
 * The range as the navigator writes it: a month by its name and year; any other period by its first and
 * last day numbers, the last day's abbreviated month and its year (so a period over two months names the
 * second only).
 */
export function textoPeriodo(vista: TipoVista, { desde, hasta }: Periodo): string {
  if (vista === TipoVista.MES) return KeloDate.getMonthYearStr(hasta, hasta.getFullYear());
  return `${desde.getDate()} - ${hasta.getDate()} ${Formato.mes(hasta, true)}, ${hasta.getFullYear()}`;
}

/**
 * The period navigator of the time sheets and the workday register: the view's caption over its range,
 * the previous and next periods, a calendar to pick the pivot day, and a double click on the range to come
 * back to today. The first day of the week is the user's when the navigator is made.
 */
export class QuorviaControladorFechas extends LitElement {
  static override properties = {
    vista: { state: true },
    fechaPivote: { state: true },
  };

  static override styles = css`
    :host {
      display: inline-flex;
      align-items: center;
      gap: 0.25rem;
      color: var(--kelo-text);
    }
    .periodo {
      display: flex;
      flex-direction: column;
      align-items: center;
      min-width: 9rem;
      padding: 0 0.25rem;
      line-height: 1.15;
      cursor: default;
      user-select: none;
    }
    .leyenda {
      font-size: 0.75rem;
      color: var(--kelo-textSecondary);
    }
    .rango {
      font-weight: 600;
      white-space: nowrap;
    }
    kelo-button.icon {
      padding: 0.25rem 0.5rem;
    }
    kelo-button svg {
      width: 1rem;
      height: 1rem;
    }
  `;

  /** The first day of the week, Sunday 0 to Saturday 6. */
  readonly primerDiaSemana = KeloFormat.getFirstDayOfWeek();
  fechaMinima: Date | undefined;
  fechaMaxima: Date | undefined;
  private vista: TipoVista = TipoVista.QUINCENA;
  private fechaPivote = KeloDate.today();
  private popup: KeloContextDatePicker | undefined;

  get tipoVista(): TipoVista {
    return this.vista;
  }

  /** A new view, even the same one, is told; a value that is not a view is refused. */
  set tipoVista(vista: TipoVista) {
    if (!esTipoVista(vista)) {
      console.warn(`TipoVista inválido: ${String(vista)}`);
      return;
    }
    this.vista = vista;
    this.avisar();
  }

  getFechaPivote(): Date {
    return this.fechaPivote;
  }

  /** Sets the pivot day (its time dropped) without telling anybody. */
  setFechaPivote(fecha: Date): void {
    this.fechaPivote = KeloDate.clearTime(fecha);
  }

  getPrimerDiaPeriodo(): Date {
    return this.periodo().desde;
  }

  getUltimoDiaPeriodo(): Date {
    return this.periodo().hasta;
  }

  avanzarPeriodo(): void {
    this.mover(pivoteMovido(this.vista, this.fechaPivote, this.primerDiaSemana, 1));
  }

  retrocederPeriodo(): void {
    this.mover(pivoteMovido(this.vista, this.fechaPivote, this.primerDiaSemana, -1));
  }

  volverAHoy(): void {
    this.fechaPivote = KeloDate.today();
    this.avisar();
  }

  private periodo(): Periodo {
    return periodoDe(this.vista, this.fechaPivote, this.primerDiaSemana);
  }

  /** A pivot outside the bounds leaves everything as it was. */
  private mover(pivote: Date): void {
    if (!dentroDeLimites(pivote, this.fechaMinima, this.fechaMaxima)) return;
    this.fechaPivote = pivote;
    this.avisar();
  }

  private avisar(): void {
    const { desde, hasta } = this.periodo();
    const detail: CambioPeriodo = {
      tipoVista: this.vista,
      fechaPivote: this.fechaPivote,
      fechaInicio: desde,
      fechaFin: hasta,
    };
    this.dispatchEvent(new CustomEvent('kelo-change', { detail, bubbles: true, composed: true }));
  }

  /** The calendar under the date button, the pivot selected; a day picked becomes the pivot. */
  private async alternarCalendario(boton: KeloButton): Promise<void> {
    if (this.popup?.isVisible()) {
      this.popup.close();
      return;
    }
    const dueno: KeloDatePopupOwner = Object.assign(boton, {
      min: this.fechaMinima ? KeloDate.toString(this.fechaMinima) : '',
      max: this.fechaMaxima ? KeloDate.toString(this.fechaMaxima) : '',
      getDate: () => this.fechaPivote,
    });
    const popup = new KeloContextDatePicker(dueno);
    popup.calendar.addEventListener('kelo-change', (evento) => {
      evento.stopPropagation();
      const elegida = popup.getSelectedDate();
      popup.close();
      if (elegida) this.mover(KeloDate.clearTime(elegida));
    });
    this.popup = popup;
    await popup.show();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.popup?.close();
  }

  protected override render() {
    return html`<kelo-button
        class="icon anterior"
        .tooltip=${translate('PREVIOUS')}
        @click=${() => this.retrocederPeriodo()}
        >${chevronLeft}</kelo-button
      >
      <div class="periodo" @dblclick=${() => this.volverAHoy()}>
        <span class="leyenda">${translate(LEYENDAS[this.vista])}</span>
        <span class="rango">${textoPeriodo(this.vista, this.periodo())}</span>
      </div>
      <kelo-button
        class="icon siguiente"
        .tooltip=${translate('SIGUIENTE')}
        @click=${() => this.avanzarPeriodo()}
        >${chevronRight}</kelo-button
      >
      <kelo-button
        class="fecha"
        .tooltip=${translate('SELECCIONE_UNA_FECHA')}
        @click=${(evento: Event) => void this.alternarCalendario(evento.currentTarget as KeloButton)}
        >${translate('FECHA')}</kelo-button
      >`;
  }
}

defineElement('quorvia-controlador_fechas', QuorviaControladorFechas);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-controlador_fechas': QuorviaControladorFechas;
  }
}
