import { nothing } from 'lit';
import { Directive, directive, PartType, type ElementPart, type PartInfo } from 'lit/directive.js';
import type { KeloSelect } from '../select/KeloSelect';

export interface KeloSelectOption {
  value: unknown;
  name: string;
}

/**
 * Gives a select of a template its records and selects the value, silently: the panel that draws it
 * already knows the value, and only the user's choices are told by "kelo-change".
 */
class SelectOptionsDirective extends Directive {
  constructor(part: PartInfo) {
    super(part);
    if (part.type !== PartType.ELEMENT) throw new Error('selectOptions solo puede usarse en elementos');
  }

  render(_options: KeloSelectOption[], _value: unknown) {
    return nothing;
  }

  override update(part: ElementPart, [options, value]: [KeloSelectOption[], unknown]) {
    const select = part.element as KeloSelect;
    if (JSON.stringify(select.data) !== JSON.stringify(options)) select.data = options;
    if (select.getValue() !== String(value)) select.setValue(value, true);
    return nothing;
  }
}

export const selectOptions = directive(SelectOptionsDirective);
