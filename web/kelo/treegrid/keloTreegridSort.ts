import type { KeloTreeItem } from '../tree/KeloTreeItem';

const isEmpty = (value: unknown) => value === undefined || value === null || value === '';
const collator = new Intl.Collator(undefined, { sensitivity: 'base' });

type Compare = (a: unknown, b: unknown) => number;

/** The comparison for a column, chosen by the kind of its first value that is not empty. */
function comparisonFor(values: readonly unknown[]): Compare | undefined {
  const sample = values.find((v) => !isEmpty(v));
  if (typeof sample === 'string') return (a, b) => collator.compare(String(a ?? ''), String(b ?? ''));
  if (typeof sample === 'number') return (a, b) => (Number(a) || 0) - (Number(b) || 0);
  if (typeof sample === 'boolean') {
    const rank = (v: unknown) => (v === false ? 0 : v === true ? 1 : 2);
    return (a, b) => rank(a) - rank(b);
  }
  if (sample instanceof Date) {
    const time = (v: unknown) => (v instanceof Date ? v.getTime() : 0);
    return (a, b) => time(a) - time(b);
  }
  return undefined;
}

/** Sorts the children of every level by the value `valueOf` reads of each row; other kinds stay as they are. */
export function sortTree(
  root: KeloTreeItem,
  valueOf: (item: KeloTreeItem) => unknown,
  ascending: boolean,
): void {
  const visit = (parent: KeloTreeItem) => {
    const children = parent.childItems;
    if (!children || children.length === 0) return;
    const values = new Map(children.map((c) => [c, valueOf(c)]));
    const compare = comparisonFor([...values.values()]);
    if (compare) children.sort((a, b) => (ascending ? 1 : -1) * compare(values.get(a), values.get(b)));
    for (const child of children) visit(child);
  };
  visit(root);
}
