/** How long a hidden window, which draws no frame, is given before the work goes on all the same. */
const SIN_FRAMES_MS = 250;

/**
 * Resolves once what is rendered now has been painted (after the frame that follows it), so that work
 * the first paint does not need stays out of it. A hidden window draws no frame: it resolves a moment
 * later all the same.
 */
export const trasPintar = (): Promise<void> =>
  new Promise<void>((pintado) => {
    requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(pintado)));
    setTimeout(pintado, SIN_FRAMES_MS);
  });
