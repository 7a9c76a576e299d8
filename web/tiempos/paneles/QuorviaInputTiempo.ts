import { css, html, LitElement, type PropertyValues } from 'lit';
import { defineElement } from '../../kelo/element/defineElement';
import { leerEstadoPreferencias } from '../../server/preferencias/EstadoPreferencias';
import { Formato } from '../../server/preferencias/Formato';
import { formatoEscrito, FormatoTiempo } from '../entidades/FormatoTiempo';
import { textoTecleado } from './tecleoTiempo';

const LARGO_MAXIMO = 5;

/**
 * A box for minutes in the time sheets' format (its own, or the user's preference): hours with up to two
 * decimals, hours and minutes, or whole minutes. Only what the format can read is typed; Enter or leaving
 * the box commits, and "kelo-change" {value: minutes} follows a commit that changed the minutes.
 */
export class QuorviaInputTiempo extends LitElement {
  static override properties = {
    minutos: { type: Number },
    formato: {},
    disabled: { type: Boolean, reflect: true },
  };

  static override styles = css`
    :host {
      display: inline-block;
      min-width: 3.5rem;
    }
    input {
      box-sizing: border-box;
      width: 100%;
      min-height: 2rem;
      padding: 0.25rem;
      font: inherit;
      text-align: center;
      color: var(--kelo-text);
      background: var(--kelo-controlBackground);
      border: 1px solid var(--kelo-controlBorder);
      border-radius: var(--kelo-controlBorderRadius, 0.375rem);
    }
  `;

  minutos = 0;
  formato?: FormatoTiempo;
  disabled = false;

  getInput(): HTMLInputElement | null {
    return this.renderRoot.querySelector('input');
  }

  /** The format typed and shown: hours and minutes for an end time. */
  get formatoAplicado(): FormatoTiempo {
    return formatoEscrito(
      this.formato ?? leerEstadoPreferencias()?.tiempos.formato_tiempo ?? FormatoTiempo.HORAS,
    );
  }

  /** The minutes as shown: nothing for 0. */
  get textoMinutos(): string {
    return this.minutos ? Formato.partes(this.minutos, this.formatoAplicado) : '';
  }

  /** The box holds a text that is not yet the minutes it shows. */
  get tieneTextoSinConfirmar(): boolean {
    const caja = this.getInput();
    return !!caja && caja.value !== this.textoMinutos;
  }

  private readonly alTeclear = (evento: InputEvent) => {
    const caja = evento.target as HTMLInputElement;
    const tecleado = evento.inputType.startsWith('insert')
      ? (evento.data ?? evento.dataTransfer?.getData('text/plain') ?? '')
      : undefined;
    if (tecleado === undefined) return;
    const inicio = caja.selectionStart ?? caja.value.length;
    const fin = caja.selectionEnd ?? inicio;
    const resultado = textoTecleado(caja.value, inicio, fin, tecleado, this.formatoAplicado);
    if (resultado === caja.value.slice(0, inicio) + tecleado + caja.value.slice(fin)) return;
    evento.preventDefault();
    if (resultado === undefined || resultado.length > LARGO_MAXIMO) return;
    // a separator that the format writes otherwise goes in as the format's own
    caja.value = resultado;
    caja.setSelectionRange(inicio + tecleado.length, inicio + tecleado.length);
  };

  private confirmar(caja: HTMLInputElement): void {
    const antes = this.minutos;
    this.minutos = Formato.parsePartes(caja.value, this.formatoAplicado);
    caja.value = this.textoMinutos;
    if (this.minutos !== antes)
      this.dispatchEvent(
        new CustomEvent('kelo-change', { detail: { value: this.minutos }, bubbles: true, composed: true }),
      );
  }

  private readonly alPulsar = (evento: KeyboardEvent) => {
    if (evento.key === 'Enter') this.confirmar(evento.target as HTMLInputElement);
  };

  protected override updated(cambios: PropertyValues<this>): void {
    const caja = this.getInput();
    if (caja && (cambios.has('minutos') || cambios.has('formato'))) caja.value = this.textoMinutos;
  }

  protected override render() {
    return html`<input
      type="text"
      inputmode="decimal"
      maxlength=${LARGO_MAXIMO}
      ?disabled=${this.disabled}
      @focus=${(evento: FocusEvent) => (evento.target as HTMLInputElement).select()}
      @beforeinput=${this.alTeclear}
      @keydown=${this.alPulsar}
      @blur=${(evento: FocusEvent) => this.confirmar(evento.target as HTMLInputElement)}
    />`;
  }
}

defineElement('quorvia-input_tiempo', QuorviaInputTiempo);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-input_tiempo': QuorviaInputTiempo;
  }
}
