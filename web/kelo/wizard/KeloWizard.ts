import { css, html, LitElement } from 'lit';
import '../button/KeloButton';
import { translate } from '../i18n/KeloI18n';
import { KeloLogger } from '../logger/KeloLogger';
import { KeloMessageResult } from '../messagebox/KeloMessageTypes';
import { KeloSerialQueue } from '../util/KeloSerialQueue';
import { KeloWizardPage } from './KeloWizardPage';
import { defineElement } from '../element/defineElement';

/** The detail of "kelo-pageChange". */
export interface KeloWizardPageChange {
  wizard: KeloWizard;
  index: number;
  page: KeloWizardPage | undefined;
  canGoPrevious: boolean;
  canGoNext: boolean;
  canConfirm: boolean;
}

/** The detail of "kelo-finish". */
export interface KeloWizardFinish {
  wizard: KeloWizard;
  confirmed: boolean;
  result: KeloMessageResult;
}

const logger = new KeloLogger('components.desktop.wizard.KeloWizard');

/**
 * Pages shown one at a time, with dots on top and back, forward, Confirm and Cancel below. A page is
 * reached only when every page before it is complete; navigations run one after another.
 */
export class KeloWizard extends LitElement {
  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      gap: 0.5rem;
      min-height: 0;
    }
    header {
      display: flex;
      align-items: center;
      gap: 0.75rem;
    }
    .title {
      flex: 1;
      font-weight: 600;
      white-space: nowrap;
      overflow: hidden;
      text-overflow: ellipsis;
    }
    .dots {
      display: flex;
      gap: 0.375rem;
    }
    .dot {
      width: 0.75rem;
      height: 0.75rem;
      padding: 0;
      border-radius: 50%;
      border: 1px solid var(--kelo-controlBorder);
      background: var(--kelo-controlBackground);
      cursor: pointer;
    }
    .dot.selected {
      background: var(--kelo-selectedItemBorder);
      border-color: var(--kelo-selectedItemBorder);
    }
    .pages {
      flex: 1;
      min-height: 0;
      display: flex;
      flex-direction: column;
    }
    footer {
      display: flex;
      gap: 0.5rem;
      justify-content: flex-end;
    }
    [hidden] {
      visibility: hidden;
    }
  `;

  /** The page elements in document order. */
  pages: KeloWizardPage[] = [];
  /** The shown page. */
  selected: KeloWizardPage | undefined;
  result: KeloMessageResult | undefined;
  /** A failed navigation is logged and does not stop the next one. */
  private readonly queue = new KeloSerialQueue((error) => logger.error('Wizard navigation failed', error));

  get currentPage(): number {
    return this.selected ? this.pages.indexOf(this.selected) : -1;
  }

  get totalPages(): number {
    return this.pages.length;
  }

  get currentTitle(): string {
    return this.selected?.name ?? '';
  }

  addPage(page: KeloWizardPage): void {
    this.appendChild(page);
  }

  getPage(index: number): KeloWizardPage | undefined {
    return this.pages[index];
  }

  getCurrentPage(): KeloWizardPage | undefined {
    return this.selected;
  }

  getPageIndex(page: KeloWizardPage): number {
    return this.pages.indexOf(page);
  }

  /** Goes to the page, or to the first page before it that is not complete. */
  gotoPage(index: number): Promise<void> {
    return this.queue.run(async () => {
      if (this.pages.length === 0) return;
      const target = Math.max(0, Math.min(index, this.pages.length - 1));
      for (let before = 0; before < target; before++) {
        if (!(await this.pages[before].completedAsync())) {
          if (this.pages[before] !== this.selected) this.show(this.pages[before]);
          return;
        }
      }
      this.show(this.pages[target]);
    });
  }

  /** Shows the page without checking the pages before it. */
  setCurrentPage(index: number): Promise<void> {
    return this.queue.run(() => {
      const page = this.pages[Math.max(0, Math.min(index, this.pages.length - 1))];
      if (page) this.show(page);
    });
  }

  /** To the next page, only when the shown one is complete. */
  next(): Promise<void> {
    return this.queue.run(async () => {
      const page = this.selected;
      if (!page || !(await page.completedAsync())) return;
      this.show(this.pages[Math.min(this.currentPage + 1, this.pages.length - 1)]);
    });
  }

  previous(): Promise<void> {
    return this.queue.run(() => {
      if (this.selected) this.show(this.pages[Math.max(this.currentPage - 1, 0)]);
    });
  }

  /** Finishes with OK when the last page is shown and complete. */
  confirm(): Promise<void> {
    return this.queue.run(async () => {
      const page = this.selected;
      if (!page || this.currentPage !== this.pages.length - 1) return;
      if (await page.completedAsync()) this.finish(true, KeloMessageResult.OK);
    });
  }

  cancel(): void {
    this.finish(false, KeloMessageResult.CANCEL);
  }

  protected override render() {
    const index = this.currentPage;
    const last = this.pages.length - 1;
    return html`<header>
        <span class="title">${this.currentTitle}</span>
        <span class="dots">
          ${this.pages.map(
            (page, position) =>
              html`<button
                class="dot ${page === this.selected ? 'selected' : ''}"
                aria-label=${page.name}
                @click=${() => this.gotoPage(position)}
              ></button>`,
          )}
        </span>
      </header>
      <div class="pages"><slot @slotchange=${() => this.onPagesChanged()}></slot></div>
      <footer>
        <kelo-button
          class="back"
          ?hidden=${index <= 0}
          aria-label=${translate('BACK')}
          @click=${() => this.previous()}
          >‹</kelo-button
        >
        <kelo-button
          class="next"
          ?hidden=${index < 0 || index >= last}
          aria-label=${translate('NEXT')}
          @click=${() => this.next()}
          >›</kelo-button
        >
        <kelo-button class="confirm" ?disabled=${index < 0 || index !== last} @click=${() => this.confirm()}
          >${translate('CONFIRM')}</kelo-button
        >
        <kelo-button class="cancel" @click=${() => this.cancel()}>${translate('CANCEL')}</kelo-button>
      </footer>`;
  }

  /** Once every page is ready: the shown page stays when it is still there, else the first is shown. */
  private onPagesChanged(): void {
    const pages = [...this.children].filter(
      (child): child is KeloWizardPage => child instanceof KeloWizardPage,
    );
    void this.queue.run(async () => {
      await Promise.all(pages.map((page) => page.whenReady()));
      this.pages = pages;
      for (const page of pages) page.shown = false;
      const keep = this.selected && pages.includes(this.selected) ? this.selected : pages[0];
      if (!keep) {
        this.selected = undefined;
        this.requestUpdate();
        this.dispatchPageChange();
        return;
      }
      const changed = keep !== this.selected;
      this.selected = undefined;
      this.show(keep, changed);
    });
  }

  private show(page: KeloWizardPage, notify = page !== this.selected): void {
    if (this.selected && this.selected !== page) this.selected.shown = false;
    this.selected = page;
    page.shown = true;
    this.requestUpdate();
    if (notify) this.dispatchPageChange();
  }

  private dispatchPageChange(): void {
    const index = this.currentPage;
    const last = this.pages.length - 1;
    const detail: KeloWizardPageChange = {
      wizard: this,
      index,
      page: this.selected,
      canGoPrevious: index > 0,
      canGoNext: index >= 0 && index < last,
      canConfirm: index >= 0 && index === last,
    };
    this.dispatchEvent(new CustomEvent('kelo-pageChange', { detail, bubbles: true, composed: true }));
  }

  private finish(confirmed: boolean, result: KeloMessageResult): void {
    this.result = result;
    const detail: KeloWizardFinish = { wizard: this, confirmed, result };
    this.dispatchEvent(new CustomEvent('kelo-finish', { detail, bubbles: true, composed: true }));
  }
}

defineElement('kelo-wizard', KeloWizard);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-wizard': KeloWizard;
  }
}
