import { html } from 'lit';
import type { KeloShortcut } from '../shortcut/KeloShortcut';
import type { KeloTooltipContent } from './KeloTooltipBox';

/**
 * A tooltip that tells a shortcut: the text followed by the shortcut's label in parentheses, in the
 * secondary text colour; the label alone without a text; the text alone without a shortcut.
 */
export function shortcutTooltip(
  text: KeloTooltipContent,
  shortcut: KeloShortcut | undefined,
): KeloTooltipContent {
  const label = shortcut?.toLabel();
  if (!label) return text || undefined;
  if (!text) return label;
  return html`${text} <span style="color: var(--kelo-textSecondary)">(${label})</span>`;
}
