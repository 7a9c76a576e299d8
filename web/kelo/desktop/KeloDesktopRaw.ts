import { css, html, LitElement } from 'lit';
import { KeloCurrentDesktop } from './KeloCurrentDesktop';
import { KeloDesktopCore } from './KeloDesktopCore';
import { defineElement } from '../element/defineElement';

/**
 * The bare desktop: no bars and no slot margins; the application places it so that it fills the page.
 * It is a singleton, created and made the current desktop by `get`.
 */
export class KeloDesktopRaw extends KeloDesktopCore(LitElement) {
  static override properties = {
    blocked: { type: Boolean, reflect: true },
  };

  // Overflowing window shadows are clipped, so snapped windows never make the page scroll.
  static override styles = css`
    :host {
      display: block;
      position: relative;
      overflow: hidden;
      width: 100%;
      height: 100%;
      background: var(--kelo-backgroundDesktop);
      color: var(--kelo-text);
      font-family: var(--kelo-font-family);
    }
    .slot {
      position: absolute;
      inset: 0;
      visibility: hidden;
      pointer-events: none;
    }
  `;

  private static instance: KeloDesktopRaw | undefined;

  static get(): KeloDesktopRaw {
    if (!KeloDesktopRaw.instance) {
      KeloDesktopRaw.instance = new KeloDesktopRaw();
      KeloCurrentDesktop.current = KeloDesktopRaw.instance;
    }
    return KeloDesktopRaw.instance;
  }

  protected override render() {
    return html`<div class="slot"></div>
      <slot></slot>
      <slot name="block"></slot>`;
  }
}

defineElement('kelo-desktop_raw', KeloDesktopRaw);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-desktop_raw': KeloDesktopRaw;
  }
}
