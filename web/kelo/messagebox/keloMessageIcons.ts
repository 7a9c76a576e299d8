import { html, type TemplateResult } from 'lit';
import { KeloMessageType } from './KeloMessageTypes';

const circle = (glyph: string) =>
  html`<svg viewBox="0 0 24 24" aria-hidden="true">
    <circle cx="12" cy="12" r="11" fill="#3b82f6" />
    <text
      x="12"
      y="17"
      text-anchor="middle"
      font-size="14"
      font-weight="700"
      font-family="sans-serif"
      fill="#ffffff"
    >
      ${glyph}
    </text>
  </svg>`;

const triangle = html`<svg viewBox="0 0 24 24" aria-hidden="true">
  <path d="M12 1.5 23 22H1z" fill="#f59e0b" stroke="#f59e0b" stroke-linejoin="round" />
  <text
    x="12"
    y="19.5"
    text-anchor="middle"
    font-size="13"
    font-weight="700"
    font-family="sans-serif"
    fill="#ffffff"
  >
    !
  </text>
</svg>`;

/** The icon of a message type: a blue circle for information and questions, an amber triangle for warnings. */
export function keloMessageIcon(type: KeloMessageType): TemplateResult | undefined {
  switch (type) {
    case KeloMessageType.INFO:
      return circle('i');
    case KeloMessageType.QUESTION:
      return circle('?');
    case KeloMessageType.WARNING:
      return triangle;
    default:
      return undefined;
  }
}
