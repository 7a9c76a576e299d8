import type { KeloFlexgridColumn } from '../flexgrid/KeloFlexgridTypes';
import type { KeloTreeItem } from '../tree/KeloTreeItem';

export enum KeloFlexdiffMode {
  COMPARE = 'COMPARE',
  MERGE = 'MERGE',
}

/** A version: a list of tree items (their tags the records, their children the sub-rows) or of records. */
export type KeloFlexdiffData = readonly (KeloTreeItem | Record<string, unknown>)[];

export interface KeloFlexdiffOptions {
  title: string;
  mode: KeloFlexdiffMode;
  columns: KeloFlexgridColumn[];
  idField: string;
  equals?: Record<string, (a: unknown, b: unknown) => boolean>;
  left: { label: string; data: KeloFlexdiffData };
  right: { label: string; data: KeloFlexdiffData };
  /** The common base version: with it the comparison is three-way. */
  base?: KeloFlexdiffData;
  resultLabel?: string;
}

export interface KeloFlexdiffResult {
  /** The merged tree: new items whose tags are the merged records. */
  items: KeloTreeItem[];
  /** The merged records in order. */
  data: Record<string, unknown>[];
  conflicts: number;
}
