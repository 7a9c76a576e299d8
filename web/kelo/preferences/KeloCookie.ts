import { KeloClock } from '../util/KeloClock';

const DAY_MS = 86_400_000;

/** Plain page cookies on the path "/". */
export class KeloCookie {
  /** The value of the first cookie with the name; a value that is not valid percent-encoding is given as stored. */
  static get(name: string): string | undefined {
    for (const entry of document.cookie.split(';')) {
      const separator = entry.indexOf('=');
      if (separator < 0 || entry.slice(0, separator).trim() !== name) continue;
      const value = entry.slice(separator + 1).trim();
      try {
        return decodeURIComponent(value);
      } catch {
        return value;
      }
    }
    return undefined;
  }

  /** Writes the cookie with the value URI-encoded, expiring `days` days from now. */
  static set(name: string, value: string, days: number): void {
    const expires = new Date(KeloClock.millis() + days * DAY_MS).toUTCString();
    document.cookie = `${name}=${encodeURIComponent(value)};expires=${expires};path=/`;
  }

  static delete(name: string): void {
    document.cookie = `${name}=;Max-Age=0;path=/`;
  }
}
