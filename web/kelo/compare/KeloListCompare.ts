import {
  KeloCompareState,
  KeloMergeSource,
  type KeloCompareField,
  type KeloCompareLine,
  type KeloCompareOptions,
  type KeloCompareRow,
  type KeloCompareSide,
  type KeloMergedRow,
} from './KeloCompareTypes';
import { clone, cloneValue, sameValue } from './keloCompareValues';
import { commonSequence, longestIncreasing, tokens, words } from './keloSequence';

type Row<T> = KeloCompareRow<T>;
type Line<T> = KeloCompareLine<T>;
type Options<T> = KeloCompareOptions<T>;

const SOURCE: Record<KeloCompareSide, KeloMergeSource> = {
  left: KeloMergeSource.LEFT,
  right: KeloMergeSource.RIGHT,
};
const other = (side: KeloCompareSide): KeloCompareSide => (side === 'left' ? 'right' : 'left');
const hasId = (id: unknown) => id !== undefined && id !== null;

function read<T>(row: Row<T>, field: string): unknown {
  return field === KeloListCompare.DEPTH ? row.depth : (row.data as Record<string, unknown>)[field];
}

/** Writes a side's value (or depth) into a merged row. */
function write<T>(result: KeloMergedRow<T>, field: string, value: unknown): void {
  if (field === KeloListCompare.DEPTH) result.shared.depth = value as number;
  else (result.data as Record<string, unknown>)[field] = cloneValue(value);
}

/**
 * Comparison and merge of two versions of a list of rows (and, three-way, of their common base): rows are
 * paired by id, every pair classified, a merged row proposed for each with per-field sources and
 * conflicts, and the user's choices applied. Word differences serve the rich-text fields.
 */
export class KeloListCompare {
  /** The pseudo-field of a row's level. */
  static readonly DEPTH = '#depth';

  static readonly sameValue = sameValue;
  static readonly clone = clone;
  static readonly cloneValue = cloneValue;
  static readonly tokens = tokens;
  static readonly words = words;
  static readonly longestIncreasing = longestIncreasing;
  static readonly commonSequence = commonSequence;

  /** Id to the index of the first row with it; rows without an id are left out. */
  static indexById<T>(rows: readonly Row<T>[], idOf: (record: T) => unknown): Map<unknown, number> {
    const index = new Map<unknown, number>();
    rows.forEach((row, i) => {
      const id = idOf(row.data);
      if (hasId(id) && !index.has(id)) index.set(id, i);
    });
    return index;
  }

  /** The lines of the comparison of two versions, in the order of both, classified. */
  static compare<T>(left: readonly Row<T>[], right: readonly Row<T>[], options: Options<T>): Line<T>[] {
    const { idOf } = options;
    const leftIndex = KeloListCompare.indexById(left, idOf);
    const rightIndex = KeloListCompare.indexById(right, idOf);
    const candidates: [number, number][] = [];
    right.forEach((row, j) => {
      const id = idOf(row.data);
      const i = leftIndex.get(id);
      if (i !== undefined && rightIndex.get(id) === j) candidates.push([i, j]);
    });
    const anchors = longestIncreasing(candidates.map(([i]) => i)).map((n) => candidates[n]);
    anchors.push([left.length, right.length]);

    const lines: Line<T>[] = [];
    const line = (l?: Row<T>, r?: Row<T>): Line<T> => ({
      left: l,
      right: r,
      leftState: KeloCompareState.EQUAL,
      rightState: KeloCompareState.EQUAL,
      leftFields: new Set(),
      rightFields: new Set(),
    });
    const leftOnly = new Map<unknown, Line<T>>();
    const rightOnly: [unknown, Line<T>][] = [];
    let i = 0;
    let j = 0;
    for (const [anchorLeft, anchorRight] of anchors) {
      for (; i < anchorLeft; i++) {
        const added = line(left[i]);
        const id = idOf(left[i].data);
        if (leftIndex.get(id) === i) leftOnly.set(id, added);
        lines.push(added);
      }
      for (; j < anchorRight; j++) {
        const added = line(undefined, right[j]);
        const id = idOf(right[j].data);
        if (rightIndex.get(id) === j) rightOnly.push([id, added]);
        lines.push(added);
      }
      if (anchorLeft < left.length) lines.push(line(left[anchorLeft], right[anchorRight]));
      i = anchorLeft + 1;
      j = anchorRight + 1;
    }
    for (const [id, added] of rightOnly) {
      const twin = leftOnly.get(id);
      if (twin) [twin.twin, added.twin] = [added, twin];
    }
    if (options.base) {
      const base = options.base;
      const baseIndex = KeloListCompare.indexById(base, idOf);
      for (const each of lines) {
        const at = baseIndex.get(idOf((each.left ?? each.right)!.data));
        if (at !== undefined) each.base = base[at];
      }
    }
    for (const each of lines) KeloListCompare.classify(each, options);
    return lines;
  }

  /** The side's row on this line, or on its twin's. */
  static sideRow<T>(line: Line<T>, side: KeloCompareSide): Row<T> | undefined {
    return line[side] ?? line.twin?.[side];
  }

  /** The fields (and "#depth") in which two rows differ. */
  static differingFields<T>(a: Row<T>, b: Row<T>, fields: readonly KeloCompareField[]): Set<string> {
    const differing = new Set<string>();
    for (const { field, equals } of fields) {
      if (!(equals ?? sameValue)(read(a, field), read(b, field))) differing.add(field);
    }
    if (a.depth !== b.depth) differing.add(KeloListCompare.DEPTH);
    return differing;
  }

  /** Sets the states and differing fields of both sides of a line. */
  static classify<T>(line: Line<T>, options: Options<T>): void {
    const threeWay = options.base !== undefined;
    for (const side of ['left', 'right'] as const) {
      const own = line[side];
      const theirs = KeloListCompare.sideRow(line, other(side));
      let state: KeloCompareState;
      let fields = new Set<string>();
      const reference = threeWay ? line.base : theirs;
      if (own && reference) {
        fields = KeloListCompare.differingFields(own, reference, options.fields);
        state = line.twin
          ? KeloCompareState.MOVED
          : fields.size > 0
            ? KeloCompareState.MODIFIED
            : KeloCompareState.EQUAL;
      } else if (own) {
        state = side === 'left' && !threeWay ? KeloCompareState.REMOVED : KeloCompareState.ADDED;
        if (threeWay && theirs) fields = KeloListCompare.differingFields(own, theirs, options.fields);
      } else {
        state = threeWay && line.base && !line.twin ? KeloCompareState.REMOVED : KeloCompareState.EMPTY;
      }
      if (side === 'left') [line.leftState, line.leftFields] = [state, fields];
      else [line.rightState, line.rightFields] = [state, fields];
    }
  }

  /** Whether either side of the line differs from its reference. */
  static isDifference<T>(line: Line<T>): boolean {
    return line.leftState !== KeloCompareState.EQUAL || line.rightState !== KeloCompareState.EQUAL;
  }

  /** Whether the line's proposal holds an open conflict. */
  static isConflict<T>(line: Line<T>): boolean {
    const result = line.result;
    if (!result) return false;
    if (result.row === KeloMergeSource.CONFLICT) return true;
    if (!result.present) return false;
    for (const source of result.fields.values()) if (source === KeloMergeSource.CONFLICT) return true;
    return false;
  }

  /** Merges the fields of both sides into the result, marking where each value comes from. */
  static mergeFields<T>(
    l: Row<T>,
    r: Row<T>,
    base: Row<T> | undefined,
    result: KeloMergedRow<T>,
    options: Options<T>,
  ): void {
    const threeWay = options.base !== undefined;
    const fields: KeloCompareField[] = [...options.fields, { field: KeloListCompare.DEPTH }];
    for (const { field, equals } of fields) {
      const same = equals ?? sameValue;
      const [lv, rv] = [read(l, field), read(r, field)];
      const bv = base ? read(base, field) : undefined;
      if (same(lv, rv)) {
        if (threeWay && base && !same(lv, bv)) result.fields.set(field, KeloMergeSource.BOTH);
      } else if (threeWay && base) {
        if (same(rv, bv)) {
          write(result, field, lv);
          result.fields.set(field, KeloMergeSource.LEFT);
        } else if (same(lv, bv)) {
          result.fields.set(field, KeloMergeSource.RIGHT);
        } else {
          result.fields.set(field, KeloMergeSource.CONFLICT);
        }
      } else {
        result.fields.set(field, threeWay ? KeloMergeSource.CONFLICT : KeloMergeSource.RIGHT);
      }
    }
  }

  /** Proposes a merged row for every line that has none yet (both lines of a moved row together). */
  static merge<T>(lines: readonly Line<T>[], options: Options<T>): void {
    const threeWay = options.base !== undefined;
    for (const line of lines) {
      if (line.result) continue;
      const l = KeloListCompare.sideRow(line, 'left');
      const r = KeloListCompare.sideRow(line, 'right');
      const from = (r ?? l)!;
      const result: KeloMergedRow<T> = {
        present: true,
        data: clone(from.data),
        shared: { depth: from.depth },
        fields: new Map(),
      };
      line.result = result;
      if (l && r) {
        KeloListCompare.mergeFields(l, r, line.base, result, options);
        if (line.twin) {
          result.row = KeloMergeSource.RIGHT;
          result.present = line.right !== undefined;
          line.twin.result = { ...result, present: !result.present };
        }
        continue;
      }
      const side: KeloCompareSide = l ? 'left' : 'right';
      if (threeWay && line.base) {
        const untouched = KeloListCompare.differingFields(from, line.base, options.fields).size === 0;
        result.row = untouched ? SOURCE[other(side)] : KeloMergeSource.CONFLICT;
        result.present = !untouched && side === 'right';
      } else if (threeWay) {
        result.row = SOURCE[side];
      } else {
        result.row = KeloMergeSource.RIGHT;
        result.present = side === 'right';
      }
    }
  }

  /** Takes one field (or the depth) of the line from a side that has the row; answers whether it did. */
  static takeField<T>(line: Line<T>, field: string, side: KeloCompareSide): boolean {
    const row = KeloListCompare.sideRow(line, side);
    if (!row || !line.result) return false;
    write(line.result, field, read(row, field));
    line.result.fields.set(field, SOURCE[side]);
    return true;
  }

  /**
   * Takes the line's row from a side: present when that side has a row on this line, else left out (its
   * twin the other way); the fields the proposal marked come from that side.
   */
  static takeRow<T>(line: Line<T>, side: KeloCompareSide): void {
    const result = line.result;
    if (!result) return;
    KeloListCompare.setPresent(line, line[side] !== undefined);
    const row = KeloListCompare.sideRow(line, side);
    if (row) {
      if (result.row !== undefined) result.row = SOURCE[side];
      for (const field of [...result.fields.keys()]) KeloListCompare.takeField(line, field, side);
    }
    if (line.twin?.result) line.twin.result.row = result.row;
  }

  /** Puts the row in the result at this line or leaves it out (its twin the other way). */
  static setPresent<T>(line: Line<T>, present: boolean): void {
    const result = line.result;
    if (!result) return;
    result.present = present;
    if (result.row === KeloMergeSource.CONFLICT) result.row = KeloMergeSource.EDITED;
    const twin = line.twin?.result;
    if (twin) {
      twin.present = !present;
      twin.row = result.row;
    }
  }

  /** Marks a field the user typed into. */
  static markEdited<T>(line: Line<T>, field: string): void {
    line.result?.fields.set(field, KeloMergeSource.EDITED);
  }

  /**
   * The rows of the result in line order, each at most one level below the row before it (the first at
   * the top level).
   */
  static mergedRows<T>(lines: readonly Line<T>[]): Row<T>[] {
    const rows: Row<T>[] = [];
    let previous = -1;
    for (const { result } of lines) {
      if (!result?.present) continue;
      previous = Math.max(0, Math.min(result.shared.depth, previous + 1));
      rows.push({ data: result.data, depth: previous });
    }
    return rows;
  }
}
