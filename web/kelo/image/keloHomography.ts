import type { KeloPoint } from './KeloImageTypes';

/** The eight coefficients of a projective map (the ninth is 1). */
export type KeloHomography = readonly number[];

/**
 * Solves a square linear system by Gaussian elimination with partial pivoting; nothing when it has no
 * single solution.
 */
export function solveLinearSystem(matrix: number[][], values: number[]): number[] | undefined {
  const n = values.length;
  const rows = matrix.map((row, i) => [...row, values[i]]);
  for (let column = 0; column < n; column++) {
    let pivot = column;
    for (let row = column + 1; row < n; row++) {
      if (Math.abs(rows[row][column]) > Math.abs(rows[pivot][column])) pivot = row;
    }
    if (Math.abs(rows[pivot][column]) < 1e-12) return undefined;
    [rows[column], rows[pivot]] = [rows[pivot], rows[column]];
    for (let row = column + 1; row < n; row++) {
      const factor = rows[row][column] / rows[column][column];
      for (let k = column; k <= n; k++) rows[row][k] -= factor * rows[column][k];
    }
  }
  const solution = new Array<number>(n).fill(0);
  for (let row = n - 1; row >= 0; row--) {
    let sum = rows[row][n];
    for (let k = row + 1; k < n; k++) sum -= rows[row][k] * solution[k];
    solution[row] = sum / rows[row][row];
  }
  return solution;
}

/** The projective map that takes each of the four points `from` to the point of `to` at the same place. */
export function solveHomography(
  from: readonly KeloPoint[],
  to: readonly KeloPoint[],
): KeloHomography | undefined {
  const matrix: number[][] = [];
  const values: number[] = [];
  for (let i = 0; i < 4; i++) {
    const { x, y } = from[i];
    const { x: u, y: v } = to[i];
    matrix.push([x, y, 1, 0, 0, 0, -x * u, -y * u]);
    values.push(u);
    matrix.push([0, 0, 0, x, y, 1, -x * v, -y * v]);
    values.push(v);
  }
  return solveLinearSystem(matrix, values);
}

/** The point through the map, or nothing where its projective denominator is 0. */
export function applyHomography(h: KeloHomography, x: number, y: number): KeloPoint | undefined {
  const denominator = h[6] * x + h[7] * y + 1;
  if (denominator === 0) return undefined;
  return { x: (h[0] * x + h[1] * y + h[2]) / denominator, y: (h[3] * x + h[4] * y + h[5]) / denominator };
}

const distance = (a: KeloPoint, b: KeloPoint) => Math.hypot(a.x - b.x, a.y - b.y);

/** The size of the straightened quadrilateral [top-left, top-right, bottom-right, bottom-left]. */
export function quadResultSize(corners: readonly KeloPoint[]): { width: number; height: number } {
  const [tl, tr, br, bl] = corners;
  return {
    width: Math.round(Math.max(distance(tr, tl), distance(br, bl))),
    height: Math.round(Math.max(distance(bl, tl), distance(br, tr))),
  };
}

/** RGBA pixels and their size, as image data holds them. */
export interface KeloPixels {
  data: Uint8ClampedArray;
  width: number;
  height: number;
}

/**
 * Straightens the quadrilateral of the source into a width × height image: every result pixel is mapped
 * into the source and sampled bilinearly from its four neighbours; where they fall outside the source the
 * pixel stays empty (transparent).
 */
export function warpPerspective(
  source: KeloPixels,
  corners: readonly KeloPoint[],
  width: number,
  height: number,
): Uint8ClampedArray<ArrayBuffer> {
  const result = new Uint8ClampedArray(width * height * 4);
  const map = solveHomography(
    [
      { x: 0, y: 0 },
      { x: width, y: 0 },
      { x: width, y: height },
      { x: 0, y: height },
    ],
    corners,
  );
  if (!map) return result;
  const { data, width: sw, height: sh } = source;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const point = applyHomography(map, x, y);
      if (!point) continue;
      const x0 = Math.floor(point.x);
      const y0 = Math.floor(point.y);
      if (x0 < 0 || y0 < 0 || x0 + 1 >= sw || y0 + 1 >= sh) continue;
      const fx = point.x - x0;
      const fy = point.y - y0;
      const a = (y0 * sw + x0) * 4;
      const b = a + 4;
      const c = a + sw * 4;
      const d = c + 4;
      const out = (y * width + x) * 4;
      for (let k = 0; k < 4; k++) {
        const top = data[a + k] * (1 - fx) + data[b + k] * fx;
        const bottom = data[c + k] * (1 - fx) + data[d + k] * fx;
        result[out + k] = top * (1 - fy) + bottom * fy;
      }
    }
  }
  return result;
}
