import {
  keloGlyph,
  keloGlyphFrame,
  strokes,
  type KeloGlyph,
  type KeloGlyphDrawing,
} from '../../kelo/icon/keloIconDrawing';

/** An icon of the application's sets: an `<svg>` element ready to be placed in a Lit template. */
export type Icono = KeloGlyph;

/** A drawing of the open collections (or our own) as an icon, optionally in a colour (usually a theme variable). */
/* #__NO_SIDE_EFFECTS__ */
export function dibujarIcono(dibujo: KeloGlyphDrawing, color?: string): Icono {
  return keloGlyph(dibujo, color);
}

/** A drawing set inside another at (x, y) of the 24 × 24 grid with the given side, whatever its grid. */
export function incrustar(dibujo: KeloGlyphDrawing, x: number, y: number, lado: number): string {
  return `<svg x="${x}" y="${y}" width="${lado}" height="${lado}" ${keloGlyphFrame(dibujo)}>${dibujo.markup}</svg>`;
}

/** The workflow-list variant of an icon: the same drawing reduced inside a round badge. */
export function dibujarIconoFlujo(dibujo: KeloGlyphDrawing, color: string): Icono {
  return keloGlyph(
    strokes(
      `<circle cx="12" cy="12" r="11" fill="currentColor" fill-opacity="0.14" stroke="none"/>${incrustar(dibujo, 5, 5, 14)}`,
    ),
    color,
  );
}
