import { KeloListCompare } from '../compare/KeloListCompare';
import { KeloCompareState, KeloMergeSource } from '../compare/KeloCompareTypes';
import {
  KeloFlexgridMark as Mark,
  type KeloFlexgridRowLook,
  type KeloFlexgridTextMark,
} from '../flexgrid/KeloFlexgridTypes';
import { plainText } from '../flexgrid/keloFlexgridValues';
import type { KeloDiffLine } from './keloFlexdiffLines';

export type KeloDiffPane = 'left' | 'right' | 'result';

const STATE_MARK: Partial<Record<KeloCompareState, Mark>> = {
  [KeloCompareState.ADDED]: Mark.ADDED,
  [KeloCompareState.REMOVED]: Mark.REMOVED,
  [KeloCompareState.MOVED]: Mark.MOVED,
};

/** How a line's row looks in a pane: blank without a row there, tinted by its state or its merge. */
export function rowLook(line: KeloDiffLine, pane: KeloDiffPane): KeloFlexgridRowLook {
  const conflict = KeloListCompare.isConflict(line);
  if (pane === 'result') {
    const result = line.result;
    if (!result?.present)
      return { blank: true, mark: conflict ? Mark.CONFLICT : line.twin ? Mark.MOVED : Mark.REMOVED };
    const depth = result.fields.get(KeloListCompare.DEPTH);
    return {
      mark: conflict ? Mark.CONFLICT : line.twin ? Mark.MOVED : result.row ? Mark.ADDED : undefined,
      treeMark:
        depth === undefined ? undefined : depth === KeloMergeSource.CONFLICT ? Mark.CONFLICT : Mark.MODIFIED,
    };
  }
  const state = pane === 'left' ? line.leftState : line.rightState;
  if (!line[pane]) {
    return {
      blank: true,
      mark: state === KeloCompareState.REMOVED ? (conflict ? Mark.CONFLICT : Mark.REMOVED) : undefined,
    };
  }
  const fields = pane === 'left' ? line.leftFields : line.rightFields;
  return {
    mark: conflict ? Mark.CONFLICT : STATE_MARK[state],
    treeMark: fields.has(KeloListCompare.DEPTH) ? Mark.MODIFIED : undefined,
  };
}

/** A field's mark in a pane: modified where it differs (conflict where the merge says so). */
export function fieldMark(
  line: KeloDiffLine,
  pane: KeloDiffPane,
  field: string | undefined,
): Mark | undefined {
  if (!field) return undefined;
  const source = line.result?.fields.get(field);
  if (pane === 'result') {
    if (!line.result?.present || source === undefined) return undefined;
    return source === KeloMergeSource.CONFLICT ? Mark.CONFLICT : Mark.MODIFIED;
  }
  const fields = pane === 'left' ? line.leftFields : line.rightFields;
  if (!line[pane] || !fields.has(field)) return undefined;
  return source === KeloMergeSource.CONFLICT ? Mark.CONFLICT : Mark.MODIFIED;
}

/**
 * The changed words of a differing rich field on one side, against the base row (three-way) or the
 * other side's row: marked added, except on the left of a two-way comparison, where they were removed.
 */
export function wordMarks(
  line: KeloDiffLine,
  pane: 'left' | 'right',
  field: string,
  threeWay: boolean,
): KeloFlexgridTextMark[] {
  const own = line[pane];
  const fields = pane === 'left' ? line.leftFields : line.rightFields;
  const reference = threeWay ? line.base : KeloListCompare.sideRow(line, pane === 'left' ? 'right' : 'left');
  if (!own || !reference || !fields.has(field)) return [];
  const text = (value: unknown) => plainText(value === undefined || value === null ? '' : String(value));
  const { right } = KeloListCompare.words(text(reference.data[field]), text(own.data[field]));
  const mark = pane === 'left' && !threeWay ? Mark.REMOVED : Mark.ADDED;
  return right.map(({ from, to }) => ({ from, to, mark }));
}
