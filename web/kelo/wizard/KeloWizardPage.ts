import { css, html, LitElement } from 'lit';
import { KeloInterfaceTool } from '../desktop/KeloInterfaceTool';
import { defineElement } from '../element/defineElement';

/** The panel a wizard page holds: it tells whether its page is complete. */
export interface KeloIPagePanel extends Element {
  owner?: unknown;
  completed?(): boolean | Promise<boolean>;
}

/**
 * A page of a wizard, holding one page panel; ready once that panel has rendered, and then it dispatches
 * "kelo-pageReady". Hidden (no height, collapsed) unless the wizard shows it.
 */
export class KeloWizardPage extends LitElement {
  static override properties = {
    name: { type: String, reflect: true },
    shown: { type: Boolean, reflect: true },
  };

  static override styles = css`
    :host {
      display: block;
      height: 0;
      overflow: hidden;
      visibility: collapse;
    }
    :host([shown]) {
      flex: 1;
      min-height: 0;
      height: auto;
      overflow: auto;
      visibility: visible;
    }
  `;

  /** The page's title. */
  name = '';
  shown = false;
  private ready = false;
  private resolveReady!: () => void;
  private readonly readyPromise = new Promise<void>((resolve) => (this.resolveReady = resolve));

  whenReady(): Promise<void> {
    return this.readyPromise;
  }

  isReady(): boolean {
    return this.ready;
  }

  getPagePanel(): KeloIPagePanel | undefined {
    return this.firstElementChild ?? undefined;
  }

  /** A page without panel is not complete; a panel without `completed` is. */
  completed(): boolean | Promise<boolean> {
    const panel = this.getPagePanel();
    if (!panel) return false;
    return typeof panel.completed === 'function' ? panel.completed() : true;
  }

  async completedAsync(): Promise<boolean> {
    return (await this.completed()) === true;
  }

  protected override render() {
    return html`<slot></slot>`;
  }

  protected override async firstUpdated(): Promise<void> {
    const panel = this.getPagePanel();
    if (panel) {
      await (panel as Partial<LitElement>).updateComplete;
      const context = `Detecting 'pagePanel' on 'KeloWizardPage(${this.name})'`;
      KeloInterfaceTool.metProperty(panel, 'owner', 'iPagePanel', context);
      KeloInterfaceTool.metFunction(panel, 'completed', 'iPagePanel', context);
    }
    this.ready = true;
    this.resolveReady();
    this.dispatchEvent(new CustomEvent('kelo-pageReady', { detail: this, bubbles: true, composed: true }));
  }
}

defineElement('kelo-wizard_page', KeloWizardPage);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-wizard_page': KeloWizardPage;
  }
}
