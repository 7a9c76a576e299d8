import { css, html, LitElement, nothing } from 'lit';
import '../../kelo/dataview/KeloDataview';
import type { KeloDataview } from '../../kelo/dataview/KeloDataview';
import { defineElement } from '../../kelo/element/defineElement';
import type { TablaRespuestaIA } from '../entidades/MensajeStreamIA';
import { columnaDataview, medidasTabla } from './medidasTablaIA';

/** The scroll container of the conversation the element is in, across shadow roots. */
function conversacionDe(elemento: Element): HTMLElement | undefined {
  let nodo: Node | null = elemento;
  while (nodo) {
    if (nodo instanceof HTMLElement && nodo.classList.contains('conversacion')) return nodo;
    nodo = nodo.parentNode ?? (nodo instanceof ShadowRoot ? nodo.host : null);
  }
  return undefined;
}

/** A table of an answer: its heading and a read-only data view as large as its data, within the conversation. */
export class VarnokiaResponseTable extends LitElement {
  static override properties = { tabla: { attribute: false } };

  static override styles = css`
    :host {
      display: block;
      color: var(--kelo-text);
    }
    h4 {
      margin: 0 0 0.5rem;
      font-size: 1rem;
    }
    kelo-dataview {
      display: block;
      min-width: 4rem;
      min-height: 4rem;
    }
  `;

  tabla: TablaRespuestaIA | undefined;

  protected override render() {
    return html`${this.tabla?.titulo ? html`<h4>${this.tabla.titulo}</h4>` : nothing}
      <kelo-dataview></kelo-dataview>`;
  }

  protected override async updated(cambios: Map<string, unknown>): Promise<void> {
    if (!cambios.has('tabla')) return;
    const vista = this.renderRoot.querySelector<KeloDataview>('kelo-dataview');
    if (!vista || !this.tabla) return;
    vista.setColumns(this.tabla.columnas.filter((c) => c && typeof c === 'object').map(columnaDataview));
    vista.setData(this.tabla.filas.filter((f) => f && typeof f === 'object'));
    await vista.updateComplete;
    this.ajustar(vista);
  }

  /** The view's size after its data is shown: see `medidasTabla`. */
  private ajustar(vista: KeloDataview): void {
    const rem = Number.parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
    const cabeceras = vista.columns.map((c) => c.element?.getBoundingClientRect().width ?? 10 * rem);
    const conversacion = conversacionDe(this);
    const { ancho, alto } = medidasTabla({
      columnas: cabeceras,
      filas: vista.getData().length,
      disponible: this.parentElement?.clientWidth ?? this.clientWidth,
      alturaMaxima: 0.7 * (conversacion?.clientHeight ?? window.innerHeight),
      rem,
      barra: 12,
    });
    vista.style.width = `${ancho}px`;
    vista.style.height = `${alto}px`;
    vista.externalUpdateSize();
  }
}

defineElement('varnokia-response_table', VarnokiaResponseTable);

declare global {
  interface HTMLElementTagNameMap {
    'varnokia-response_table': VarnokiaResponseTable;
  }
}
