import { KeloCss } from '../util/KeloCss';
import type { KeloWindow } from './KeloWindow';
import { KeloWindowState } from './KeloWindowTypes';
import { keloSnapArea, keloSnapZone, type KeloSnapZone } from './keloSnapZone';

interface Drag {
  startX: number;
  startY: number;
  startTop: number;
  startLeft: number;
  /** The desktop's box in the viewport. */
  originLeft: number;
  originTop: number;
  desktopHeight: number;
  parentWidth: number;
  parentHeight: number;
  slot: { top: number; left: number; bottom: number; right: number };
  lastMoveY: number;
  moved: boolean;
  zone: KeloSnapZone;
}

/** Moving a window by its title bar, with the snap zones and their suggestion frame. */
export class KeloWindowMove {
  private drag: Drag | undefined;
  private readonly onMove = (event: MouseEvent) => this.move(event);
  private readonly onUp = () => this.release();

  constructor(private readonly win: KeloWindow) {}

  start(event: MouseEvent): void {
    const desktop = this.win.desktop;
    desktop?.updateSlotMargins();
    const slot = desktop?.slotMargin ?? { top: 0, left: 0, bottom: 0, right: 0 };
    const container = this.win.containerBox();
    this.drag = {
      startX: event.clientX,
      startY: event.clientY,
      startTop: this.win.pixelBounds.top,
      startLeft: this.win.pixelBounds.left,
      originLeft: container.left,
      originTop: container.top,
      desktopHeight: container.height,
      parentWidth: container.width - slot.left - slot.right,
      parentHeight: container.height - slot.top - slot.bottom,
      slot,
      lastMoveY: event.clientY,
      moved: false,
      zone: undefined,
    };
    document.addEventListener('mousemove', this.onMove);
    document.addEventListener('mouseup', this.onUp);
  }

  /** Ends a move without applying a snap. */
  cancel(): void {
    this.stop();
  }

  private move(event: MouseEvent): void {
    const drag = this.drag;
    if (!drag) return;
    if (!drag.moved && this.win.state === KeloWindowState.MAXIMIZED) this.restoreUnder(event, drag);
    drag.moved = true;
    const width = this.win.pixelBounds.width;
    const horizontal = KeloCss.convertRemToPixels(6);
    const vertical = KeloCss.convertRemToPixels(1);
    const left = Math.min(
      Math.max(drag.startLeft + event.clientX - drag.startX, horizontal - width),
      drag.parentWidth - horizontal,
    );
    const top = Math.min(
      Math.max(drag.startTop + event.clientY - drag.startY, 0),
      drag.parentHeight - vertical,
    );
    if (top !== this.win.pixelBounds.top) drag.lastMoveY = event.clientY;
    this.win.setBounds(top, left);
    drag.zone = keloSnapZone({
      x: event.clientX - drag.originLeft,
      y: event.clientY - drag.originTop,
      parentWidth: drag.parentWidth,
      desktopHeight: drag.desktopHeight,
      slotTop: drag.slot.top,
      slotBottom: drag.slot.bottom,
      canMaximize: !this.win.disableMaximize,
      windowTop: top,
      lastMoveY: drag.lastMoveY - drag.originTop,
    });
    this.showSuggestion(drag);
  }

  /** A maximised window dragged by its title comes back to its restore size, at the top under the pointer. */
  private restoreUnder(event: MouseEvent, drag: Drag): void {
    this.win.restore();
    const width = this.win.pixelBounds.width;
    const pointerX = event.clientX - drag.originLeft;
    const left = Math.max(0, Math.min(pointerX - width / 2, drag.parentWidth - width));
    this.win.setBounds(0, left);
    Object.assign(drag, { startX: event.clientX, startY: event.clientY, startTop: 0, startLeft: left });
  }

  private showSuggestion(drag: Drag): void {
    const frame = this.win.snapFrame();
    if (!frame) return;
    if (!drag.zone) {
      frame.style.display = '';
      return;
    }
    const area = keloSnapArea(drag.zone, drag.parentWidth, drag.parentHeight);
    const border = KeloCss.convertRemToPixels(0.8);
    Object.assign(frame.style, {
      display: 'block',
      left: `${drag.originLeft + drag.slot.left + area.left}px`,
      top: `${drag.originTop + drag.slot.top + area.top}px`,
      width: `${area.width - border}px`,
      height: `${area.height - border}px`,
    });
  }

  private release(): void {
    const drag = this.drag;
    this.stop();
    if (!drag) return;
    const zone = drag.zone;
    if (zone?.kind === 'maximize') {
      this.win.maximize();
      return;
    }
    if (!zone) {
      this.win.updateRestoreBounds();
      return;
    }
    const area = keloSnapArea(zone, drag.parentWidth, drag.parentHeight);
    const gap = KeloCss.convertRemToPixels(0.1);
    this.win.restore();
    this.win.setBounds(area.top, area.left, area.width, area.height - gap);
    this.win.updateRestoreBounds();
    this.win.notifyResize();
  }

  private stop(): void {
    this.drag = undefined;
    document.removeEventListener('mousemove', this.onMove);
    document.removeEventListener('mouseup', this.onUp);
    const frame = this.win.snapFrame();
    if (frame) frame.style.display = '';
  }
}
