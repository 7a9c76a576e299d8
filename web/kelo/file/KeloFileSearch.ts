import type { KeloFileInfo } from './KeloFileInfo';

/** Texts shorter than this filter the current folder instead of searching. */
export const KELO_SEARCH_MIN_LENGTH = 2;
export const KELO_SEARCH_DELAY_MS = 500;

/**
 * The file panel's search as the user types: each text is searched once typing has paused, and only the
 * answer to the latest text is delivered; an older search that answers late, or fails, is dropped.
 */
export class KeloFileSearch {
  private timer: ReturnType<typeof setTimeout> | undefined;
  private latest = 0;

  constructor(
    private readonly search: (text: string) => Promise<KeloFileInfo[]>,
    private readonly deliver: (text: string, entries: KeloFileInfo[]) => void,
  ) {}

  /** A new text: a search after the pause when it is long enough; a shorter one only ends the pending one. */
  type(text: string): void {
    this.cancel();
    if (text.trim().length < KELO_SEARCH_MIN_LENGTH) return;
    const turn = this.latest;
    this.timer = setTimeout(() => void this.run(text, turn), KELO_SEARCH_DELAY_MS);
  }

  /** Drops the pending search and any answer still to come. */
  cancel(): void {
    clearTimeout(this.timer);
    this.timer = undefined;
    this.latest++;
  }

  private async run(text: string, turn: number): Promise<void> {
    let entries: KeloFileInfo[];
    try {
      entries = await this.search(text);
    } catch {
      entries = [];
    }
    if (turn === this.latest) this.deliver(text, entries);
  }
}
