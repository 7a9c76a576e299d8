import type { KeloFlexgridColumn, KeloFlexgridColumnState } from './KeloFlexgridTypes';

export const DEFAULT_MIN_WIDTH = '4rem';

export const isVisible = (column: KeloFlexgridColumn) =>
  column.visible !== false || column.alwaysVisible === true;

/**
 * The grid track of a column: "auto" as wide as its widest content within its floor and cap; a weight
 * ("2*", or none for 1*) a share of the free width from its floor; any other width fixed.
 */
export function columnTrack(column: KeloFlexgridColumn): string {
  const min = column.minWidth ?? DEFAULT_MIN_WIDTH;
  const width = column.width?.trim();
  if (width === 'auto') return `minmax(${min}, ${column.maxWidth ?? 'max-content'})`;
  if (!width || width.endsWith('*')) {
    const weight = Number(width?.slice(0, -1) || 1) || 1;
    return column.maxWidth
      ? `minmax(${min}, min(${column.maxWidth}, ${weight}fr))`
      : `minmax(${min}, ${weight}fr)`;
  }
  return width;
}

export function columnsState(columns: readonly KeloFlexgridColumn[]): KeloFlexgridColumnState[] {
  return columns.map((c) => ({ id: c.id, width: c.width, visible: isVisible(c) }));
}

/**
 * The columns in the state's order (unknown ids ignored), the others after them, with the state's widths
 * and visibility; columns that are always visible stay so.
 */
export function applyColumnsState(
  columns: readonly KeloFlexgridColumn[],
  state: readonly KeloFlexgridColumnState[],
): KeloFlexgridColumn[] {
  const byId = new Map(columns.map((c) => [c.id, c]));
  const named = state.filter((s) => byId.has(s.id));
  const ordered = [
    ...named.map((s) => ({
      ...byId.get(s.id)!,
      width: s.width,
      visible: s.visible || byId.get(s.id)!.alwaysVisible === true,
    })),
    ...columns.filter((c) => !named.some((s) => s.id === c.id)).map((c) => ({ ...c })),
  ];
  return ordered;
}
