import { html, svg, type SVGTemplateResult } from 'lit';

/** Line icons of the framework's controls, drawn in the text colour around them. */
const line = (paths: SVGTemplateResult) =>
  html`<svg
    viewBox="0 0 24 24"
    fill="none"
    stroke="currentColor"
    stroke-width="2"
    stroke-linecap="round"
    stroke-linejoin="round"
    aria-hidden="true"
  >
    ${paths}
  </svg>`;

export const keloControlIcons = {
  eye: line(
    svg`<path d="M2 12s3.5-7 10-7 10 7 10 7-3.5 7-10 7S2 12 2 12z" /><circle cx="12" cy="12" r="3" />`,
  ),
  eyeOff: line(svg`<path d="M9.9 5.2A10 10 0 0 1 12 5c6.5 0 10 7 10 7a17 17 0 0 1-3 3.9" />
      <path d="M6.6 6.6A17 17 0 0 0 2 12s3.5 7 10 7a9.7 9.7 0 0 0 5.4-1.6" />
      <path d="M9.9 9.9a3 3 0 0 0 4.2 4.2" />
      <path d="M3 3l18 18" />`),
  search: line(svg`<circle cx="11" cy="11" r="7" /><path d="M21 21l-4.3-4.3" />`),
  clear: line(svg`<path d="M18 6 6 18" /><path d="M6 6l12 12" />`),
  chevronDown: line(svg`<path d="M6 9l6 6 6-6" />`),
  chevronRight: line(svg`<path d="M9 6l6 6-6 6" />`),
  grip: html`<svg viewBox="0 0 8 24" fill="currentColor" aria-hidden="true">
    <circle cx="4" cy="6" r="1.5" />
    <circle cx="4" cy="12" r="1.5" />
    <circle cx="4" cy="18" r="1.5" />
  </svg>`,
};

/** The result badge: a check on the success colour, or a cross on the error colour. */
export const keloResultIcon = (ok: boolean) =>
  html`<svg viewBox="0 0 24 24" aria-hidden="true">
    <circle
      cx="12"
      cy="12"
      r="11"
      fill=${ok ? 'var(--kelo-success, #06b025)' : 'var(--kelo-error, #e2574c)'}
    />
    <path
      d=${ok ? 'M7 12.5l3.2 3.2L17 9' : 'M8 8l8 8M16 8l-8 8'}
      fill="none"
      stroke="#fff"
      stroke-width="2.4"
      stroke-linecap="round"
      stroke-linejoin="round"
    />
  </svg>`;
