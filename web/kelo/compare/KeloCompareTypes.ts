/** How one side of a comparison line stands against its reference. */
export enum KeloCompareState {
  EQUAL = 'EQUAL',
  MODIFIED = 'MODIFIED',
  ADDED = 'ADDED',
  REMOVED = 'REMOVED',
  MOVED = 'MOVED',
  /** No row on this side. */
  EMPTY = 'EMPTY',
}

/** Where a merged value or row comes from. */
export enum KeloMergeSource {
  LEFT = 'LEFT',
  RIGHT = 'RIGHT',
  /** Both sides made the same change. */
  BOTH = 'BOTH',
  CONFLICT = 'CONFLICT',
  /** The user edited or decided it. */
  EDITED = 'EDITED',
}

export type KeloCompareSide = 'left' | 'right';

/** One row of a version: its record and its level (0 for top-level rows). */
export interface KeloCompareRow<T = Record<string, unknown>> {
  data: T;
  depth: number;
}

export interface KeloCompareField {
  field: string;
  /** The field's own equality; `sameValue` when absent. */
  equals?: (a: unknown, b: unknown) => boolean;
}

export interface KeloCompareOptions<T = Record<string, unknown>> {
  idOf: (record: T) => unknown;
  fields: readonly KeloCompareField[];
  /** The common base version: its presence makes the comparison three-way. */
  base?: readonly KeloCompareRow<T>[];
}

/** The merge's proposal for one line. */
export interface KeloMergedRow<T = Record<string, unknown>> {
  /** The row is part of the result at this line. */
  present: boolean;
  /** A copy of the record, the right side's preferred. */
  data: T;
  /** Held by both lines of a moved row. */
  shared: { depth: number };
  /** Field name (or "#depth") to where its value comes from; shared by both lines of a moved row. */
  fields: Map<string, KeloMergeSource>;
  /** Where the whole row comes from: absent when it came from both sides. */
  row?: KeloMergeSource;
}

/** A pair of rows shown on one line of every pane. */
export interface KeloCompareLine<T = Record<string, unknown>> {
  left?: KeloCompareRow<T>;
  right?: KeloCompareRow<T>;
  /** The base row with the line's id (three-way only). */
  base?: KeloCompareRow<T>;
  leftState: KeloCompareState;
  rightState: KeloCompareState;
  /** The fields (and "#depth") in which each side differs from its reference. */
  leftFields: Set<string>;
  rightFields: Set<string>;
  /** For a moved row: the line holding the same id on the other side. */
  twin?: KeloCompareLine<T>;
  result?: KeloMergedRow<T>;
}
