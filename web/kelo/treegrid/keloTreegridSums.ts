import type { KeloTreeItem } from '../tree/KeloTreeItem';

const round = (value: number) => Math.round(value * 10000) / 10000;

/**
 * Gives every row with children, for each accumulated field, the sum of its children's values, bottom-up:
 * a leaf counts its value (0 when it has none), each addition rounded to 0.0001.
 */
export function accumulate(root: KeloTreeItem, fields: readonly string[]): void {
  if (fields.length === 0) return;
  const visit = (item: KeloTreeItem): Record<string, number> => {
    const tag = (item.tag ?? {}) as Record<string, unknown>;
    const children = item.childItems ?? [];
    if (children.length === 0) {
      return Object.fromEntries(fields.map((f) => [f, Number(tag[f]) || 0]));
    }
    const sums = Object.fromEntries(fields.map((f) => [f, 0]));
    for (const child of children) {
      const values = visit(child);
      for (const f of fields) sums[f] = round(sums[f] + values[f]);
    }
    if (item.tag) for (const f of fields) tag[f] = sums[f];
    return sums;
  };
  visit(root);
}
