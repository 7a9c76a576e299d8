/** How the panels of a splitter share a change of its size. */
export enum KeloSplitterGrow {
  /** Panel 2 keeps its size; panel 1 takes the change. */
  GROW_PANEL_1 = 'grow-panel-1',
  /** Panel 1 keeps its size; panel 2 takes the change. */
  GROW_PANEL_2 = 'grow-panel-2',
  /** Panel 1 keeps its share of the whole. */
  PROPORTIONAL = 'proportional',
}

/** What a splitter remembers of panel 1 between resizes, as its grow rule wants it. */
export interface KeloSplitterMemory {
  panel1: number;
  panel2: number;
  /** Panel 1's share of the whole, in percent. */
  percent: number;
}

/** Sizes of a splitter in pixels; a minimum of 0 counts as unset. */
export interface KeloSplitterSizes {
  total: number;
  separator: number;
  min1: number;
  min2: number;
}

/** Panel 1's size held within its minimum and the room panel 2's minimum leaves. */
export function clampPanel1(size: number, sizes: KeloSplitterSizes): number {
  const high = sizes.total - sizes.separator - sizes.min2;
  return Math.max(0, Math.max(sizes.min1, Math.min(size, high)));
}

/** What the rule keeps of a panel 1 size just set (by a drag or by code). */
export function rememberPanel1(panel1: number, sizes: KeloSplitterSizes): KeloSplitterMemory {
  return {
    panel1,
    panel2: Math.max(0, sizes.total - sizes.separator - panel1),
    percent: sizes.total > 0 ? (100 * panel1) / sizes.total : 0,
  };
}

/** Panel 1's size after the splitter took a new size, by the grow rule. */
export function resizedPanel1(
  rule: KeloSplitterGrow,
  memory: KeloSplitterMemory,
  sizes: KeloSplitterSizes,
): number {
  switch (rule) {
    case KeloSplitterGrow.GROW_PANEL_2:
      return memory.panel1;
    case KeloSplitterGrow.GROW_PANEL_1:
      return Math.max(0, sizes.total - memory.panel2 - sizes.separator);
    default:
      return clampPanel1((memory.percent * sizes.total) / 100, sizes);
  }
}
