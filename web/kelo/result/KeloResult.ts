import { css, LitElement } from 'lit';
import { defineElement } from '../element/defineElement';
import { keloResultIcon } from './keloResultIcon';
import { KeloCss } from '../util/KeloCss';
import { KeloPosition } from '../util/KeloPosition';
import { placeResult } from './keloResultPlace';

const SHOWN_MS = 500;
const FADE_MS = 1000;
const GAP_REM = 0.25;

/**
 * A badge that tells an outcome next to an element: a check when `ok`, a cross when not. It shows on the
 * page body above everything, at `position` against the element, then fades out and goes.
 */
export class KeloResult extends LitElement {
  static override properties = {
    ok: { type: Boolean, reflect: true },
    position: { type: String },
  };

  static override styles = css`
    :host {
      position: absolute;
      z-index: 10000;
      display: block;
      pointer-events: none;
      transition: opacity ${FADE_MS}ms ease;
    }
    :host([fading]) {
      opacity: 0;
    }
    svg {
      display: block;
      width: 100%;
      height: 100%;
    }
  `;

  ok = true;
  /** The element the badge is placed against. */
  element: Element | undefined;
  position = KeloPosition.CENTER;

  /** Shows a badge against the element (nothing without one); `size` is a CSS length, 1rem by default. */
  static show(
    ok: boolean,
    element: Element | null | undefined,
    position = KeloPosition.CENTER,
    size = '1rem',
  ): KeloResult | undefined {
    if (!element) return undefined;
    const badge = new KeloResult();
    Object.assign(badge, { ok, element, position });
    const pixels = KeloCss.toPixel(size);
    const box = element.getBoundingClientRect();
    const corner = placeResult(
      {
        left: box.left + window.scrollX,
        top: box.top + window.scrollY,
        width: box.width,
        height: box.height,
      },
      position,
      pixels,
      KeloCss.convertRemToPixels(GAP_REM),
    );
    Object.assign(badge.style, {
      left: `${corner.left}px`,
      top: `${corner.top}px`,
      width: `${pixels}px`,
      height: `${pixels}px`,
    });
    document.body.append(badge);
    setTimeout(() => badge.setAttribute('fading', ''), SHOWN_MS);
    setTimeout(() => badge.remove(), SHOWN_MS + FADE_MS);
    return badge;
  }

  static showNorth(ok: boolean, element: Element | null | undefined, size?: string) {
    return KeloResult.show(ok, element, KeloPosition.NORTH, size);
  }

  static showSouth(ok: boolean, element: Element | null | undefined, size?: string) {
    return KeloResult.show(ok, element, KeloPosition.SOUTH, size);
  }

  static showEast(ok: boolean, element: Element | null | undefined, size?: string) {
    return KeloResult.show(ok, element, KeloPosition.EAST, size);
  }

  static showWest(ok: boolean, element: Element | null | undefined, size?: string) {
    return KeloResult.show(ok, element, KeloPosition.WEST, size);
  }

  static showCenter(ok: boolean, element: Element | null | undefined, size?: string) {
    return KeloResult.show(ok, element, KeloPosition.CENTER, size);
  }

  static showInnerNorth(ok: boolean, element: Element | null | undefined, size?: string) {
    return KeloResult.show(ok, element, KeloPosition.INNER_NORTH, size);
  }

  static showInnerSouth(ok: boolean, element: Element | null | undefined, size?: string) {
    return KeloResult.show(ok, element, KeloPosition.INNER_SOUTH, size);
  }

  static showInnerEast(ok: boolean, element: Element | null | undefined, size?: string) {
    return KeloResult.show(ok, element, KeloPosition.INNER_EAST, size);
  }

  static showInnerWest(ok: boolean, element: Element | null | undefined, size?: string) {
    return KeloResult.show(ok, element, KeloPosition.INNER_WEST, size);
  }

  protected override render() {
    return keloResultIcon(this.ok);
  }
}

defineElement('kelo-result', KeloResult);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-result': KeloResult;
  }
}
