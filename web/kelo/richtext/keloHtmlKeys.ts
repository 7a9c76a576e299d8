import { baseKeymap, chainCommands, exitCode } from 'prosemirror-commands';
import { history, redo, undo } from 'prosemirror-history';
import { keymap } from 'prosemirror-keymap';
import type { Schema } from 'prosemirror-model';
import { liftListItem, sinkListItem, splitListItem } from 'prosemirror-schema-list';
import type { Command, Plugin } from 'prosemirror-state';

/** Shift+Enter: a line break inside the block. */
function hardBreak(schema: Schema): Command {
  const type = schema.nodes.hard_break;
  return chainCommands(exitCode, (state, dispatch) => {
    dispatch?.(state.tr.replaceSelectionWith(type.create()).scrollIntoView());
    return true;
  });
}

/** The editing plugins every editor has: its history and its key maps over the engine's base map. */
export function editingPlugins(schema: Schema): Plugin[] {
  const item = schema.nodes.list_item;
  return [
    history(),
    keymap({
      'Mod-z': undo,
      'Mod-y': redo,
      'Mod-Shift-z': redo,
      Enter: splitListItem(item),
      'Shift-Enter': hardBreak(schema),
      Tab: sinkListItem(item),
      'Shift-Tab': liftListItem(item),
    }),
    keymap(baseKeymap),
  ];
}
