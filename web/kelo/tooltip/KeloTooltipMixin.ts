import type { LitElement, PropertyDeclarations, PropertyValues } from 'lit';
import { KeloTooltip } from './KeloTooltip';
import type { KeloTooltipContent } from './KeloTooltipBox';

// A mixin's constructor type must take any arguments (TypeScript's rule for mixin classes).
// eslint-disable-next-line @typescript-eslint/no-explicit-any
type LitElementClass = abstract new (...args: any[]) => LitElement;

/**
 * Gives a control the framework's tooltip: the attribute `tooltip` (a text) or the property (a text or a
 * template), and `setTooltip`.
 */
export function KeloTooltipMixin<Base extends LitElementClass>(base: Base) {
  abstract class WithTooltip extends base {
    static properties: PropertyDeclarations = { tooltip: {} };

    tooltip: KeloTooltipContent;
    protected readonly tooltipController = new KeloTooltip(this);

    setTooltip(content: KeloTooltipContent): void {
      this.tooltip = content;
    }

    protected override willUpdate(changed: PropertyValues): void {
      super.willUpdate(changed);
      if (changed.has('tooltip')) this.tooltipController.setTooltip(this.tooltip);
    }
  }
  return WithTooltip;
}
