import { toggleMark } from 'prosemirror-commands';
import type { Attrs, Mark, MarkType, Node as ProseMirrorNode, NodeType } from 'prosemirror-model';
import { liftListItem, wrapInList } from 'prosemirror-schema-list';
import type { Command, EditorState, Transaction } from 'prosemirror-state';
import { FONT_SIZE_STEP_BASE, FONT_SIZES } from './keloHtmlConstants';
import type { KeloTextAlign } from './keloHtmlSchema';

/** The block styles of the style gallery. */
export type KeloBlockStyle = 'paragraph' | 'h1' | 'h2';

/** What the format painter carries from one place to another. */
export interface KeloCopiedFormat {
  marks: readonly Mark[];
  align: KeloTextAlign;
  block: KeloBlockStyle;
}

/** The marks typing would get at the caret: the stored ones, else those of the position. */
export function marksAtCaret(state: EditorState): readonly Mark[] {
  return state.storedMarks ?? state.selection.$from.marks();
}

/** The first mark of the type in the selection, or at the caret when nothing is selected. */
export function markInSelection(state: EditorState, type: MarkType): Mark | undefined {
  const { empty, from, to } = state.selection;
  if (empty) return type.isInSet(marksAtCaret(state)) ?? undefined;
  let found: Mark | undefined;
  state.doc.nodesBetween(from, to, (node) => {
    if (found) return false;
    if (node.isInline) found = type.isInSet(node.marks) ?? undefined;
    return true;
  });
  return found;
}

/** Whether the mark is on at the caret, or anywhere in the selection. */
export function markActive(state: EditorState, type: MarkType): boolean {
  const { empty, from, to } = state.selection;
  return empty ? Boolean(type.isInSet(marksAtCaret(state))) : state.doc.rangeHasMark(from, to, type);
}

const sameAttrs = (a: Attrs, b: Attrs) =>
  Object.keys({ ...a, ...b }).every((key) => String(a[key] ?? '') === String(b[key] ?? ''));

/**
 * Sets a mark with attributes, or removes it when `attrs` is none (the automatic colour). With nothing
 * selected it becomes the mark of the next typing, and choosing the mark that is already on takes it off;
 * over a selection the mark is replaced in the whole range.
 */
export function setAttributeMark(type: MarkType, attrs: Attrs | undefined): Command {
  return (state, dispatch) => {
    const { empty, ranges } = state.selection;
    if (!dispatch) return true;
    const tr = state.tr;
    if (empty) {
      const current = type.isInSet(marksAtCaret(state));
      tr.removeStoredMark(type);
      if (attrs && !(current && sameAttrs(current.attrs, attrs))) tr.addStoredMark(type.create(attrs));
    } else {
      for (const { $from, $to } of ranges) {
        tr.removeMark($from.pos, $to.pos, type);
        if (attrs) tr.addMark($from.pos, $to.pos, type.create(attrs));
      }
      tr.scrollIntoView();
    }
    dispatch(tr);
    return true;
  };
}

/** One step up or down the allowed sizes from the size at the selection (14px when it has none of them). */
export function stepFontSize(type: MarkType, direction: 1 | -1): Command {
  return (state, dispatch) => {
    const current = String(markInSelection(state, type)?.attrs.size ?? '');
    const index = FONT_SIZES.includes(current)
      ? FONT_SIZES.indexOf(current)
      : FONT_SIZES.indexOf(FONT_SIZE_STEP_BASE);
    const next = FONT_SIZES[Math.max(0, Math.min(FONT_SIZES.length - 1, index + direction))];
    if (next === current) return false;
    return setAttributeMark(type, { size: next })(state, dispatch);
  };
}

/** Toggles a mark without attributes (or with its defaults) over the selection or for the next typing. */
export function toggleSimpleMark(type: MarkType, attrs?: Attrs): Command {
  return toggleMark(type, attrs ?? null);
}

/** Calls `visit` for every text block in the selection, with its position in the transaction's document. */
function eachTextblock(
  state: EditorState,
  tr: Transaction,
  visit: (node: ProseMirrorNode, pos: number) => void,
): void {
  for (const { $from, $to } of state.selection.ranges) {
    state.doc.nodesBetween($from.pos, $to.pos, (node, pos) => {
      if (!node.isTextblock) return true;
      visit(node, tr.mapping.map(pos));
      return false;
    });
  }
}

/** Gives every paragraph in the selection the alignment; headings keep theirs. */
export function setAlignment(align: KeloTextAlign): Command {
  return (state, dispatch) => {
    const paragraph = state.schema.nodes.paragraph;
    const tr = state.tr;
    let any = false;
    eachTextblock(state, tr, (node, pos) => {
      if (node.type !== paragraph) return;
      any = true;
      if (node.attrs.align !== align) tr.setNodeMarkup(pos, undefined, { ...node.attrs, align });
    });
    if (!any) return false;
    dispatch?.(tr);
    return true;
  };
}

/** Retypes a text block when its parent allows the new type there. */
function retype(tr: Transaction, pos: number, type: NodeType, attrs: Attrs): boolean {
  const $pos = tr.doc.resolve(pos);
  const index = $pos.index();
  if (!$pos.parent.canReplaceWith(index, index + 1, type)) return false;
  tr.setNodeMarkup(pos, type, attrs);
  return true;
}

/** The node type and attributes of a block style (a paragraph keeps its alignment unless one is given). */
function styleTarget(
  state: EditorState,
  style: KeloBlockStyle,
  node: ProseMirrorNode,
  align?: KeloTextAlign,
): [NodeType, Attrs] {
  const { paragraph, heading } = state.schema.nodes;
  if (style !== 'paragraph') return [heading, { level: style === 'h1' ? 1 : 2 }];
  const kept = node.type === paragraph ? String(node.attrs.align) : 'left';
  return [paragraph, { align: align ?? kept }];
}

/** Turns the text blocks of the selection into paragraphs or headings of level 1 or 2, where allowed. */
export function setBlockStyle(style: KeloBlockStyle, align?: KeloTextAlign): Command {
  return (state, dispatch) => {
    const tr = state.tr;
    let any = false;
    eachTextblock(state, tr, (node, pos) => {
      const [type, attrs] = styleTarget(state, style, node, align);
      if (retype(tr, pos, type, attrs)) any = true;
    });
    if (!any) return false;
    dispatch?.(tr);
    return true;
  };
}

/**
 * The list buttons: inside a list of that kind the item is lifted out of it, inside a list of the other
 * kind that list changes kind, otherwise the selection is wrapped in a new list.
 */
export function toggleList(listType: NodeType): Command {
  return (state, dispatch) => {
    const { bullet_list, ordered_list, list_item } = state.schema.nodes;
    const { $from, $to } = state.selection;
    const range = $from.blockRange($to, (node) => node.type === bullet_list || node.type === ordered_list);
    if (!range) return wrapInList(listType)(state, dispatch);
    if (range.parent.type === listType) return liftListItem(list_item)(state, dispatch);
    dispatch?.(state.tr.setNodeMarkup(range.start - 1, listType));
    return true;
  };
}

/**
 * Clear format: every mark of the selection goes and its text blocks become left-aligned paragraphs;
 * with nothing selected only the marks waiting for the next typing go.
 */
export const clearFormat: Command = (state, dispatch) => {
  if (!dispatch) return true;
  if (state.selection.empty) {
    dispatch(state.tr.setStoredMarks([]));
    return true;
  }
  const tr = state.tr;
  for (const { $from, $to } of state.selection.ranges) tr.removeMark($from.pos, $to.pos, null);
  eachTextblock(state, tr, (node, pos) => {
    const [type, attrs] = styleTarget(state, 'paragraph', node, 'left');
    retype(tr, pos, type, attrs);
  });
  dispatch(tr);
  return true;
};

/** The block style of a text block. */
export function blockStyleOf(node: ProseMirrorNode): KeloBlockStyle {
  if (node.type.name !== 'heading') return 'paragraph';
  return node.attrs.level === 1 ? 'h1' : node.attrs.level === 2 ? 'h2' : 'paragraph';
}

/**
 * The format at the caret (or, with a selection, the first mark of each kind found in it), with the
 * alignment and style of the block where the selection starts.
 */
export function copyFormat(state: EditorState): KeloCopiedFormat {
  const { empty, from, to, $from } = state.selection;
  let marks: readonly Mark[];
  if (empty) {
    marks = marksAtCaret(state);
  } else {
    const byType = new Map<MarkType, Mark>();
    state.doc.nodesBetween(from, to, (node) => {
      if (node.isInline)
        for (const mark of node.marks) if (!byType.has(mark.type)) byType.set(mark.type, mark);
      return true;
    });
    marks = [...byType.values()];
  }
  const block = $from.parent;
  const align = (block.type.name === 'paragraph' ? block.attrs.align : 'left') as KeloTextAlign;
  return { marks, align, block: blockStyleOf(block) };
}

/** Paints a copied format over a non-empty selection: all its marks replaced, its blocks retyped. */
export function paintFormat(format: KeloCopiedFormat): Command {
  return (state, dispatch) => {
    if (state.selection.empty) return false;
    if (!dispatch) return true;
    const tr = state.tr;
    for (const { $from, $to } of state.selection.ranges) {
      tr.removeMark($from.pos, $to.pos, null);
      for (const mark of format.marks) tr.addMark($from.pos, $to.pos, mark);
    }
    eachTextblock(state, tr, (node, pos) => {
      const [type, attrs] = styleTarget(state, format.block, node, format.align);
      retype(tr, pos, type, attrs);
    });
    dispatch(tr);
    return true;
  };
}
