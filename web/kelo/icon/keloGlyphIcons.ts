import type { KeloGlyph } from './keloIconDrawing';
import * as glyphs from './keloGlyphs';

/** The framework's basic glyphs by name (the whole set: a screen that shows one imports it from keloGlyphs). */
export const keloGlyphIcons: Readonly<Record<keyof typeof glyphs, KeloGlyph>> = { ...glyphs };
