import { html, LitElement } from 'lit';

/**
 * A page holding one panel (its first child): ready once that panel has rendered, and then it dispatches
 * "kelo-pageReady" (the page). The base of the wizard's and the book's pages.
 */
export abstract class KeloPanelPage extends LitElement {
  private ready = false;
  private resolveReady!: () => void;
  private readonly readyPromise = new Promise<void>((resolve) => (this.resolveReady = resolve));

  whenReady(): Promise<void> {
    return this.readyPromise;
  }

  isReady(): boolean {
    return this.ready;
  }

  /** The panel: the first slotted element. */
  getPagePanel(): Element | undefined {
    return this.firstElementChild ?? undefined;
  }

  /** Looks at the panel once it has rendered (what a kind of page expects of it). */
  protected checkPanel(_panel: Element): void {}

  protected override render() {
    return html`<slot></slot>`;
  }

  protected override async firstUpdated(): Promise<void> {
    const panel = this.getPagePanel();
    if (panel) {
      await (panel as Partial<LitElement>).updateComplete;
      this.checkPanel(panel);
    }
    this.ready = true;
    this.resolveReady();
    this.dispatchEvent(new CustomEvent('kelo-pageReady', { detail: this, bubbles: true, composed: true }));
  }
}
