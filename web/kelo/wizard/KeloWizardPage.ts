import { css } from 'lit';
import { KeloPanelPage } from '../container/KeloPanelPage';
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
export class KeloWizardPage extends KeloPanelPage {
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

  override getPagePanel(): KeloIPagePanel | undefined {
    return super.getPagePanel();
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

  protected override checkPanel(panel: Element): void {
    const context = `Detecting 'pagePanel' on 'KeloWizardPage(${this.name})'`;
    KeloInterfaceTool.metProperty(panel, 'owner', 'iPagePanel', context);
    KeloInterfaceTool.metFunction(panel, 'completed', 'iPagePanel', context);
  }
}

defineElement('kelo-wizard_page', KeloWizardPage);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-wizard_page': KeloWizardPage;
  }
}
