import { css, html, LitElement } from 'lit';
import { defineElement } from '../element/defineElement';
import { keloPopupDismiss } from '../element/keloPopupDismiss';
import '../list/KeloList';
import type { KeloList, KeloListKey } from '../list/KeloList';
import { keloBaseStyles } from '../theme/keloBaseStyles';
import { KeloCss } from '../util/KeloCss';
import { placeSelectDropDown } from './keloSelectPosition';

/**
 * The floating drop-down of one select: an embedded list on the page body, placed against the select.
 * One is open in the whole page at a time; it closes on a press outside it and its select, and on any
 * scroll of the window or of the select's document or shadow root. "kelo-close" tells that it was removed.
 */
export class KeloSelectContext extends LitElement {
  static override styles = [
    keloBaseStyles,
    css`
      :host {
        position: fixed;
        z-index: 9000;
        display: flex;
        flex-direction: column;
        box-sizing: border-box;
        padding: 0.25rem 0;
        font-family: var(--kelo-font-family);
        font-size: 1rem;
        color: var(--kelo-text);
        background: var(--kelo-selectDropdownBackground, var(--kelo-controlBackground));
        border: 1px solid var(--kelo-selectDropdownBorder, var(--kelo-controlBorder));
        border-radius: var(--kelo-controlBorderRadius, 0.375rem);
        box-shadow: var(--kelo-selectDropdownShadow, var(--kelo-floatingShadow));
      }
      kelo-list {
        flex: 1;
        min-height: 0;
      }
    `,
  ];

  private static opened: KeloSelectContext | undefined;

  /** The element the drop-down hangs from (the select). */
  readonly anchor: HTMLElement;
  private widest = 0;
  private stopListening: (() => void) | undefined;

  constructor(anchor: HTMLElement) {
    super();
    this.anchor = anchor;
  }

  /** Closes the open drop-down of the page, if any. */
  static removeContextMenu(): void {
    KeloSelectContext.opened?.close();
  }

  static get openedContext(): KeloSelectContext | undefined {
    return KeloSelectContext.opened;
  }

  getList(): KeloList {
    return this.renderRoot.querySelector('kelo-list')!;
  }

  isVisible(): boolean {
    return this.isConnected && KeloSelectContext.opened === this;
  }

  /**
   * Appends the drop-down to the page body (closing any other one), lets `fill` give its list the records
   * and places it once the list is drawn.
   */
  async show(fill?: (list: KeloList) => void): Promise<void> {
    if (KeloSelectContext.opened !== this) KeloSelectContext.opened?.close();
    KeloSelectContext.opened = this;
    this.widest = 0;
    if (!this.isConnected) document.body.append(this);
    await this.updateComplete;
    fill?.(this.getList());
    this.listen(true);
    await this.getList().updateComplete;
    this.updatePosition();
  }

  /** Removes the drop-down; "kelo-close" follows. */
  close(): void {
    if (KeloSelectContext.opened === this) KeloSelectContext.opened = undefined;
    this.listen(false);
    if (!this.isConnected) return;
    this.remove();
    this.dispatchEvent(new CustomEvent('kelo-close'));
  }

  /** Hands a key to the list without moving the focus. */
  sendKey(key: KeloListKey): boolean {
    return this.getList()?.handleKey(key) ?? false;
  }

  /** Places the drop-down against its select; it never narrows while open. */
  updatePosition(): void {
    const list = this.getList();
    if (!list || !this.isConnected) return;
    const style = getComputedStyle(this);
    const vertical =
      parseFloat(style.borderTopWidth) +
      parseFloat(style.borderBottomWidth) +
      parseFloat(style.paddingTop) +
      parseFloat(style.paddingBottom);
    const horizontal = parseFloat(style.borderLeftWidth) + parseFloat(style.borderRightWidth);
    const scrollBar = list.offsetWidth - list.clientWidth;
    this.widest = Math.max(this.widest, list.getContentWidth() + horizontal + scrollBar);
    const box = this.anchor.getBoundingClientRect();
    const place = placeSelectDropDown({
      select: { left: box.left, top: box.top, bottom: box.bottom, width: box.width },
      view: { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight },
      em: KeloCss.convertRemToPixels(1),
      contentWidth: this.widest,
      listHeight: list.scrollHeight,
      frame: vertical,
    });
    list.style.maxHeight = place.listMaxHeight === undefined ? '' : `${place.listMaxHeight}px`;
    Object.assign(this.style, { left: `${place.left}px`, top: `${place.top}px`, width: `${place.width}px` });
    this.toggleAttribute('above', place.above);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    if (KeloSelectContext.opened === this) KeloSelectContext.opened = undefined;
    this.listen(false);
  }

  protected override render() {
    return html`<kelo-list
      embedded
      @kelo-updated=${() => this.updatePosition()}
      @kelo-click=${(event: CustomEvent) => this.dispatchEvent(new CustomEvent('kelo-click', { detail: event.detail }))}
    ></kelo-list>`;
  }

  private listen(on: boolean): void {
    this.stopListening?.();
    this.stopListening = on ? keloPopupDismiss(this, this.anchor, () => this.close()) : undefined;
  }
}

defineElement('kelo-select_context', KeloSelectContext);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-select_context': KeloSelectContext;
  }
}
