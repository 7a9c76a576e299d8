import { redoDepth, undoDepth } from 'prosemirror-history';
import type { EditorState } from 'prosemirror-state';
import { blockStyleOf, markActive, markInSelection, type KeloBlockStyle } from './keloHtmlCommands';
import type { KeloTextAlign } from './keloHtmlSchema';

/** What the toolbar shows of the selection: the values of its selects and which buttons are pressed. */
export interface KeloHtmlFormatState {
  family: string;
  /** The size in px without its unit, or the empty text when it has none. */
  size: string;
  textColor: string;
  bold: boolean;
  italic: boolean;
  underline: boolean;
  highlight: boolean;
  list: 'bullet' | 'ordered' | undefined;
  /** The alignment of the paragraph where the selection starts (none in a heading). */
  align: KeloTextAlign | undefined;
  style: KeloBlockStyle | undefined;
  canUndo: boolean;
  canRedo: boolean;
}

export const EMPTY_FORMAT_STATE: KeloHtmlFormatState = {
  family: '',
  size: '',
  textColor: '',
  bold: false,
  italic: false,
  underline: false,
  highlight: false,
  list: undefined,
  align: undefined,
  style: undefined,
  canUndo: false,
  canRedo: false,
};

function innermostList(state: EditorState): 'bullet' | 'ordered' | undefined {
  const { $from } = state.selection;
  for (let depth = $from.depth; depth > 0; depth--) {
    const name = $from.node(depth).type.name;
    if (name === 'bullet_list') return 'bullet';
    if (name === 'ordered_list') return 'ordered';
  }
  return undefined;
}

export function formatState(state: EditorState): KeloHtmlFormatState {
  const { marks } = state.schema;
  const block = state.selection.$from.parent;
  const size = String(markInSelection(state, marks.fontSize)?.attrs.size ?? '');
  return {
    // The engine quotes family names with blanks when it reads a style back; the choices are unquoted.
    family: String(markInSelection(state, marks.fontFamily)?.attrs.font ?? '').replace(/["']/g, ''),
    size: size.endsWith('px') ? size.slice(0, -2) : '',
    textColor: String(markInSelection(state, marks.textColor)?.attrs.color ?? ''),
    bold: markActive(state, marks.strong),
    italic: markActive(state, marks.em),
    underline: markActive(state, marks.underline),
    highlight: markActive(state, marks.highlight),
    list: innermostList(state),
    align: block.type.name === 'paragraph' ? (block.attrs.align as KeloTextAlign) : undefined,
    style: block.isTextblock ? blockStyleOf(block) : undefined,
    canUndo: undoDepth(state) > 0,
    canRedo: redoDepth(state) > 0,
  };
}
