import { css, html, LitElement, nothing, type TemplateResult } from 'lit';
import { defineElement } from '../element/defineElement';

export type KeloStatusValue = string | number | TemplateResult | null | undefined;

/** "2*" → "2fr" (a flexible share); any other text is a CSS width. */
function column(width: string): string {
  const share = /^(\d*\.?\d*)\*$/.exec(width.trim());
  if (!share) return width;
  return `${share[1] === '' ? 1 : Number(share[1])}fr`;
}

/** A bar of cells of configured widths at the bottom of a panel. */
export class KeloStatusBar extends LitElement {
  static override styles = css`
    :host {
      display: grid;
      align-items: center;
      height: 1.5rem;
      background: var(--kelo-statusBarBackground);
      color: var(--kelo-statusBarText);
      font-size: 0.923rem;
    }
    .cell {
      min-width: 0;
      padding: 0 0.5rem;
      white-space: nowrap;
      overflow: hidden;
      text-overflow: ellipsis;
    }
    .cell + .cell {
      border-left: 1px solid var(--kelo-controlBorder);
    }
  `;

  private widths: string[] = [];
  private values: KeloStatusValue[] = [];

  /** One cell per width: a CSS width, or a number followed by "*" for a flexible share. */
  configure(widths: string[]): void {
    this.widths = [...widths];
    this.values = widths.map(() => undefined);
    this.requestUpdate();
  }

  getItem(index: number): HTMLElement | undefined {
    return this.renderRoot?.querySelectorAll<HTMLElement>('.cell')[index];
  }

  /** Nothing clears the cell; a number shows its decimal text; a text or template is shown as it is. */
  setValue(index: number, value: KeloStatusValue): void {
    if (index < 0 || index >= this.widths.length) return;
    this.values[index] = typeof value === 'number' ? value.toString() : value;
    this.requestUpdate();
  }

  setText(index: number, content: string | TemplateResult): void {
    this.setValue(index, content);
  }

  protected override willUpdate(): void {
    this.style.gridTemplateColumns = this.widths.map(column).join(' ');
  }

  protected override render() {
    return this.values.map((value) => html`<div class="cell">${value ?? nothing}</div>`);
  }
}

defineElement('kelo-status_bar', KeloStatusBar);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-status_bar': KeloStatusBar;
  }
}
