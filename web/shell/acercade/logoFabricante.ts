import { html } from 'lit';

/** The maker's logo: its mark and name, in the brand colour of the current theme. */
export const logoFabricante = html`<svg
  class="logo"
  viewBox="0 0 120 32"
  role="img"
  aria-label="Varnok"
  style="color: var(--quorvia-marca, #0f766e)"
>
  <path d="M4 6l10 20L24 6" fill="none" stroke="currentColor" stroke-width="3.5" stroke-linejoin="round" />
  <circle cx="14" cy="9" r="2.5" fill="currentColor" />
  <text
    x="32"
    y="23"
    font-family="system-ui, sans-serif"
    font-size="18"
    font-weight="600"
    fill="currentColor"
  >
    Varnok
  </text>
</svg>`;
