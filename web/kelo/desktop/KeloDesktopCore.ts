import type { LitElement } from 'lit';
import { KeloPendingEdits } from '../edits/KeloPendingEdits';
import type { KeloIconSource } from '../icon/KeloIcon';
import { KeloContextMenu } from '../menu/KeloContextMenu';
import { KeloMenuBar } from '../menu/KeloMenuBar';
import { KeloCss } from '../util/KeloCss';
import { KeloWindow } from '../window/KeloWindow';
import { KeloWindowPosition } from '../window/KeloWindowTypes';
import type { KeloSize } from './KeloSize';

/** The space a desktop keeps free around its windows (its bars), in pixels. */
export interface KeloSlotMargin {
  top: number;
  left: number;
  bottom: number;
  right: number;
}

/** The same margins as CSS lengths. */
export interface KeloSlotPadding {
  top: string;
  left: string;
  bottom: string;
  right: string;
}

const BLINK_MS = 340;
const BLOCK_SLOT = 'block';

// eslint-disable-next-line @typescript-eslint/no-explicit-any
type Constructor<T> = new (...args: any[]) => T;

/** What every desktop answers; the window system and the message boxes use only this. */
export interface KeloDesktop extends HTMLElement {
  openedWindows: KeloWindow[];
  slotMargin: KeloSlotMargin;
  defaulIcon: KeloIconSource;
  blocked: boolean;
  addWindow(window: KeloWindow): Promise<void>;
  activate(window: KeloWindow): void;
  activateWindow(window: KeloWindow, skipOwned?: boolean, depth?: number, blink?: boolean): void;
  activateTopmostWindow(blink?: boolean): void;
  getUniqueWindow(window: KeloWindow): KeloWindow;
  getActivedWindow(): KeloWindow | undefined;
  closeWindows(): Promise<void>;
  getWorkingAreaSize(): KeloSize;
  updateSlotMargins(): void;
}

/** Element scroll offsets inside a window, light and shadow trees. */
function rememberScrolls(root: Element): [Element, number, number][] {
  const scrolled: [Element, number, number][] = [];
  const pending: Element[] = [root];
  while (pending.length > 0) {
    const element = pending.pop()!;
    if (element.scrollTop !== 0 || element.scrollLeft !== 0)
      scrolled.push([element, element.scrollTop, element.scrollLeft]);
    pending.push(...element.children);
    if (element.shadowRoot) pending.push(...element.shadowRoot.children);
  }
  return scrolled;
}

function deepActiveElement(): HTMLElement | undefined {
  let active = document.activeElement;
  while (active?.shadowRoot?.activeElement) active = active.shadowRoot.activeElement;
  return active instanceof HTMLElement ? active : undefined;
}

/**
 * The core every desktop element shares: the open windows, activation with owner chains (an owned window
 * is modal for its owner and shakes when the owner is clicked), top-most windows, the cascade, the block
 * layer and the closing of windows. The element renders a default slot, a slot named "block" after it,
 * and an element of class "slot" whose box is the working area.
 */
export function KeloDesktopCore<T extends Constructor<LitElement>>(Base: T) {
  class DesktopCore extends Base implements KeloDesktop {
    openedWindows: KeloWindow[] = [];
    slotMargin: KeloSlotMargin = { top: 0, left: 0, bottom: 0, right: 0 };
    /** The slot margins of the concrete desktop. */
    slotPadding: KeloSlotPadding = { top: '0rem', left: '0rem', bottom: '0rem', right: '0rem' };
    /** The icon that panels and message boxes fall back to. */
    defaulIcon: KeloIconSource;
    blocked = false;

    private readonly cascadeStart = { x: 5, y: 5 };
    private readonly cascadePoint = { x: 5, y: 5 };
    private readonly blinkTimers = new Map<KeloWindow, ReturnType<typeof setTimeout>>();
    private readonly windowListeners = new Map<KeloWindow, [string, EventListener][]>();
    private withdrawPendingEdits: (() => void) | undefined;

    override connectedCallback(): void {
      super.connectedCallback();
      this.withdrawPendingEdits = KeloPendingEdits.registerContainers(() => this.openedWindows);
    }

    override disconnectedCallback(): void {
      super.disconnectedCallback();
      this.withdrawPendingEdits?.();
      this.withdrawPendingEdits = undefined;
    }

    protected override firstUpdated(changed: Map<PropertyKey, unknown>): void {
      super.firstUpdated(changed);
      this.updateSlotMargins();
      this.dispatchEvent(new CustomEvent('kelo-firstUpdated'));
    }

    updateSlotMargins(): void {
      const padding = this.slotPadding;
      this.slotMargin = {
        top: KeloCss.toPixel(padding.top),
        left: KeloCss.toPixel(padding.left),
        bottom: KeloCss.toPixel(padding.bottom),
        right: KeloCss.toPixel(padding.right),
      };
    }

    /** The working area in pixels: the slot's box, or the desktop's own when the slot has no size. */
    getWorkingAreaSize(): KeloSize {
      const slot = this.renderRoot?.querySelector('.slot');
      const box = slot?.getBoundingClientRect();
      const width = box && box.width > 0 ? box.width : this.clientWidth;
      const height = box && box.height > 0 ? box.height : this.clientHeight;
      return { width: `${width}px`, height: `${height}px` };
    }

    /** Resolves once the window is on the desktop, or once the open window of the same unique panel is active. */
    async addWindow(window: KeloWindow): Promise<void> {
      const unique = this.getUniqueWindow(window);
      if (unique !== window) {
        this.activate(unique);
        return;
      }
      window.desktop = this;
      this.listenTo(window);
      this.openedWindows.push(window);
      this.dispatchEvent(new CustomEvent('kelo-newWindow', { detail: window }));
      this.activate(window);
      if (window.startPosition === KeloWindowPosition.UNDEFINED) this.cascade(window);
      await window.updateComplete;
    }

    activate(window: KeloWindow): void {
      this.activateWindow(window);
    }

    /**
     * Brings the window to the front and makes it active. A window with an owned window cannot come to
     * the front: the owned one comes (and shakes, with blink on); an owned window brings its owner first.
     * Top-most windows are brought back above afterwards.
     */
    activateWindow(window: KeloWindow, skipOwned = false, depth = 0, blink = false): void {
      if (depth > this.openedWindows.length * 2) {
        console.warn('activateWindow: owner chain cycle detected, activation aborted');
        return;
      }
      if (blink && ((window.owner && depth > 0) || window.topMost)) this.blink(window);
      const inRightLayer = this.blocked === (window.slot === BLOCK_SLOT);
      if (this.topWindow() === window && inRightLayer) {
        if (!window.active) window.setActive(true);
        this.dispatchEvent(new CustomEvent('kelo-activateWindow', { detail: window }));
        return;
      }
      if (!skipOwned) {
        const owned = this.openedWindows.findLast(
          (candidate) => candidate !== window && candidate.owner === window,
        );
        if (owned) {
          this.activateWindow(owned, false, depth + 1, blink);
          return;
        }
      }
      const owner = window.owner;
      if (owner && owner !== window && this.openedWindows.includes(owner))
        this.activateWindow(owner, true, depth + 1, blink);
      this.bringToFront(window);
      this.dispatchEvent(new CustomEvent('kelo-activateWindow', { detail: window }));
      this.dispatchEvent(new CustomEvent('kelo-updateRoute'));
      KeloContextMenu.removeContextMenu();
      KeloMenuBar.resetMenuBar();
      if (!window.topMost && depth === 0) this.activateTopmostWindow(blink);
    }

    /** Brings every top-most window back to the front, in document order. */
    activateTopmostWindow(blink = false): void {
      for (const window of this.childWindows().filter((candidate) => candidate.topMost))
        this.activateWindow(window, false, 0, blink);
    }

    /** An open window holding a unique panel of the same type, else the given window. */
    getUniqueWindow(window: KeloWindow): KeloWindow {
      if (!window.isUnique()) return window;
      const type = window.getWindowType();
      return (
        this.openedWindows.find(
          (candidate) => candidate !== window && candidate.isUnique() && candidate.getWindowType() === type,
        ) ?? window
      );
    }

    /** The top-most child window that is active. */
    getActivedWindow(): KeloWindow | undefined {
      return this.childWindows().findLast((window) => window.active);
    }

    /**
     * Closes every open window, the deepest owned window of the first one first. A window whose panel
     * refuses stops the sequence there for good, and the promise stays pending.
     */
    closeWindows(): Promise<void> {
      return new Promise((resolve) => {
        let current: KeloWindow | undefined;
        const stop = () => {
          current?.removeEventListener('kelo-closingStopped', stop);
          this.removeEventListener('kelo-closedWindow', onClosed);
          this.removeEventListener('kelo-activateWindow', onActivated);
        };
        const next = () => {
          if (this.openedWindows.length === 0) {
            stop();
            resolve();
            return;
          }
          let target = this.openedWindows[0];
          for (let depth = 0; depth <= this.openedWindows.length; depth++) {
            const owned = this.openedWindows.find((candidate) => candidate.owner === target);
            if (!owned) break;
            target = owned;
          }
          current = target;
          target.addEventListener('kelo-closingStopped', stop);
          target.requestClose();
          if (target.isConnected && !target.isClosing()) stop();
        };
        const onClosed = (event: Event) => {
          if ((event as CustomEvent<KeloWindow>).detail !== current) return;
          current.removeEventListener('kelo-closingStopped', stop);
          next();
        };
        const onActivated = (event: Event) => {
          if ((event as CustomEvent<KeloWindow>).detail === current && !current.isClosing()) stop();
        };
        this.addEventListener('kelo-closedWindow', onClosed);
        this.addEventListener('kelo-activateWindow', onActivated);
        next();
      });
    }

    private childWindows(): KeloWindow[] {
      return [...this.children].filter((child): child is KeloWindow => child instanceof KeloWindow);
    }

    private topWindow(): KeloWindow | undefined {
      return this.childWindows().at(-1);
    }

    /**
     * Moves the window to the end of the desktop (into the block layer while blocked), keeping the scroll
     * offsets and the focus that moving an element loses.
     */
    private bringToFront(window: KeloWindow): void {
      const previous = this.topWindow();
      const scrolls = window.isConnected ? rememberScrolls(window) : [];
      const focused = window.matches(':focus-within') ? deepActiveElement() : undefined;
      if (this.blocked) window.slot = BLOCK_SLOT;
      else window.removeAttribute('slot');
      this.appendChild(window);
      for (const [element, top, left] of scrolls) {
        element.scrollTop = top;
        element.scrollLeft = left;
      }
      focused?.focus({ preventScroll: true });
      if (previous && previous !== window) previous.setActive(false);
      for (const other of this.openedWindows) if (other !== window && other.active) other.setActive(false);
      window.setActive(true);
    }

    /** The x grows by 1rem up to 20rem, then starts again at the start point, 1rem lower; y follows x. */
    private cascade(window: KeloWindow): void {
      const step = KeloCss.convertRemToPixels(1);
      this.cascadePoint.x += step;
      if (this.cascadePoint.x > KeloCss.convertRemToPixels(20)) {
        this.cascadePoint.x = this.cascadeStart.x;
        this.cascadeStart.y += step;
      }
      this.cascadePoint.y = this.cascadeStart.y + this.cascadePoint.x;
      window.setBounds(this.cascadePoint.y, this.cascadePoint.x);
      window.updateRestoreBounds();
    }

    /** Restarts the shake of the window; the class goes 340 ms later. */
    private blink(window: KeloWindow): void {
      clearTimeout(this.blinkTimers.get(window));
      window.classList.remove('modal');
      void window.offsetWidth;
      window.classList.add('modal');
      this.blinkTimers.set(
        window,
        setTimeout(() => {
          window.classList.remove('modal');
          this.blinkTimers.delete(window);
        }, BLINK_MS),
      );
    }

    private listenTo(window: KeloWindow): void {
      const activateInactive = () => {
        if (!window.active) this.activateWindow(window, false, 0, true);
      };
      const listeners: [string, EventListener][] = [
        ['focusin', activateInactive],
        ['mousedown', activateInactive],
        ['kelo-closeWindow', () => this.onWindowClosed(window)],
        [
          'kelo-changedWindow',
          () => {
            if (window.active) this.dispatchEvent(new CustomEvent('kelo-changedWindow', { detail: window }));
          },
        ],
      ];
      for (const [type, listener] of listeners) window.addEventListener(type, listener);
      this.windowListeners.set(window, listeners);
    }

    private onWindowClosed(window: KeloWindow): void {
      this.dispatchEvent(new CustomEvent('kelo-closeWindow', { detail: window }));
      for (const [type, listener] of this.windowListeners.get(window) ?? [])
        window.removeEventListener(type, listener);
      this.windowListeners.delete(window);
      clearTimeout(this.blinkTimers.get(window));
      this.blinkTimers.delete(window);
      this.openedWindows = this.openedWindows.filter((candidate) => candidate !== window);
      window.remove();
      this.topWindow()?.setActive(true);
      this.dispatchEvent(new CustomEvent('kelo-updateRoute'));
      this.dispatchEvent(new CustomEvent('kelo-closedWindow', { detail: window }));
    }
  }
  return DesktopCore;
}
