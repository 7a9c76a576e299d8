import { css, html, LitElement } from 'lit';
import { defineElement } from '../../kelo/element/defineElement';
import { QuorviaListaDesplegable, type EntradaDesplegable } from './QuorviaListaDesplegable';

/** Keys that open the list of a closed select. */
const ABREN = new Set([' ', 'Enter', 'F4']);

/**
 * Holds one native select (slotted) and shows its options in a list of the page's own (see
 * `QuorviaListaDesplegable`) instead of the engine's, so that the list follows the text size and the
 * theme. The select stays the control: its value, its "change" event and its keyboard without the list.
 */
export class QuorviaDesplegable extends LitElement {
  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
    }
    ::slotted(select) {
      appearance: none;
      -webkit-appearance: none;
      min-height: 2rem;
      padding: 0.25rem 2rem 0.25rem 0.5rem;
      font: inherit;
      color: var(--kelo-text, #111827);
      background-color: var(--kelo-controlBackground, #fff);
      /* the chevron, in the text colour of every theme */
      background-image:
        linear-gradient(45deg, transparent 50%, currentColor 50%),
        linear-gradient(135deg, currentColor 50%, transparent 50%);
      background-position:
        right 1.05em center,
        right 0.7em center;
      background-size: 0.35em 0.35em;
      background-repeat: no-repeat;
      border: 1px solid var(--kelo-controlBorder, #d5dbe4);
      border-radius: var(--kelo-controlBorderRadius, 0.375rem);
    }
    ::slotted(select:focus) {
      outline: none;
      border-color: var(--kelo-selectedItemBorder, #00b1ff);
      box-shadow: var(--kelo-controlShadowFocus, 0 0 0 3px rgba(0, 177, 255, 0.2));
    }
  `;

  private lista: QuorviaListaDesplegable | undefined;
  private select: HTMLSelectElement | undefined;

  private readonly alPulsar = (evento: MouseEvent) => {
    if (evento.button !== 0) return;
    evento.preventDefault();
    this.select?.focus();
    if (this.lista) this.cerrar();
    else this.abrir();
  };

  private readonly alTeclear = (evento: KeyboardEvent) => {
    if (!this.lista) {
      if (ABREN.has(evento.key) || (evento.altKey && evento.key === 'ArrowDown')) {
        evento.preventDefault();
        this.abrir();
      }
      return;
    }
    const lista = this.lista;
    const mover = (paso: number) => {
      evento.preventDefault();
      lista.resaltada = this.siguienteHabilitada(lista.resaltada, paso);
    };
    switch (evento.key) {
      case 'ArrowDown':
        return mover(1);
      case 'ArrowUp':
        return mover(-1);
      case 'Home':
        evento.preventDefault();
        lista.resaltada = this.siguienteHabilitada(-1, 1);
        return;
      case 'End':
        evento.preventDefault();
        lista.resaltada = this.siguienteHabilitada(lista.entradas.length, -1);
        return;
      case 'Enter':
      case ' ':
        evento.preventDefault();
        this.elegir(lista.resaltada);
        return;
      case 'Escape':
        evento.preventDefault();
        evento.stopPropagation();
        this.cerrar();
        return;
      case 'Tab':
        this.cerrar();
        return;
      default:
        return;
    }
  };

  /** A press anywhere but on the list or its select, or any scroll, closes the list. */
  private readonly alPulsarFuera = (evento: Event) => {
    const camino = evento.composedPath();
    if (this.lista && !camino.includes(this.lista) && !camino.includes(this)) this.cerrar();
  };

  private readonly alPerderFoco = () => this.cerrar();

  private readonly alDesplazar = (evento: Event) => {
    if (this.lista && !evento.composedPath().includes(this.lista)) this.cerrar();
  };

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.cerrar();
    this.soltar();
  }

  private tomar(): void {
    const select = this.querySelector('select') ?? undefined;
    if (select === this.select) return;
    this.soltar();
    this.select = select;
    select?.addEventListener('mousedown', this.alPulsar);
    select?.addEventListener('keydown', this.alTeclear);
    select?.addEventListener('blur', this.alPerderFoco);
  }

  private soltar(): void {
    this.select?.removeEventListener('mousedown', this.alPulsar);
    this.select?.removeEventListener('keydown', this.alTeclear);
    this.select?.removeEventListener('blur', this.alPerderFoco);
    this.select = undefined;
  }

  private entradas(): EntradaDesplegable[] {
    return [...(this.select?.options ?? [])].map((opcion) => ({
      valor: opcion.value,
      texto: opcion.text,
      deshabilitada: opcion.disabled,
    }));
  }

  private siguienteHabilitada(desde: number, paso: number): number {
    const entradas = this.lista?.entradas ?? [];
    for (let i = desde + paso; i >= 0 && i < entradas.length; i += paso) {
      if (!entradas[i].deshabilitada) return i;
    }
    return desde;
  }

  abrir(): void {
    const select = this.select;
    if (!select || select.disabled || this.lista) return;
    const lista = new QuorviaListaDesplegable();
    lista.entradas = this.entradas();
    lista.elegida = lista.resaltada = select.selectedIndex;
    lista.alElegir = (indice) => this.elegir(indice);
    document.body.append(lista);
    this.lista = lista;
    select.setAttribute('aria-expanded', 'true');
    document.addEventListener('pointerdown', this.alPulsarFuera, true);
    globalThis.addEventListener('scroll', this.alDesplazar, true);
    void lista.updateComplete.then(() => {
      if (this.lista === lista) lista.colocar(select.getBoundingClientRect(), getComputedStyle(select).font);
    });
  }

  cerrar(): void {
    if (!this.lista) return;
    this.lista.remove();
    this.lista = undefined;
    this.select?.setAttribute('aria-expanded', 'false');
    document.removeEventListener('pointerdown', this.alPulsarFuera, true);
    globalThis.removeEventListener('scroll', this.alDesplazar, true);
  }

  /** The entry becomes the select's value, told as the user's own choice is. */
  private elegir(indice: number): void {
    const select = this.select;
    const entrada = this.lista?.entradas[indice];
    this.cerrar();
    if (!select || !entrada || entrada.deshabilitada || indice === select.selectedIndex) return;
    select.selectedIndex = indice;
    select.dispatchEvent(new Event('input', { bubbles: true, composed: true }));
    select.dispatchEvent(new Event('change', { bubbles: true }));
  }

  protected override render() {
    return html`<slot @slotchange=${() => this.tomar()}></slot>`;
  }
}

defineElement('quorvia-desplegable', QuorviaDesplegable);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-desplegable': QuorviaDesplegable;
  }
}
