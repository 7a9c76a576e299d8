import { html, nothing, svg, type SVGTemplateResult, type TemplateResult } from 'lit';

/** An icon of the application's sets: an `<svg>` element ready to be placed in a Lit template. */
export type Icono = TemplateResult;

/**
 * Wraps line drawings on a 24 × 24 grid in the icon frame shared by every set: strokes in the
 * current text colour (or the given colour, usually a theme variable), sized to the font.
 */
export function dibujarIcono(trazos: SVGTemplateResult, color?: string): Icono {
  return html`<svg
    class="icono"
    viewBox="0 0 24 24"
    width="1em"
    height="1em"
    fill="none"
    stroke="currentColor"
    stroke-width="1.75"
    stroke-linecap="round"
    stroke-linejoin="round"
    aria-hidden="true"
    style=${color ? `color: ${color}` : nothing}
  >
    ${trazos}
  </svg>`;
}

/** The workflow-list variant of an icon: the same drawing reduced inside a round badge. */
export function dibujarIconoFlujo(trazos: SVGTemplateResult, color: string): Icono {
  return dibujarIcono(
    svg`<circle cx="12" cy="12" r="11" fill="currentColor" fill-opacity="0.14" />
      <g transform="translate(4.8 4.8) scale(0.6)">${trazos}</g>`,
    color,
  );
}
