export type KeloRoundType = 'round' | 'floor' | 'ceil';

const SIZE_UNITS = ['KB', 'MB', 'GB', 'TB', 'PB'];

// Halves round away from zero so that a value and its negative show the same digits.
function roundHalfAway(value: number): number {
  return Math.sign(value) * Math.round(Math.abs(value)) + 0;
}

function shift(value: number, exponent: number): number {
  const [mantissa, ownExponent] = String(value).split('e');
  return Number(`${mantissa}e${Number(ownExponent ?? 0) + exponent}`);
}

export class KeloNumber {
  /**
   * The multiple of `step` nearest to the value. The quotient is read at 15 significant digits first,
   * so binary noise such as 1.005 / 0.01 = 100.49999999999999 does not move the result down.
   */
  static round(value: number, step = 1): number {
    if (!Number.isFinite(value) || !(step > 0)) return value;
    // An exact multiple stays as it is: reading it at 15 digits would change integers of 16.
    if (Number.isInteger(value / step)) return value + 0;
    const quotient = Number((value / step).toPrecision(15));
    const rounded = roundHalfAway(quotient) * step;
    return Number(rounded.toFixed(Math.min(100, KeloNumber.countDecimalPlaces(step)))) + 0;
  }

  /** Rounds to a multiple of 10^exponent by moving the decimal point in the text form (no float noise). */
  static decimalAdjust(type: KeloRoundType, value: number, exponent = 0): number {
    if (!Number.isFinite(value)) return value;
    const adjust = type === 'round' ? roundHalfAway : Math[type];
    if (!exponent) return adjust(value) + 0;
    return shift(adjust(shift(value, -exponent)), exponent) + 0;
  }

  static floor(value: number, exponent = 0): number {
    return KeloNumber.decimalAdjust('floor', value, exponent);
  }

  static ceil(value: number, exponent = 0): number {
    return KeloNumber.decimalAdjust('ceil', value, exponent);
  }

  /** Decimals of the number as JavaScript writes it, exponent notation included (1e-7 has 7). */
  static countDecimalPlaces(value: number): number {
    if (!Number.isFinite(value)) return 0;
    const match = /(?:\.(\d+))?(?:e([+-]?\d+))?$/.exec(String(value));
    const fraction = match?.[1]?.length ?? 0;
    const exponent = Number(match?.[2] ?? 0);
    return Math.max(0, fraction - exponent);
  }

  /** A byte count in KB and up, two decimals with a point: 500 gives "0.49 KB". */
  static sizeToString(bytes: number): string {
    if (!(bytes > 0)) return '0 KB';
    let size = bytes / 1024;
    let unit = 0;
    while (size > 1024 && unit < SIZE_UNITS.length - 1) {
      size /= 1024;
      unit++;
    }
    return `${size.toFixed(2)} ${SIZE_UNITS[unit]}`;
  }
}
