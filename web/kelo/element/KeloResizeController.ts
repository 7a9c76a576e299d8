import type { ReactiveController, ReactiveControllerHost } from 'lit';

/** Tells an element whenever its size (or that of the elements it adds) changes, while it is connected. */
export class KeloResizeController implements ReactiveController {
  private readonly observer: ResizeObserver;
  private readonly watched = new Set<Element>();

  constructor(
    private readonly host: ReactiveControllerHost & Element,
    onResize: () => void,
  ) {
    this.observer = new ResizeObserver(onResize);
    host.addController(this);
  }

  /** Watches another element too (an inner frame) for as long as the host is connected. */
  observe(element: Element): void {
    this.watched.add(element);
    this.observer.observe(element);
  }

  hostConnected(): void {
    this.observer.observe(this.host);
    for (const element of this.watched) this.observer.observe(element);
  }

  hostDisconnected(): void {
    this.observer.disconnect();
  }
}
