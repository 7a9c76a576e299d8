import { nothing, type ReactiveController, type ReactiveControllerHost } from 'lit';
import { AsyncDirective, directive, PartType, type ElementPart, type PartInfo } from 'lit/async-directive.js';
import { hasContent, KeloTooltipBox, type KeloTooltipContent } from './KeloTooltipBox';

const SHOW_DELAY_MS = 400;
const SHOWN_MS = 5000;

/** Shows a box's tooltip for an element while the pointer rests on it. */
class TooltipTrigger {
  private showTimer: ReturnType<typeof setTimeout> | undefined;
  private hideTimer: ReturnType<typeof setTimeout> | undefined;
  private x = 0;
  private y = 0;
  private attached = false;

  private readonly onEnter = (event: PointerEvent) => {
    this.remember(event);
    clearTimeout(this.showTimer);
    if (!hasContent(this.content())) return;
    this.showTimer = setTimeout(() => this.show(this.x, this.y), SHOW_DELAY_MS);
  };
  private readonly onMove = (event: PointerEvent) => {
    this.remember(event);
    if (this.box.isShownFor(this)) this.box.move(this.x, this.y);
  };
  private readonly onLeave = () => this.hide();

  constructor(
    readonly element: Element,
    private readonly box: KeloTooltipBox,
    private readonly content: () => KeloTooltipContent,
  ) {}

  attach(): void {
    if (this.attached) return;
    this.attached = true;
    this.element.addEventListener('pointerenter', this.onEnter as EventListener);
    this.element.addEventListener('pointermove', this.onMove as EventListener);
    this.element.addEventListener('pointerleave', this.onLeave);
    this.element.addEventListener('click', this.onLeave);
  }

  detach(): void {
    this.attached = false;
    this.element.removeEventListener('pointerenter', this.onEnter as EventListener);
    this.element.removeEventListener('pointermove', this.onMove as EventListener);
    this.element.removeEventListener('pointerleave', this.onLeave);
    this.element.removeEventListener('click', this.onLeave);
    this.hide();
  }

  /** Shows at once (at the point, or below the element's left edge) and hides after 5 seconds. */
  show(x?: number, y?: number): void {
    const content = this.content();
    if (!hasContent(content)) return;
    const anchor = this.element.getBoundingClientRect();
    this.box.show(content, x ?? anchor.left, y ?? anchor.bottom, this);
    clearTimeout(this.hideTimer);
    this.hideTimer = setTimeout(() => this.hide(), SHOWN_MS);
  }

  hide(): void {
    clearTimeout(this.showTimer);
    clearTimeout(this.hideTimer);
    this.box.hide(this);
  }

  private remember(event: PointerEvent): void {
    this.x = event.clientX;
    this.y = event.clientY;
  }
}

/** A tooltip controller of an element (one box per element). */
export class KeloTooltip implements ReactiveController {
  private content: KeloTooltipContent;
  private readonly trigger: TooltipTrigger;

  constructor(host: ReactiveControllerHost & Element, content?: KeloTooltipContent) {
    this.content = content;
    this.trigger = new TooltipTrigger(host, new KeloTooltipBox(), () => this.content);
    host.addController(this);
  }

  setTooltip(content: KeloTooltipContent): void {
    this.content = content;
    if (!hasContent(content)) this.trigger.hide();
  }

  show(x?: number, y?: number): void {
    this.trigger.show(x, y);
  }

  hide(): void {
    this.trigger.hide();
  }

  hostConnected(): void {
    this.trigger.attach();
  }

  hostDisconnected(): void {
    this.trigger.detach();
  }
}

/** One box shared by every tooltip attached with the template directive. */
const sharedBox = new KeloTooltipBox();

class KeloTooltipDirective extends AsyncDirective {
  private content: KeloTooltipContent;
  private trigger: TooltipTrigger | undefined;

  constructor(partInfo: PartInfo) {
    super(partInfo);
    if (partInfo.type !== PartType.ELEMENT) throw new Error('keloTooltip solo puede usarse en elementos');
  }

  render(_content: KeloTooltipContent) {
    return nothing;
  }

  override update(part: ElementPart, [content]: [KeloTooltipContent]) {
    this.content = content;
    if (this.trigger?.element !== part.element) {
      this.trigger?.detach();
      this.trigger = new TooltipTrigger(part.element, sharedBox, () => this.content);
    }
    if (this.isConnected) this.trigger.attach();
    if (!hasContent(content)) this.trigger.hide();
    return nothing;
  }

  protected override disconnected(): void {
    this.trigger?.detach();
  }

  protected override reconnected(): void {
    this.trigger?.attach();
  }
}

/** Attaches a tooltip to an element in a template: html`<span ${keloTooltip('Texto')}>…</span>`. */
export const keloTooltip = directive(KeloTooltipDirective);
