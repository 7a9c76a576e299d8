import { html, LitElement, type CSSResultGroup, type TemplateResult } from 'lit';
import '../../../kelo/container/KeloExpander';
import type { ParFiltro } from '../../entidades/ParametrosInforme';
import { avisarCambio, estilosFiltro } from './estilosFiltro';

/**
 * A report filter in its expander: the subclass gives the header, the fields and its pairs; the
 * comparison with a stored filter is by those pairs.
 */
export abstract class AbsFiltroInforme extends LitElement {
  static override properties = {
    expanded: { type: Boolean, reflect: true },
  };

  static override styles: CSSResultGroup = estilosFiltro;

  expanded = true;

  protected abstract cabecera(): string;
  protected abstract campos(): TemplateResult;
  abstract getFiltro(): ParFiltro[];
  abstract setFiltro(pares: ParFiltro[]): void;

  existenCambios(pares: ParFiltro[]): boolean {
    return this.getFiltro().some((p) => (pares.find((q) => q.nombre === p.nombre)?.valor ?? '') !== p.valor);
  }

  /** Tells the screen of a change the user made. */
  protected cambio(): void {
    this.requestUpdate();
    avisarCambio(this);
  }

  protected override render() {
    return html`<kelo-expander
      header=${this.cabecera()}
      .expanded=${this.expanded}
      @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => {
        e.stopPropagation();
        this.expanded = e.detail.checked;
      }}
    >
      <div class="campos">${this.campos()}</div>
    </kelo-expander>`;
  }
}

/** The value of a pair by its name. */
export const valorPar = (pares: ParFiltro[], nombre: string) => pares.find((p) => p.nombre === nombre)?.valor;
