import type { KeloGlyph } from './keloIconDrawing';
import * as drawings from './keloIconGlyphs';
import * as glyphs from './keloGlyphs';

/** Basic glyphs that only bars and trees draw (drop-down carets, expanders, handles, window buttons). */
const GLYPHS_OUTSIDE_THE_ICON_SET = [
  'caretDown',
  'caretRight',
  'square',
  'treeExpand',
  'treeCollapse',
  'dragHandle',
  'windowMinimize',
  'windowMaximize',
  'windowRestore',
] as const;

type SharedGlyph = Exclude<keyof typeof glyphs, (typeof GLYPHS_OUTSIDE_THE_ICON_SET)[number]>;

function sharedGlyphs(): Record<SharedGlyph, KeloGlyph> {
  const shared: Record<string, KeloGlyph> = { ...glyphs };
  for (const name of GLYPHS_OUTSIDE_THE_ICON_SET) delete shared[name];
  return shared as Record<SharedGlyph, KeloGlyph>;
}

/**
 * The framework's icons by name: the basic glyphs that buttons and menus show, the same values as in
 * `keloGlyphIcons`, and the drawings of keloIconGlyphs. A screen that shows a few imports those alone.
 */
export const keloIcons: Readonly<Record<SharedGlyph | keyof typeof drawings, KeloGlyph>> = {
  ...sharedGlyphs(),
  ...drawings,
};
