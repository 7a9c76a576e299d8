import { html, LitElement, nothing, type PropertyDeclaration, type TemplateResult } from 'lit';
import type { KeloDesktop } from '../desktop/KeloDesktopCore';
import { isKeloGeneralPanel, type KeloIGeneralPanel } from '../desktop/KeloIGeneralPanel';
import type { KeloSize } from '../desktop/KeloSize';
import { translate } from '../i18n/KeloI18n';
import { KeloIcon } from '../icon/KeloIcon';
import { KeloContextMenu } from '../menu/KeloContextMenu';
import { KeloContextMenuItem } from '../menu/KeloContextMenuItem';
import { KeloContextMenuSeparator } from '../menu/KeloContextMenuSeparator';
import { KeloShortcut } from '../shortcut/KeloShortcut';
import type { KeloShortcutSource, KeloShortcutTarget } from '../shortcut/KeloShortcutDispatcher';
import { KeloShortcutHost } from '../shortcut/KeloShortcutHost';
import { KeloSpellcheck } from '../text/KeloSpellcheck';
import { keloTooltip } from '../tooltip/KeloTooltip';
import { KeloCss } from '../util/KeloCss';
import {
  check,
  close as closeGlyph,
  windowMaximize,
  windowMinimize,
  windowRestore,
} from '../icon/keloGlyphs';
import { keloIsAppleDevice } from './keloIsAppleDevice';
import { KeloWindowMove } from './KeloWindowMove';
import { KELO_WINDOW_GRIPS, KeloWindowResize, type KeloWindowGrip } from './KeloWindowResize';
import { keloWindowStyles } from './keloWindowStyles';
import { KeloWindowPosition, KeloWindowState, type KeloBounds } from './KeloWindowTypes';
import { defineElement } from '../element/defineElement';

export interface KeloWindowShortcut {
  shortcut: KeloShortcut;
  execute: () => unknown;
  ignoreInEditable: boolean;
}

/** The detail of "kelo-closingWindow" and "kelo-resize". */
export interface KeloWindowEventDetail {
  reference: KeloWindow;
  remove: boolean;
  bubbles: boolean;
}

const DEFAULT_PANEL_SIZE: KeloSize = { width: '4rem', height: '6rem' };
const DEFAULT_MIN_SIZE: KeloSize = { width: '4rem', height: '3rem' };
const MENU_CLICK_TOLERANCE = 4;

const spellcheckConverter = {
  fromAttribute: (value: string | null) => (value === null ? undefined : value !== 'false'),
  toAttribute: (value: boolean | undefined) => (value === undefined ? null : String(value)),
};

/**
 * An inner window of the desktop holding one panel: title bar with its controls and system menu, moving
 * with snap zones, eight resize grips, the states RESTORED, MAXIMIZED, MINIMIZED and SMASHED, and the
 * closing protocol ("kelo-closingWindow", then "kelo-closeWindow" unless a listener stops or delays it).
 */
export class KeloWindow extends LitElement implements KeloShortcutSource {
  static override properties = {
    windowTitle: { type: String, attribute: 'window-title', reflect: true },
    disableResize: { type: Boolean, attribute: 'disable-resize', reflect: true },
    disableMinimize: { type: Boolean, attribute: 'disable-minimize', reflect: true },
    disableMaximize: { type: Boolean, attribute: 'disable-maximize', reflect: true },
    closeOnBackdrop: { type: Boolean, attribute: 'close-on-backdrop', reflect: true },
    disableCloseOnEscape: { type: Boolean, attribute: 'disable-close-on-escape', reflect: true },
    state: { attribute: 'state', noAccessor: true },
    startPosition: { attribute: false },
    topMost: { type: Boolean, attribute: 'top-most', reflect: true },
    active: { type: Boolean, reflect: true },
    spellcheckEnabled: { attribute: 'kelo-spellcheck', reflect: true, converter: spellcheckConverter },
  };

  static override styles = keloWindowStyles;

  private static forcedMacControls: boolean | undefined;
  private static readonly connectedWindows = new Set<KeloWindow>();

  /** True or false forces macOS-style or Windows-style controls; unset follows the device. */
  static get forceMacWindowControls(): boolean | undefined {
    return KeloWindow.forcedMacControls;
  }

  static set forceMacWindowControls(value: boolean | undefined) {
    KeloWindow.forcedMacControls = value;
    for (const window of KeloWindow.connectedWindows) window.requestUpdate();
  }

  windowTitle = 'Title';
  owner: KeloWindow | undefined;
  /** What to centre on when there is no owner. */
  centerOn: HTMLElement | undefined;
  childPanel: KeloIGeneralPanel | undefined;
  disableResize = false;
  disableMinimize = false;
  disableMaximize = false;
  closeOnBackdrop = false;
  disableCloseOnEscape = false;
  startPosition = KeloWindowPosition.UNDEFINED;
  /** Stays above every other window. */
  topMost = false;
  desktop: KeloDesktop | undefined;
  /** The answer the window closes with (message boxes, dialogs). */
  result: unknown;
  active = true;
  closing = false;
  waitConfirmationToClose = false;
  pixelBounds: KeloBounds;
  boundsRestaurar: KeloBounds | undefined;
  minWidth = '';
  minHeight = '';
  maxWidth = '';
  maxHeight = '';
  spellcheckEnabled: boolean | undefined;
  shortcuts: KeloWindowShortcut[] = [];
  private readonly shortcutHost = new KeloShortcutHost(this, () => this.shortcuts.length > 0);

  private currentState = KeloWindowState.RESTORED;
  private titleIcon: KeloIcon | undefined;
  private listenedPanel: Element | undefined;
  private systemMenu: KeloContextMenu | undefined;
  private iconPress: { x: number; y: number; menuWasOpen: boolean } | undefined;
  private readonly mover = new KeloWindowMove(this);
  private readonly resizer = new KeloWindowResize(this);
  private readonly onPanelFirstUpdated = () => this.runFirstRender();

  constructor(owner?: KeloWindow) {
    super();
    this.owner = owner;
    this.pixelBounds = {
      top: 50,
      left: 100,
      width: KeloCss.convertRemToPixels(8),
      height: KeloCss.convertRemToPixels(12),
    };
    this.addEventListener('keydown', (event) => this.onKeyDown(event));
    this.addEventListener('mousedown', () => this.onPress());
  }

  get state(): KeloWindowState {
    return this.currentState;
  }

  /** On a connected window a new state carries out its operation. */
  set state(value: KeloWindowState) {
    if (value === this.currentState) return;
    if (!this.isConnected) {
      this.setStateValue(value);
      return;
    }
    if (value === KeloWindowState.SMASHED) this.smash();
    else if (value === KeloWindowState.MAXIMIZED) this.maximize();
    else if (value === KeloWindowState.MINIMIZED) this.minimize();
    else this.restore();
  }

  override connectedCallback(): void {
    super.connectedCallback();
    KeloWindow.connectedWindows.add(this);
    if (!this.hasAttribute('state')) this.setAttribute('state', this.currentState);
    if (!this.hasAttribute('tabindex')) this.tabIndex = -1;
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    KeloWindow.connectedWindows.delete(this);
    // Activation moves the window (out and back in at once): only a window that stays out ends its drag.
    queueMicrotask(() => {
      if (this.isConnected) return;
      this.mover.cancel();
      this.resizer.cancel();
    });
  }

  /** A plain re-render request (theme, text size) redraws the panel too. */
  override requestUpdate(name?: PropertyKey, oldValue?: unknown, options?: PropertyDeclaration): void {
    super.requestUpdate(name, oldValue, options);
    if (name === undefined) (this.childPanel as Partial<LitElement> | undefined)?.requestUpdate?.();
  }

  protected override updated(changed: Map<string, unknown>): void {
    if (changed.has('windowTitle') && changed.get('windowTitle') !== undefined)
      this.emit('kelo-titleChange', this);
  }

  /** The panel and the backdrop are settled before the first render, so it needs no second one. */
  protected override willUpdate(): void {
    if (this.hasUpdated) return;
    if (!this.desktop && this.parentElement === document.body) this.closeOnBackdrop = true;
    this.takePanel();
  }

  protected override firstUpdated(): void {
    this.runFirstRender();
  }

  /**
   * The first-render sequence: bounds, panel, sizes and start position. A panel whose size depends on its
   * own rendering dispatches "kelo-firstUpdated" to have it run again.
   */
  runFirstRender(): void {
    if (this.state === KeloWindowState.MAXIMIZED) this.applyMaximizedOffsets();
    else if (this.state !== KeloWindowState.SMASHED) this.writeBounds(true);
    if (this.childPanel) this.setDefaultSize();
    this.checkMinimumWindowSize();
    this.defaultPosition();
    this.updateRestoreBounds();
    if (this.active) this.takeFocus();
  }

  /** Takes the first child as `childPanel` when it answers the panel interface: limits, title, owner. */
  private takePanel(): boolean {
    const first = this.firstElementChild;
    if (!first || !isKeloGeneralPanel(first, 'KeloWindow')) return false;
    this.childPanel = first;
    this.readLimits();
    this.updateTitle();
    first.owner = this;
    if (this.listenedPanel !== first) {
      this.listenedPanel?.removeEventListener('kelo-firstUpdated', this.onPanelFirstUpdated);
      first.addEventListener('kelo-firstUpdated', this.onPanelFirstUpdated);
      this.listenedPanel = first;
    }
    return true;
  }

  // ---- bounds ----

  /**
   * Sets the position and, when both are given, the size. On a desktop a sized window is kept inside the
   * working area (cut to it when larger); otherwise only the top is kept at 0 or more.
   */
  setBounds(top: number, left: number, width?: number, height?: number): void {
    if (width === undefined || height === undefined) {
      this.pixelBounds = { ...this.pixelBounds, top: Math.max(0, top), left };
      this.writeBounds(false);
      return;
    }
    if (this.desktop) {
      const area = this.desktop.getWorkingAreaSize();
      const areaWidth = KeloCss.toPixel(area.width);
      const areaHeight = KeloCss.toPixel(area.height) - 3;
      top = Math.max(0, Math.min(top, areaHeight - height));
      left = Math.max(0, Math.min(left, areaWidth - width));
      if (top === 0 && height > areaHeight) height = areaHeight;
      if (left === 0 && width > areaWidth) width = areaWidth;
    } else {
      top = Math.max(0, top);
    }
    this.pixelBounds = { top, left, width, height };
    this.writeBounds(true);
  }

  setBoundsSize(width: number, height: number): void {
    this.setBounds(this.pixelBounds.top, this.pixelBounds.left, width, height);
  }

  /** The element's offset box. */
  getBounds(): KeloBounds {
    return { top: this.offsetTop, left: this.offsetLeft, width: this.offsetWidth, height: this.offsetHeight };
  }

  /** After the next render, takes the other window's bounds. */
  setSameWindowBound(other: KeloWindow): void {
    void this.updateComplete.then(() => {
      const { top, left, width, height } = other.pixelBounds;
      this.setBounds(top, left, width, height);
      this.updateRestoreBounds();
    });
  }

  /** The restore bounds follow the element's box while the window is RESTORED. */
  updateRestoreBounds(): void {
    if (this.state !== KeloWindowState.RESTORED || !this.isConnected || this.offsetWidth === 0) return;
    this.boundsRestaurar = this.getBounds();
  }

  /** The panel's default size (4rem by 6rem without one); an empty side keeps the current one. */
  setDefaultSize(): void {
    const size = this.childPanel?.getDefaultSize() ?? DEFAULT_PANEL_SIZE;
    const width = KeloCss.toPixel(size.width) || this.pixelBounds.width;
    const height = KeloCss.toPixel(size.height) || this.pixelBounds.height;
    this.setBoundsSize(width, height);
  }

  /** A window that cannot be resized gets its default size again; another grows to its minimum. */
  checkSize(): void {
    if (this.disableResize) {
      this.setDefaultSize();
      return;
    }
    const minWidth = KeloCss.toPixel(this.minWidth || DEFAULT_MIN_SIZE.width);
    const minHeight = KeloCss.toPixel(this.minHeight || DEFAULT_MIN_SIZE.height);
    const { width, height } = this.pixelBounds;
    if (width < minWidth || height < minHeight)
      this.setBoundsSize(Math.max(width, minWidth), Math.max(height, minHeight));
  }

  /** Re-reads the panel's limits and brings the current size inside them. */
  checkMinimumWindowSize(): void {
    this.readLimits();
    const clamp = (value: number, min: string, max: string) => {
      const low = KeloCss.toPixel(min);
      const high = KeloCss.toPixel(max);
      return Math.max(low, high > 0 ? Math.min(value, high) : value);
    };
    const width = clamp(this.pixelBounds.width, this.minWidth, this.maxWidth);
    const height = clamp(this.pixelBounds.height, this.minHeight, this.maxHeight);
    if (width !== this.pixelBounds.width || height !== this.pixelBounds.height)
      this.setBoundsSize(width, height);
  }

  /** Applies CENTER or CENTER_OWNER; the cascade already placed UNDEFINED. */
  defaultPosition(): void {
    if (this.startPosition === KeloWindowPosition.UNDEFINED || this.state !== KeloWindowState.RESTORED)
      return;
    if (this.startPosition === KeloWindowPosition.CENTER_OWNER) {
      const target = this.owner ?? this.centerOn;
      if (!target) return;
      if (target.isConnected) {
        this.centreOn(target.getBoundingClientRect());
        return;
      }
    }
    this.centreOnContainer();
  }

  /** The box the window is positioned in: the desktop, or the viewport for a window on the body. */
  containerBox(): { left: number; top: number; width: number; height: number } {
    if (this.desktop) {
      const box = this.desktop.getBoundingClientRect();
      return {
        left: box.left + this.desktop.clientLeft,
        top: box.top + this.desktop.clientTop,
        width: this.desktop.clientWidth,
        height: this.desktop.clientHeight,
      };
    }
    const root = document.documentElement;
    return {
      left: -window.scrollX,
      top: -window.scrollY,
      width: root.clientWidth,
      height: root.clientHeight,
    };
  }

  private centreOnContainer(): void {
    const container = this.containerBox();
    const slot = this.desktop?.slotMargin ?? { top: 0, left: 0, bottom: 0, right: 0 };
    const centreX = slot.left + (container.width - slot.left - slot.right) / 2;
    const centreY = slot.top + (container.height - slot.top - slot.bottom) / 2;
    this.centreAt(centreX, centreY);
  }

  private centreOn(box: DOMRect): void {
    const container = this.containerBox();
    this.centreAt(box.left - container.left + box.width / 2, box.top - container.top + box.height / 2);
  }

  private centreAt(x: number, y: number): void {
    const width = this.offsetWidth || this.pixelBounds.width;
    const height = this.offsetHeight || this.pixelBounds.height;
    this.setBounds(y - height / 2, x - width / 2, width, height);
  }

  private readLimits(): void {
    const panel = this.childPanel;
    if (!panel) return;
    const min = panel.getMinSize();
    const max = panel.getMaxSize();
    this.minWidth = min?.width ?? '';
    this.minHeight = min?.height ?? '';
    this.maxWidth = max?.width ?? '';
    this.maxHeight = max?.height ?? '';
  }

  private writeBounds(withSize: boolean): void {
    const { top, left, width, height } = this.pixelBounds;
    this.style.top = `${top}px`;
    this.style.left = `${left}px`;
    if (!withSize) return;
    this.style.width = `${width}px`;
    this.style.height = `${height}px`;
  }

  private applyMaximizedOffsets(): void {
    this.desktop?.updateSlotMargins();
    const slot = this.desktop?.slotMargin ?? { top: 0, left: 0, bottom: 0, right: 0 };
    Object.assign(this.style, {
      top: `${slot.top}px`,
      left: `${slot.left}px`,
      bottom: `${slot.bottom}px`,
      right: `${slot.right}px`,
      width: '',
      height: '',
    });
  }

  // ---- states ----

  getState(): KeloWindowState {
    return this.state;
  }

  minimize(): void {
    if (this.state === KeloWindowState.MINIMIZED) return;
    this.updateRestoreBounds();
    this.setStateValue(KeloWindowState.MINIMIZED);
    this.notifyStateChange();
  }

  maximize(): void {
    if (this.disableMaximize || this.state === KeloWindowState.MAXIMIZED) return;
    this.updateRestoreBounds();
    this.setStateValue(KeloWindowState.MAXIMIZED);
    this.applyMaximizedOffsets();
    this.notifyStateChange();
  }

  /** Fills the whole desktop without title bar (principal screens, the panel of a panel window). */
  smash(): void {
    if (this.disableMaximize || this.state === KeloWindowState.SMASHED) return;
    this.updateRestoreBounds();
    this.setStateValue(KeloWindowState.SMASHED);
    Object.assign(this.style, { top: '', left: '', bottom: '', right: '', width: '', height: '' });
    this.notifyStateChange();
  }

  /** Back to the restore bounds, else the panel's default size, else top 50, left 100, 8rem by 12rem. */
  restore(): void {
    if (this.boundsRestaurar) {
      this.restoreTo(this.boundsRestaurar);
      return;
    }
    this.leaveFilledState();
    if (this.childPanel) this.setDefaultSize();
    else this.setBounds(50, 100, KeloCss.convertRemToPixels(8), KeloCss.convertRemToPixels(12));
    this.notifyStateChange();
  }

  /** RESTORED at the given box. */
  restoreTo(bounds: KeloBounds): void {
    this.leaveFilledState();
    this.setBounds(bounds.top, bounds.left, bounds.width, bounds.height);
    this.notifyStateChange();
  }

  /** Shows or hides the resize grips. */
  enableResize(enabled: boolean): void {
    this.disableResize = !enabled;
  }

  private leaveFilledState(): void {
    this.setStateValue(KeloWindowState.RESTORED);
    this.style.bottom = '';
    this.style.right = '';
  }

  private setStateValue(value: KeloWindowState): void {
    const old = this.currentState;
    this.currentState = value;
    this.setAttribute('state', value);
    this.requestUpdate('state', old);
  }

  private notifyStateChange(): void {
    this.notifyResize();
    this.emit('kelo-stateChange', this);
  }

  /** "kelo-resize", after a resize, a state change or a snap. */
  notifyResize(): void {
    this.emit('kelo-resize', {
      reference: this,
      remove: true,
      bubbles: true,
    } satisfies KeloWindowEventDetail);
  }

  // ---- activation and focus ----

  setActive(active: boolean): void {
    this.active = active;
    if (active && this.isConnected) this.takeFocus();
  }

  getActive(): boolean {
    return this.active;
  }

  private takeFocus(): void {
    if (!this.matches(':focus-within')) this.focus({ preventScroll: true });
  }

  private onPress(): void {
    if (!this.active)
      this.dispatchEvent(new CustomEvent('kelo-activated', { detail: this, bubbles: true, composed: true }));
    this.takeFocus();
  }

  // ---- closing ----

  /**
   * Asks to close. While the panel is already asking whether to save (it called `waitToClose`), another
   * request is ignored, so the question is never shown twice.
   */
  requestClose(): void {
    if (this.closing && this.waitConfirmationToClose) return;
    this.closing = false;
    this.close();
  }

  /** Dispatches "kelo-closingWindow" once; closes unless a listener stopped closing or asked to wait. */
  close(): void {
    this.waitConfirmationToClose = false;
    if (!this.closing) {
      this.closing = true;
      this.emit('kelo-closingWindow', {
        reference: this,
        remove: true,
        bubbles: true,
      } satisfies KeloWindowEventDetail);
    }
    if (!this.closing || this.waitConfirmationToClose) return;
    this.emit('kelo-closeWindow', this);
    this.remove();
  }

  isClosing(): boolean {
    return this.closing;
  }

  /** Keeps the window open for now; the panel later calls `close` or `stopClosing`. */
  waitToClose(): void {
    this.waitConfirmationToClose = true;
  }

  /** The window stays open; "kelo-closingStopped" tells whoever waits for it to close. */
  stopClosing(): void {
    const wasClosing = this.closing;
    this.closing = false;
    this.waitConfirmationToClose = false;
    if (wasClosing) this.emit('kelo-closingStopped', this);
  }

  // ---- panel ----

  /** Takes the panel: its owner, its title, and appends it. */
  setPanel(panel: KeloIGeneralPanel): void {
    panel.owner = this;
    this.childPanel = panel;
    this.appendChild(panel);
    this.updateTitle();
  }

  /** Replaces the content; the title comes from the element when it is a panel. */
  addPanel(panel: HTMLElement): void {
    this.replaceChildren();
    if (isKeloGeneralPanel(panel, 'KeloWindow')) {
      this.setPanel(panel);
      return;
    }
    this.childPanel = undefined;
    this.appendChild(panel);
    this.windowTitle = '';
    this.titleIcon = undefined;
  }

  getPanel(): Element | null {
    return this.firstElementChild;
  }

  updateTitle(): void {
    const panel = this.childPanel;
    if (!panel) return;
    this.windowTitle = panel.getTitle();
    this.titleIcon = panel.getIcon();
    this.requestUpdate('titleIcon');
  }

  isUnique(): boolean {
    return (this.getPanel() as { isUnique?: unknown } | null)?.isUnique === true;
  }

  /** The panel's tag name in lower case; empty without a panel. */
  getWindowType(): string {
    return this.getPanel()?.localName ?? '';
  }

  getIcon(): KeloIcon {
    return this.childPanel?.getIcon() ?? new KeloIcon('ico_info');
  }

  // ---- shortcuts ----

  addShortcut(
    shortcut: string | KeloShortcut,
    execute: () => unknown,
    ignoreInEditable = false,
  ): KeloShortcut {
    const parsed = KeloShortcut.from(shortcut);
    if (parsed.isBrowserReserved)
      console.warn(
        `KeloWindow: the shortcut ${parsed.toLabel()} is reserved by the browser and may never reach the page`,
      );
    this.shortcuts.push({ shortcut: parsed, execute, ignoreInEditable });
    this.shortcutHost.refresh();
    return parsed;
  }

  removeShortcut(shortcut: KeloShortcut): void {
    this.shortcuts = this.shortcuts.filter((entry) => entry.shortcut !== shortcut);
  }

  /** Only while connected, active and shown, with the focus inside the window or on nothing. */
  canDispatchShortcuts(): boolean {
    if (!this.isConnected || !this.active || this.state === KeloWindowState.MINIMIZED) return false;
    const focused = document.activeElement;
    return !focused || focused === document.body || this.matches(':focus-within');
  }

  findShortcutTarget(event: KeyboardEvent): KeloShortcutTarget | undefined {
    const editable = KeloShortcut.isEditableTarget(event);
    const entry = this.shortcuts.find(
      (candidate) => candidate.shortcut.matches(event) && !(candidate.ignoreInEditable && editable),
    );
    return entry && { shortcut: entry.shortcut, execute: entry.execute };
  }

  private onKeyDown(event: KeyboardEvent): void {
    if (event.key !== 'Escape' || event.repeat || event.defaultPrevented || this.disableCloseOnEscape) return;
    if (this.state === KeloWindowState.MINIMIZED || this.state === KeloWindowState.SMASHED) return;
    event.preventDefault();
    this.requestClose();
  }

  // ---- title bar ----

  /** The snap suggestion frame of a drag. */
  snapFrame(): HTMLElement | null {
    return this.renderRoot?.querySelector<HTMLElement>('.snap') ?? null;
  }

  private onTitlePress(event: MouseEvent): void {
    if (event.button !== 0 || this.isOnControl(event)) return;
    this.mover.start(event);
  }

  private onTitleDoubleClick(event: MouseEvent): void {
    if (this.isOnControl(event)) return;
    if (this.state !== KeloWindowState.RESTORED) this.restore();
    else if (!this.disableMaximize) this.maximize();
    this.mover.cancel();
    this.resizer.cancel();
  }

  private onTitleContextMenu(event: MouseEvent): void {
    event.preventDefault();
    this.openSystemMenu((menu) => menu.showOnMouseEvent(event));
  }

  private onIconPress(event: MouseEvent): void {
    const open = KeloContextMenu.openedMenu;
    const dismissal = KeloContextMenu.lastDismissal;
    const menuWasOpen =
      (open !== undefined && open === this.systemMenu) ||
      (dismissal?.event === event && dismissal.menu === this.systemMenu);
    this.iconPress = { x: event.clientX, y: event.clientY, menuWasOpen };
  }

  private onIconClick(event: MouseEvent): void {
    const press = this.iconPress;
    this.iconPress = undefined;
    if (!press || press.menuWasOpen) return;
    if (Math.abs(event.clientX - press.x) > MENU_CLICK_TOLERANCE) return;
    if (Math.abs(event.clientY - press.y) > MENU_CLICK_TOLERANCE) return;
    const icon = event.currentTarget as HTMLElement;
    this.openSystemMenu((menu) => menu.showOnElement(icon));
  }

  private onIconDoubleClick(event: MouseEvent): void {
    event.stopPropagation();
    KeloContextMenu.removeContextMenu();
    this.requestClose();
  }

  private isOnControl(event: Event): boolean {
    return event
      .composedPath()
      .some((target) => target instanceof HTMLElement && target.classList.contains('control'));
  }

  private openSystemMenu(show: (menu: KeloContextMenu) => void): void {
    const state = this.state;
    const item = (key: string, action: () => void) =>
      new KeloContextMenuItem(translate(key), undefined, [], () => action());
    const items = [];
    if (!this.disableResize && !this.disableMaximize && state !== KeloWindowState.RESTORED)
      items.push(item('RESTORE', () => this.restore()));
    if (!this.disableResize && !this.disableMinimize && state !== KeloWindowState.MINIMIZED)
      items.push(item('MINIMIZE', () => this.minimize()));
    if (!this.disableResize && !this.disableMaximize && state !== KeloWindowState.MAXIMIZED)
      items.push(item('MAXIMIZE', () => this.maximize()));
    items.push(item('CLOSE', () => this.requestClose()));
    if (KeloSpellcheck.hasCheckableControls(this)) {
      const spellcheck = item('SPELL_CHECK', () => this.toggleSpellcheck());
      if (KeloSpellcheck.isEnabledFor(this)) spellcheck.icon = new KeloIcon(check);
      items.push(new KeloContextMenuSeparator(), spellcheck);
    }
    this.systemMenu = new KeloContextMenu(items);
    show(this.systemMenu);
  }

  private toggleSpellcheck(): void {
    this.spellcheckEnabled = !KeloSpellcheck.isEnabledFor(this);
    KeloSpellcheck.notifyChange();
    this.emit('kelo-spellcheckChange', this);
  }

  private onGripPress(event: MouseEvent, grip: KeloWindowGrip): void {
    if (event.button !== 0) return;
    event.preventDefault();
    this.resizer.start(event, grip);
  }

  private emit(type: string, detail: unknown): void {
    this.dispatchEvent(new CustomEvent(type, { detail }));
  }

  // ---- rendering ----

  private get macControls(): boolean {
    return KeloWindow.forcedMacControls ?? keloIsAppleDevice();
  }

  private renderControls(): TemplateResult {
    const state = this.state;
    const control = (name: string, key: string, glyph: TemplateResult, action: () => void) =>
      html`<button
        class="control ${name}"
        tabindex="-1"
        aria-label=${translate(key)}
        ${keloTooltip(translate(key))}
        @click=${action}
      >
        ${glyph}
      </button>`;
    const minimize =
      !this.disableMinimize && !this.disableResize && state !== KeloWindowState.MINIMIZED
        ? control('minimize', 'MINIMIZE_THE_WINDOW', windowMinimize, () => this.minimize())
        : nothing;
    const resizable = !this.disableResize && !this.disableMaximize;
    const restore =
      resizable && state !== KeloWindowState.RESTORED
        ? control('restore', 'RESTORE_THE_WINDOW', windowRestore, () => this.restore())
        : nothing;
    const maximize =
      resizable && state !== KeloWindowState.MAXIMIZED
        ? control('maximize', 'MAXIMIZE_THE_WINDOW', windowMaximize, () => this.maximize())
        : nothing;
    const close = control('close', 'CLOSE_THE_WINDOW', closeGlyph, () => this.requestClose());
    return this.macControls
      ? html`<span class="controls">${close}${minimize}${restore}${maximize}</span>`
      : html`<span class="controls">${minimize}${restore}${maximize}${close}</span>`;
  }

  protected override render() {
    const mac = this.macControls;
    const icon = mac
      ? nothing
      : html`<span
          class="title-icon"
          @mousedown=${this.onIconPress}
          @click=${this.onIconClick}
          @dblclick=${this.onIconDoubleClick}
          >${this.titleIcon ?? nothing}</span
        >`;
    return html`${this.closeOnBackdrop ? html`<div class="backdrop" @click=${() => this.requestClose()}></div>` : nothing}
      <div class="frame" part="frame">
        <div
          class="titlebar ${mac ? 'mac' : ''}"
          @mousedown=${this.onTitlePress}
          @dblclick=${this.onTitleDoubleClick}
          @contextmenu=${this.onTitleContextMenu}
        >
          ${mac ? this.renderControls() : icon}
          <span class="title">${this.windowTitle}</span>
          ${mac ? nothing : this.renderControls()}
        </div>
        <div class="content" part="content"><slot></slot></div>
        ${this.active ? nothing : html`<div class="cover"></div>`}
      </div>
      ${KELO_WINDOW_GRIPS.map(
        (grip) =>
          html`<div
            class="grip ${grip}"
            @mousedown=${(event: MouseEvent) => this.onGripPress(event, grip)}
          ></div>`,
      )}
      <div class="snap"></div>`;
  }
}

defineElement('kelo-window', KeloWindow);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-window': KeloWindow;
  }
}
