import { html, nothing, type TemplateResult } from 'lit';
import { ref } from 'lit/directives/ref.js';
import '../calendar/KeloDatePicker';
import '../icon/KeloIcon';
import '../input/KeloInputNumber';
import '../input/KeloInputText';
import '../select/KeloSelect';
import type { KeloSelect } from '../select/KeloSelect';
import '../toggle/KeloSwitch';
import type { KeloTreeItem } from '../tree/KeloTreeItem';
import { KeloDate } from '../util/KeloDate';
import {
  KeloFlexgridFieldType as T,
  type KeloFlexgridField,
  type KeloFlexgridTextMark,
} from './KeloFlexgridTypes';
import { applyTextMarks } from './keloFlexgridValues';

type Tag = Record<string, unknown>;

/** What a field's control needs of its grid. */
export interface KeloFieldContext {
  tag: Tag;
  item: KeloTreeItem;
  field: KeloFlexgridField;
  readOnly: boolean;
  commit: (value: unknown) => void;
  /** RICHTEXT: the static rendering of a value and its text marks. */
  renderRich: (html: string) => DocumentFragment;
  textMarks: () => readonly KeloFlexgridTextMark[];
}

/** The text of a member, for labels and text boxes. */
const text = (value: unknown) => (value === undefined || value === null ? '' : String(value));

/** A date member as "yyyy-MM-dd": a Date converted, a text cut to its first ten characters. */
function dateText(value: unknown): string {
  if (value instanceof Date) return KeloDate.toString(value);
  return text(value).slice(0, 10);
}

const selectData = new WeakMap<KeloSelect, unknown>();

/** Loads a select's items when the list changed, and shows the member's value without a change event. */
const fillSelect = (context: KeloFieldContext, value: unknown) => (element: Element | undefined) => {
  const select = element as KeloSelect | undefined;
  if (!select) return;
  const { items } = context.field;
  const list = typeof items === 'function' ? items(context.tag, context.item) : (items ?? []);
  if (selectData.get(select) !== list) {
    selectData.set(select, list);
    select.setData(list);
  }
  if (select.getValue() !== text(value)) select.setValue(value, true);
};

/** The static rendering of a rich value with its text marks, drawn again when the value or marks change. */
const drawRich = (context: KeloFieldContext, value: string) => (element: Element | undefined) => {
  if (!element) return;
  const marks = context.textMarks();
  const signature = `${value}\u0000${JSON.stringify(marks)}`;
  if ((element as HTMLElement).dataset.drawn === signature) return;
  (element as HTMLElement).dataset.drawn = signature;
  element.replaceChildren(context.renderRich(value));
  applyTextMarks(element, marks);
};

/** The control of one field, by its type. */
export function fieldControl(
  context: KeloFieldContext,
  richEditor?: Element,
): TemplateResult | typeof nothing {
  const { field, tag, item, readOnly, commit } = context;
  const value = field.field ? tag[field.field] : undefined;
  const options = field.numberOptions ?? {};
  switch (field.type) {
    case T.LABEL:
      return html`<div class="label ${field.bold ? 'bold' : ''}">
        ${field.field ? text(value) : (field.text ?? '')}
      </div>`;
    case T.ICON: {
      const icon = value ?? (typeof field.icon === 'function' ? field.icon(tag, item) : field.icon);
      return html`<kelo-icon
        .src=${icon}
        .height=${field.height ?? ''}
        .width=${field.height ?? ''}
      ></kelo-icon>`;
    }
    case T.TEXT:
      return html`<kelo-input_text
        .value=${text(value)}
        .readOnly=${readOnly}
        .placeholder=${field.placeholder ?? ''}
        .maxLength=${field.maxLength ?? 0}
        @change=${(event: Event) => commit((event.currentTarget as HTMLInputElement).value)}
      ></kelo-input_text>`;
    case T.INTEGER:
    case T.DECIMAL:
      return html`<kelo-input_number
        .value=${typeof value === 'number' ? value : Number(value) || 0}
        .step=${field.type === T.INTEGER ? 1 : (options.step ?? 0.01)}
        .min=${options.min}
        .max=${options.max}
        .fixedDecimals=${options.fixedDecimals ?? false}
        .readOnly=${readOnly}
        @kelo-change=${(event: CustomEvent<{ value: number }>) => commit(event.detail.value)}
      ></kelo-input_number>`;
    case T.SELECT:
      return html`<kelo-select
        .valueAtt=${field.valueAtt ?? 'value'}
        .displayAtt=${field.displayAtt ?? 'name'}
        .editable=${field.editable ?? false}
        .freeValue=${field.editable ?? false}
        .readOnly=${readOnly}
        @kelo-change=${(event: Event) => {
          const select = event.currentTarget as KeloSelect;
          const chosen = select.getItem() as Record<string, unknown> | undefined;
          const picked = chosen ? chosen[field.valueAtt ?? 'value'] : select.getValue();
          commit(picked === '' ? undefined : picked);
        }}
        ${ref(fillSelect(context, value))}
      ></kelo-select>`;
    case T.SWITCH:
      return html`<kelo-switch
        .checked=${Boolean(value)}
        .readOnly=${readOnly}
        @kelo-change=${(event: CustomEvent<{ checked: boolean }>) => commit(event.detail.checked)}
      ></kelo-switch>`;
    case T.CHECK:
      return html`<input
        type="checkbox"
        .checked=${Boolean(value)}
        ?disabled=${readOnly}
        @click=${(event: Event) => commit((event.currentTarget as HTMLInputElement).checked)}
      />`;
    case T.DATE:
      return html`<kelo-date_picker
        .value=${dateText(value)}
        .readOnly=${readOnly}
        @kelo-change=${(event: Event) => {
          const chosen = (event.currentTarget as HTMLElement & { value: string }).value;
          commit(value instanceof Date ? KeloDate.fromString(chosen) : chosen);
        }}
      ></kelo-date_picker>`;
    case T.RICHTEXT:
      if (richEditor) return html`${richEditor}`;
      return html`<div
        class="rich kelo-html_content"
        tabindex=${readOnly ? -1 : 0}
        data-rich
        ${ref(drawRich(context, text(value)))}
      ></div>`;
    case T.CUSTOM:
      return field.render ? html`${field.render(tag, item)}` : nothing;
  }
}
