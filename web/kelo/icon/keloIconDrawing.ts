import { html, nothing, type TemplateResult } from 'lit';
import { unsafeSVG } from 'lit/directives/unsafe-svg.js';
import type { IconNode } from 'lucide';

/** An icon of the framework's sets: an `<svg>` element drawn in the current text colour, sized to the font. */
export type KeloGlyph = TemplateResult;

/**
 * The shapes of an icon on one grid: stroked lines on the 24 × 24 grid (Lucide, and drawings of our own
 * on that grid) or filled shapes on the 960 grid of Material Symbols. The markup is code-supplied.
 */
export interface KeloGlyphDrawing {
  readonly grid: 'stroke' | 'fill';
  readonly markup: string;
}

const ATTRIBUTE_ESCAPES: Record<string, string> = { '&': '&amp;', '"': '&quot;', '<': '&lt;' };

function elementMarkup([tag, attributes]: IconNode[number]): string {
  const written = Object.entries(attributes)
    .map(([name, value]) => `${name}="${String(value).replace(/[&"<]/g, (c) => ATTRIBUTE_ESCAPES[c])}"`)
    .join(' ');
  return `<${tag} ${written}/>`;
}

/** Lucide glyphs (ISC), drawn on top of each other when several are given. */
/* #__NO_SIDE_EFFECTS__ */
export function lucide(...nodes: IconNode[]): KeloGlyphDrawing {
  return { grid: 'stroke', markup: nodes.flat().map(elementMarkup).join('') };
}

/** Shapes of our own on the 24 × 24 stroke grid. */
/* #__NO_SIDE_EFFECTS__ */
export function strokes(markup: string): KeloGlyphDrawing {
  return { grid: 'stroke', markup };
}

/** The shapes of a Material Symbols file (Apache 2.0) as the package ships it, without its own frame. */
/* #__NO_SIDE_EFFECTS__ */
export function material(file: string, ...more: string[]): KeloGlyphDrawing {
  const inner = (text: string) => text.slice(text.indexOf('>') + 1, text.lastIndexOf('</svg>'));
  return { grid: 'fill', markup: [file, ...more].map(inner).join('') };
}

/**
 * A Material Symbols glyph with a smaller second one set inside it (the letters of a file type in a
 * page), scaled by `scale` about the point (x, y) of the 960 grid.
 */
/* #__NO_SIDE_EFFECTS__ */
export function materialWithInset(file: string, inset: string, x: number, y: number, scale: number) {
  const outer = material(file).markup;
  const inner = material(inset).markup;
  return {
    grid: 'fill' as const,
    markup: `${outer}<g transform="translate(${x} ${y}) scale(${scale}) translate(-480 480)">${inner}</g>`,
  };
}

/**
 * The icon of a drawing, optionally in a colour of its own (usually a theme variable). Both grids share
 * one frame so that icons of either collection line up in a bar.
 */
/* #__NO_SIDE_EFFECTS__ */
export function keloGlyph(drawing: KeloGlyphDrawing, color?: string): KeloGlyph {
  const style = color ? `color: ${color}` : nothing;
  return drawing.grid === 'stroke'
    ? html`<svg
        class="kelo-glyph"
        viewBox="0 0 24 24"
        width="1em"
        height="1em"
        fill="none"
        stroke="currentColor"
        stroke-width="2"
        stroke-linecap="round"
        stroke-linejoin="round"
        aria-hidden="true"
        style=${style}
      >
        ${unsafeSVG(drawing.markup)}
      </svg>`
    : html`<svg
        class="kelo-glyph"
        viewBox="0 -960 960 960"
        width="1em"
        height="1em"
        fill="currentColor"
        aria-hidden="true"
        style=${style}
      >
        ${unsafeSVG(drawing.markup)}
      </svg>`;
}

/** The attributes that give a drawing its grid and paint in a frame of its own, in the colour given. */
export function keloGlyphFrame(drawing: KeloGlyphDrawing, color = 'currentColor'): string {
  return drawing.grid === 'stroke'
    ? `viewBox="0 0 24 24" fill="none" stroke="${color}" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"`
    : `viewBox="0 -960 960 960" fill="${color}"`;
}

/** A drawing as a stand-alone SVG document (for CSS background images, which cannot use the text colour). */
export function keloGlyphDocument(drawing: KeloGlyphDrawing, color: string): string {
  return `<svg xmlns="http://www.w3.org/2000/svg" ${keloGlyphFrame(drawing, color)}>${drawing.markup}</svg>`;
}
