import { KeloNumber } from '../util/KeloNumber';

/** The slider's range; `step` 0 or missing counts as 1. */
export interface KeloSliderRange {
  min: number;
  max: number;
  step: number;
}

const stepOf = (range: KeloSliderRange) => (range.step > 0 ? range.step : 1);

/** A value within the range: a missing or non-numeric value is `min`; any other is clamped. */
export function sliderValue(value: unknown, range: KeloSliderRange): number {
  const number =
    typeof value === 'number' ? value : typeof value === 'string' && value.trim() ? Number(value) : NaN;
  if (!Number.isFinite(number)) return range.min;
  return Math.max(range.min, Math.min(range.max, number));
}

/**
 * Rounded to the step: the remainder of the value divided by the step is cut, and one step is added when
 * it exceeds half a step. The remainder is a floored modulo, so negative values round like positive ones.
 */
export function roundToStep(value: number, step: number): number {
  const size = step > 0 ? step : 1;
  const remainder = value - size * Math.floor(value / size);
  const rounded = value - remainder + (remainder > size / 2 ? size : 0);
  return KeloNumber.round(rounded, size);
}

/** The handle's offset from the start of the bar (pixels) for a value. */
export function handleOffset(value: number, range: KeloSliderRange, length: number, handle: number): number {
  const span = range.max - range.min;
  if (span <= 0) return 0;
  return ((sliderValue(value, range) - range.min) * Math.max(0, length - handle)) / span;
}

/** The value at a handle offset: the offset clamped to the bar, turned into a value, rounded and clamped. */
export function valueAtOffset(
  offset: number,
  range: KeloSliderRange,
  length: number,
  handle: number,
): number {
  const travel = Math.max(0, length - handle);
  if (travel === 0) return range.min;
  const position = Math.max(0, Math.min(offset, travel));
  const raw = (position * (range.max - range.min)) / travel + range.min;
  return sliderValue(roundToStep(raw, stepOf(range)), range);
}
