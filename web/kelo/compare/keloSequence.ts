/**
 * The indexes of a longest strictly increasing subsequence of the values (patience method: the smallest
 * tail of each length found by binary search, with links to predecessors, rebuilt from the last tail).
 */
export function longestIncreasing(values: readonly number[]): number[] {
  const tails: number[] = [];
  const previous = new Int32Array(values.length).fill(-1);
  for (let i = 0; i < values.length; i++) {
    let low = 0;
    let high = tails.length;
    while (low < high) {
      const middle = (low + high) >>> 1;
      if (values[tails[middle]] < values[i]) low = middle + 1;
      else high = middle;
    }
    if (low > 0) previous[i] = tails[low - 1];
    tails[low] = i;
  }
  const result = new Array<number>(tails.length);
  for (let i = tails.length - 1, at = tails[tails.length - 1]; i >= 0; i--, at = previous[at]) result[i] = at;
  return result;
}

/** The matched index pairs of a shortest edit between a and b (Myers), or none beyond `limit` edits. */
function myers<V>(a: readonly V[], b: readonly V[], limit: number): [number, number][] | undefined {
  const n = a.length;
  const m = b.length;
  const max = Math.min(n + m, limit);
  const offset = max + 1;
  const v = new Int32Array(2 * max + 3);
  const frontiers: Int32Array[] = [];
  for (let d = 0; d <= max; d++) {
    frontiers.push(v.slice());
    for (let k = -d; k <= d; k += 2) {
      let x =
        k === -d || (k !== d && v[offset + k - 1] < v[offset + k + 1])
          ? v[offset + k + 1]
          : v[offset + k - 1] + 1;
      let y = x - k;
      while (x < n && y < m && a[x] === b[y]) {
        x++;
        y++;
      }
      v[offset + k] = x;
      if (x >= n && y >= m) return backtrack(frontiers, offset, n, m);
    }
  }
  return undefined;
}

function backtrack(frontiers: Int32Array[], offset: number, n: number, m: number): [number, number][] {
  const matches: [number, number][] = [];
  let x = n;
  let y = m;
  for (let d = frontiers.length - 1; d >= 0; d--) {
    const v = frontiers[d];
    const k = x - y;
    const previousK = k === -d || (k !== d && v[offset + k - 1] < v[offset + k + 1]) ? k + 1 : k - 1;
    const previousX = v[offset + previousK];
    const previousY = previousX - previousK;
    while (x > previousX && y > previousY) matches.push([--x, --y]);
    if (d > 0) [x, y] = [previousX, previousY];
  }
  return matches.reverse();
}

/**
 * The index pairs of a common subsequence of a and b: the common prefix and suffix, and in between a
 * shortest edit searched up to `limit` edits (nothing in between counts as common beyond it).
 */
export function commonSequence<V>(a: readonly V[], b: readonly V[], limit = 1000): [number, number][] {
  let start = 0;
  while (start < a.length && start < b.length && a[start] === b[start]) start++;
  let endA = a.length;
  let endB = b.length;
  while (endA > start && endB > start && a[endA - 1] === b[endB - 1]) {
    endA--;
    endB--;
  }
  const pairs: [number, number][] = [];
  for (let i = 0; i < start; i++) pairs.push([i, i]);
  const middle = myers(a.slice(start, endA), b.slice(start, endB), limit) ?? [];
  for (const [i, j] of middle) pairs.push([start + i, start + j]);
  for (let i = endA, j = endB; i < a.length; i++, j++) pairs.push([i, j]);
  return pairs;
}

export interface KeloToken {
  text: string;
  from: number;
  to: number;
}

/** Runs of white space, runs of letters, digits and "_" of any script, and single other characters. */
export function tokens(text: string): KeloToken[] {
  return [...text.matchAll(/\s+|[\p{L}\p{N}\p{M}_]+|[^]/gu)].map((match) => ({
    text: match[0],
    from: match.index,
    to: match.index + match[0].length,
  }));
}

export interface KeloTextRange {
  from: number;
  to: number;
}

/**
 * The changed stretches of one side: each starts at a changed token that is not white space, takes in
 * the changed tokens and the white space after it, and ends at its last changed non-white token, before
 * the next common token that is not white space.
 */
function changedRanges(list: readonly KeloToken[], common: ReadonlySet<number>): KeloTextRange[] {
  const ranges: KeloTextRange[] = [];
  let open: KeloTextRange | undefined;
  list.forEach((token, index) => {
    const white = token.text.trim() === '';
    if (common.has(index)) {
      if (!white) open = undefined;
    } else if (!white) {
      if (open) open.to = token.to;
      else ranges.push((open = { from: token.from, to: token.to }));
    }
  });
  return ranges;
}

/** The changed character ranges of two texts, word by word. */
export function words(a: string, b: string): { left: KeloTextRange[]; right: KeloTextRange[] } {
  const left = tokens(a);
  const right = tokens(b);
  const pairs = commonSequence(
    left.map((t) => t.text),
    right.map((t) => t.text),
  );
  return {
    left: changedRanges(left, new Set(pairs.map(([i]) => i))),
    right: changedRanges(right, new Set(pairs.map(([, j]) => j))),
  };
}
