import { css, html, LitElement, type PropertyValues } from 'lit';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import { KeloNumber } from '../../kelo/util/KeloNumber';
import type { KeloNumberOptions } from '../../kelo/util/KeloNumberOptions';
import { KeloString } from '../../kelo/util/KeloString';
import { Formato } from '../../server/preferencias/Formato';
import { defineElement } from '../../kelo/element/defineElement';

/**
 * A box for an amount of money in the user's locale: at rest it shows the amount with grouped thousands,
 * two fixed decimals and negatives in parentheses; focused it shows the plain number to edit. Enter or
 * leaving the box commits, and "kelo-change" {value} follows a commit that changed the amount.
 */
export class QuorviaInputMoneda extends LitElement {
  static override properties = {
    value: { type: Number },
    disabled: { type: Boolean, reflect: true },
    readOnly: { type: Boolean, attribute: 'readonly' },
    placeholder: {},
  };

  static override styles = css`
    :host {
      display: inline-block;
      min-width: 6rem;
    }
    input {
      box-sizing: border-box;
      width: 100%;
      min-height: 2rem;
      padding: 0.25rem 0.5rem;
      font: inherit;
      text-align: right;
      color: var(--kelo-text);
      background: var(--kelo-controlBackground);
      border: 1px solid var(--kelo-controlBorder);
      border-radius: var(--kelo-controlBorderRadius, 0.375rem);
    }
    input:read-only,
    input:disabled {
      background: var(--kelo-controlBackgroundReadonly);
    }
    input.negativo {
      color: var(--kelo-invalidValue, #dc2626);
    }
  `;

  value = 0;
  disabled = false;
  readOnly = false;
  placeholder = '';
  private opciones: KeloNumberOptions = Formato.getCurrencyOptions();
  private editando = false;

  /** Other options over the currency ones (a minimum, a maximum, another step). */
  setNumberOptions(opciones: KeloNumberOptions): void {
    this.opciones = Formato.getCurrencyOptions(opciones);
    this.value = this.validate(this.value);
    this.requestUpdate();
  }

  getInput(): HTMLInputElement | null {
    return this.renderRoot.querySelector('input');
  }

  /** Clamped to the maximum and then the minimum, and rounded to the step. */
  validate(valor: number): number {
    let v = Number.isFinite(valor) ? valor : 0;
    const { max, min, step } = this.opciones;
    if (max !== undefined && v > max) v = max;
    if (min !== undefined && v < min) v = min;
    return KeloNumber.round(v, step || 1);
  }

  formatToText(valor: number): string {
    return KeloString.formatNum(this.validate(valor), this.opciones);
  }

  /** A typed text as a number: thousands separators dropped, the locale's decimal separator read as the point. */
  parseNumber(texto: string): number {
    const { thousandsSeparator, decimalsSeparator } = KeloFormat.get();
    const limpio = texto
      .trim()
      .split(thousandsSeparator === decimalsSeparator ? '\u0000' : thousandsSeparator)
      .join('')
      .replace(decimalsSeparator, '.');
    if (limpio === '' || limpio === '-') return this.opciones.blanckValue ?? 0;
    const numero = Number.parseFloat(limpio);
    return Number.isFinite(numero) ? numero : (this.opciones.blanckValue ?? 0);
  }

  private textoEdicion(): string {
    if (this.value === this.opciones.blanckValue) return '';
    return String(this.validate(this.value)).replace('.', KeloFormat.get().decimalsSeparator);
  }

  /** Keeps digits, a leading "-" and one decimal separator. */
  private limpiar(caja: HTMLInputElement): void {
    const separador = KeloFormat.get().decimalsSeparator;
    let visto = false;
    let limpio = '';
    for (const [n, c] of [...caja.value].entries()) {
      if (/\d/.test(c) || (c === '-' && n === 0)) limpio += c;
      else if (c === separador && !visto) {
        visto = true;
        limpio += c;
      }
    }
    if (limpio !== caja.value) {
      caja.value = limpio;
      caja.setSelectionRange(limpio.length, limpio.length);
    }
  }

  private confirmar(caja: HTMLInputElement): void {
    const antes = this.value;
    this.value = this.validate(this.parseNumber(caja.value));
    if (this.value !== antes)
      this.dispatchEvent(new CustomEvent('kelo-change', { detail: { value: this.value } }));
  }

  private readonly alEnfocar = (evento: FocusEvent) => {
    if (this.readOnly || this.disabled) return;
    const caja = evento.target as HTMLInputElement;
    this.editando = true;
    caja.value = this.textoEdicion();
    caja.classList.remove('negativo');
    caja.select();
  };

  private readonly alSalir = (evento: FocusEvent) => {
    if (!this.editando) return;
    this.editando = false;
    const caja = evento.target as HTMLInputElement;
    this.confirmar(caja);
    this.pintar(caja);
  };

  private readonly alPulsar = (evento: KeyboardEvent) => {
    if (evento.key !== 'Enter' || !this.editando) return;
    const caja = evento.target as HTMLInputElement;
    this.confirmar(caja);
    caja.value = this.textoEdicion();
    caja.select();
  };

  /** The box at rest: the formatted amount. */
  private pintar(caja: HTMLInputElement): void {
    caja.value = this.formatToText(this.value);
    caja.classList.toggle('negativo', this.validate(this.value) < 0);
  }

  protected override updated(cambios: PropertyValues<this>): void {
    const caja = this.getInput();
    if (!caja || !cambios.has('value')) return;
    // A value set by code while editing replaces the typed text only when the number differs.
    if (this.editando) {
      if (this.parseNumber(caja.value) !== this.value) caja.value = this.textoEdicion();
    } else this.pintar(caja);
  }

  protected override render() {
    return html`<input
      type="text"
      inputmode="decimal"
      placeholder=${this.placeholder}
      ?disabled=${this.disabled}
      ?readonly=${this.readOnly}
      @focus=${this.alEnfocar}
      @blur=${this.alSalir}
      @keydown=${this.alPulsar}
      @input=${(evento: Event) => this.limpiar(evento.target as HTMLInputElement)}
    />`;
  }
}

defineElement('quorvia-input_moneda', QuorviaInputMoneda);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-input_moneda': QuorviaInputMoneda;
  }
}
