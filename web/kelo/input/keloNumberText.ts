import { KeloNumber } from '../util/KeloNumber';

/**
 * Numbers as the number and time boxes read and write them. Values beyond the safe integer range are
 * held at its ends: past them a number can no longer be told from its neighbours, so what is shown and
 * saved would silently differ from what was typed.
 */
export const KELO_MAX_NUMBER = Number.MAX_SAFE_INTEGER;

/** A finite number held within ±`KELO_MAX_NUMBER`; anything else is the fallback. */
export function safeNumber(value: unknown, fallback: number): number {
  const number = typeof value === 'number' ? value : Number(value);
  if (!Number.isFinite(number)) return fallback;
  return Math.max(-KELO_MAX_NUMBER, Math.min(KELO_MAX_NUMBER, number));
}

/** Clamped to `max` and then to `min` (when set), then rounded to the step (1 when unset or 0). */
export function validateNumber(value: number, min?: number, max?: number, step?: number): number {
  let number = value;
  if (typeof max === 'number' && !Number.isNaN(max) && number > max) number = max;
  if (typeof min === 'number' && !Number.isNaN(min) && number < min) number = min;
  return KeloNumber.round(number, step || 1);
}

/** The number as the system writes it, never in exponent form, with the decimal separator. */
export function plainNumber(value: number, decimalsSeparator: string): string {
  let text = String(value);
  if (/e/i.test(text))
    text = value.toLocaleString('en-US', { useGrouping: false, maximumFractionDigits: 20 });
  return text.replace('.', decimalsSeparator);
}

/** What a number box keeps of typed text: digits, "-" only first, the decimal separator only once. */
export function cleanNumberText(text: string, decimalsSeparator: string): string {
  let clean = '';
  let decimals = false;
  for (const char of text) {
    if (char >= '0' && char <= '9') clean += char;
    else if (char === '-' && clean === '') clean += char;
    else if (char === decimalsSeparator && !decimals) {
      decimals = true;
      clean += char;
    }
  }
  return clean;
}

/**
 * A typed number: thousands separators dropped, the decimal separator read as the point, as a decimal
 * number when `decimal`, else as an integer; nothing readable gives `empty`.
 */
export function parseNumberText(
  text: string,
  decimal: boolean,
  thousandsSeparator: string,
  decimalsSeparator: string,
  empty: number,
): number {
  let plain = text.trim();
  if (thousandsSeparator) plain = plain.split(thousandsSeparator).join('');
  plain = plain.replace(decimalsSeparator, '.');
  const number = decimal ? parseFloat(plain) : parseInt(plain, 10);
  return safeNumber(number, empty);
}
