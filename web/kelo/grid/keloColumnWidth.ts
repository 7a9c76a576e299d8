/** A column's width: a flexible share of the free room ("2*" weighs 2) or a fixed CSS length. */
export type KeloColumnWidth = { flexible: true; weight: number } | { flexible: false; length: string };

const SHARE = /^\s*(\d*\.?\d*)\s*\*\s*$/;

/** Reads "n*" as a share of weight n ("*" alone weighs 1) and anything else as a CSS length. */
export function parseColumnWidth(width: string): KeloColumnWidth {
  const share = SHARE.exec(width);
  if (share) {
    const weight = share[1] === '' ? 1 : Number(share[1]);
    return { flexible: true, weight: Number.isFinite(weight) && weight > 0 ? weight : 1 };
  }
  return { flexible: false, length: width.trim() };
}

/** The grid track of a width: a share becomes `minmax(floor, n fr)`, a length stays fixed. */
export function columnTrack(width: KeloColumnWidth, floor = '0px'): string {
  return width.flexible ? `minmax(${floor}, ${width.weight}fr)` : width.length;
}
