import { css, html, LitElement, nothing } from 'lit';
import { defineElement } from '../element/defineElement';
import '../icon/KeloIcon';
import { KeloLogger } from '../logger/KeloLogger';
import { KeloSerialQueue } from '../util/KeloSerialQueue';
import { KeloBookPage } from './KeloBookPage';

/** The detail of "kelo-pageChange". */
export interface KeloBookPageChange {
  index: number;
  page: KeloBookPage | undefined;
  book: KeloBook;
}

const logger = new KeloLogger('components.desktop.container.KeloBook');

/**
 * Pages (`kelo-book_page` children) under a row of their headers; one is shown at a time. Changes of page
 * run one after the other, each once its page's panel has rendered; "kelo-pageChange" tells the new one.
 */
export class KeloBook extends LitElement {
  static override properties = {
    current: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      min-width: 0;
      min-height: 0;
    }
    .headers {
      display: flex;
      flex: none;
      gap: 0.125rem;
      overflow-x: auto;
      border-bottom: 1px solid var(--kelo-controlBorder);
    }
    .headers button {
      display: inline-flex;
      align-items: center;
      gap: 0.375rem;
      margin: 0 0 -1px;
      padding: 0.375rem 0.75rem;
      font: inherit;
      white-space: nowrap;
      color: var(--kelo-textSecondary);
      background: none;
      border: 1px solid transparent;
      border-radius: var(--kelo-controlBorderRadius, 0.375rem) var(--kelo-controlBorderRadius, 0.375rem) 0 0;
      cursor: pointer;
    }
    .headers button:hover {
      color: var(--kelo-text);
      background: var(--kelo-itemBackgroundHover);
    }
    .headers button[aria-selected='true'] {
      color: var(--kelo-text);
      background: var(--kelo-windowBackground1, var(--kelo-controlBackground));
      border-color: var(--kelo-controlBorder);
      border-bottom-color: var(--kelo-windowBackground1, var(--kelo-controlBackground));
      font-weight: 600;
    }
    .headers button:focus-visible {
      outline: 2px solid var(--kelo-selectedItemBorder);
      outline-offset: -2px;
    }
    .pages {
      display: flex;
      flex-direction: column;
      flex: 1;
      min-height: 0;
    }
  `;

  private pages: KeloBookPage[] = [];
  protected current = -1;
  private readonly queue = new KeloSerialQueue((error) => logger.error('The page could not be shown', error));

  getCurrentPage(): number {
    return this.current;
  }

  /** Shows the page at the index (held within the pages) once its panel has rendered. */
  setPage(index: number): Promise<void> {
    return this.queue.run(async () => {
      if (this.pages.length === 0) return;
      const target = Math.max(0, Math.min(Math.trunc(Number(index) || 0), this.pages.length - 1));
      await this.pages[target].whenReady();
      this.show(target);
    });
  }

  /** Shows the given page of the book. */
  setCurrentPage(page: KeloBookPage): Promise<void> {
    const index = this.pages.indexOf(page);
    return index < 0 ? Promise.resolve() : this.setPage(index);
  }

  addPage(page: KeloBookPage): void {
    this.append(page);
    this.syncPages();
  }

  /** Gathers the pages again: the current index stays when still valid, else the first page is shown. */
  syncPages(): void {
    const pages = [...this.children].filter((child): child is KeloBookPage => child instanceof KeloBookPage);
    void this.queue.run(async () => {
      this.pages = pages;
      pages.forEach((page, index) => (page.index = index));
      if (pages.length === 0) {
        this.show(-1);
        return;
      }
      const index = this.current >= 0 && this.current < pages.length ? this.current : 0;
      await pages[index].whenReady();
      this.show(index);
    });
  }

  protected override render() {
    return html`<div class="headers" role="tablist" part="headers">
        ${this.pages.map(
          (page, index) =>
            html`<button
              type="button"
              role="tab"
              aria-selected=${index === this.current ? 'true' : 'false'}
              @click=${() => void this.setPage(index)}
            >
              ${page.icon ? html`<kelo-icon .src=${page.icon}></kelo-icon>` : nothing}${page.name}
            </button>`,
        )}
      </div>
      <div class="pages"><slot @slotchange=${() => this.syncPages()}></slot></div>`;
  }

  /** Shows the page at the index (−1: none); "kelo-pageChange" when the index changed. */
  private show(index: number): void {
    const changed = index !== this.current;
    this.current = index;
    this.pages.forEach((page, position) => (page.selected = position === index));
    this.requestUpdate();
    if (!changed) return;
    const detail: KeloBookPageChange = { index, page: this.pages[index], book: this };
    this.dispatchEvent(new CustomEvent('kelo-pageChange', { detail, bubbles: true, composed: true }));
  }
}

defineElement('kelo-book', KeloBook);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-book': KeloBook;
  }
}
