/**
 * The one source of "now" for rules that depend on the day or the hour, so that tests can set the time.
 * Everything that asks for today or now goes through here rather than calling `Date` directly.
 */
export class KeloClock {
  private static source: () => number = () => Date.now();

  /** Milliseconds since 1970 of the current instant. */
  static millis(): number {
    return KeloClock.source();
  }

  static now(): Date {
    return new Date(KeloClock.source());
  }

  /** Replaces the time source (a fixed instant or a function); nothing restores the real clock. */
  static set(source?: Date | number | (() => number)): void {
    if (source === undefined) KeloClock.source = () => Date.now();
    else if (typeof source === 'function') KeloClock.source = source;
    else {
      const fixed = source instanceof Date ? source.getTime() : source;
      KeloClock.source = () => fixed;
    }
  }
}
