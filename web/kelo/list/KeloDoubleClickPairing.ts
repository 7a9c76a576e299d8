/** How long after the second click of a double click the browser's own double-click event is its twin. */
export const DBLCLICK_PAIR_MS = 500;

/**
 * Pairs the second click of a double click with the browser's double-click event that follows it, so that
 * one double click gives one double-click event: the control fires it on the click and drops the twin.
 */
export class KeloDoubleClickPairing {
  private pairedAt = -Infinity;

  /** After a click: whether it was the second one of a double click (the control fires its event now). */
  clicked(event: MouseEvent): boolean {
    if (event.detail !== 2) return false;
    this.pairedAt = performance.now();
    return true;
  }

  /** On the browser's double-click event: whether it needs an event of its own (no click paired it). */
  doubleClicked(): boolean {
    const paired = performance.now() - this.pairedAt <= DBLCLICK_PAIR_MS;
    this.pairedAt = -Infinity;
    return !paired;
  }
}
