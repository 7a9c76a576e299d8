import { css, html, svg } from 'lit';
import { KeloButton } from '../../kelo/button/KeloButton';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { vistaSiguiente } from './periodos';
import { ORDEN_VISTAS, TipoVista } from './TipoVista';

/** The days a view's icon shows on its calendar leaf. */
const DIAS_VISTA: Record<TipoVista, string> = {
  DIA: '1',
  SEMANA: '7',
  DOS_SEMANAS: '14',
  QUINCENA: '15',
  MES: '31',
};

/** A calendar leaf with the view's number of days on it. */
function iconoVista(vista: TipoVista) {
  return svg`<svg viewBox="0 0 24 24" aria-hidden="true">
    <rect x="3" y="4.5" width="18" height="16.5" rx="2.5" fill="none" stroke="currentColor" stroke-width="1.8" />
    <path d="M3 9h18M8 2.5v4M16 2.5v4" stroke="currentColor" stroke-width="1.8" stroke-linecap="round" />
    <text x="12" y="18.6" text-anchor="middle" font-size="8.5" font-weight="700" fill="currentColor"
      font-family="sans-serif">${DIAS_VISTA[vista]}</text>
  </svg>`;
}

/**
 * The period-length button: each click moves to the next view it offers (day, week, two weeks,
 * fortnight, month, wrapping round) and tells it with "kelo-change" {tipoVista}; its icon shows the view.
 */
export class QuorviaBotonPeriodo extends KeloButton {
  static override properties = {
    ...KeloButton.properties,
    tipoVista: {},
    dia: { type: Boolean },
    semana: { type: Boolean },
    dosSemanas: { type: Boolean, attribute: 'dos-semanas' },
    quincena: { type: Boolean },
    mes: { type: Boolean },
  };

  static override styles = [
    KeloButton.styles,
    css`
      :host {
        padding: 0.25rem 0.5rem;
      }
      svg {
        width: 1.5rem;
        height: 1.5rem;
      }
    `,
  ];

  tipoVista: TipoVista = TipoVista.SEMANA;
  dia = false;
  semana = true;
  dosSemanas = true;
  quincena = true;
  mes = true;

  constructor() {
    super();
    this.addEventListener('click', () => this.siguienteVista());
  }

  /** The views offered now. */
  get vistasOfrecidas(): ReadonlySet<TipoVista> {
    const ofrecida: Record<TipoVista, boolean> = {
      DIA: this.dia,
      SEMANA: this.semana,
      DOS_SEMANAS: this.dosSemanas,
      QUINCENA: this.quincena,
      MES: this.mes,
    };
    return new Set(ORDEN_VISTAS.filter((vista) => ofrecida[vista]));
  }

  private siguienteVista(): void {
    if (this.disabled) return;
    const siguiente = vistaSiguiente(this.tipoVista, this.vistasOfrecidas);
    if (siguiente === this.tipoVista) return;
    this.tipoVista = siguiente;
    this.dispatchEvent(
      new CustomEvent('kelo-change', { detail: { tipoVista: siguiente }, bubbles: true, composed: true }),
    );
  }

  protected override render() {
    return html`<span class="vista" role="img" aria-label=${translate(this.tipoVista)}
      >${iconoVista(this.tipoVista)}</span
    >`;
  }
}

defineElement('quorvia-boton_periodo', QuorviaBotonPeriodo);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-boton_periodo': QuorviaBotonPeriodo;
  }
}
