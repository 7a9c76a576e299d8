import { css, html, LitElement, type PropertyValues } from 'lit';
import { defineElement } from '../element/defineElement';
import { KeloTabIndexMixin } from '../element/KeloTabIndexMixin';
import { translate } from '../i18n/KeloI18n';
import '../icon/KeloIcon';
import type { KeloIconSource } from '../icon/KeloIcon';
import { close, search } from '../icon/keloGlyphs';
import { KeloTooltipMixin } from '../tooltip/KeloTooltipMixin';
import { keloFieldStyles } from './keloFieldStyles';
import { keloInnerFieldStyles } from './keloInnerFieldStyles';
import './KeloInputText';
import type { KeloInputText } from './KeloInputText';

/**
 * A search box: a text box between a magnifier (or the given icon) and a clear button (out of the Tab
 * order). Its events carry the inner text box: "kelo-input" then "kelo-change" on every edit,
 * "kelo-keyup" on every key release, "kelo-paste" then "kelo-change" on a paste, and "kelo-change" when the
 * box fires "change" or the clear button empties it.
 */
export class KeloInputSearch extends KeloTooltipMixin(KeloTabIndexMixin(LitElement)) {
  static override shadowRootOptions: ShadowRootInit = {
    ...LitElement.shadowRootOptions,
    delegatesFocus: true,
  };

  static override properties = {
    placeholder: { type: String },
    disabled: { type: Boolean, reflect: true },
    hasValue: { type: Boolean, reflect: true, attribute: 'has-value' },
  };

  static override styles = [
    keloFieldStyles,
    keloInnerFieldStyles,
    css`
      .adornment.icon {
        padding-right: 0;
      }
      .clear[hidden] {
        visibility: hidden;
        display: inline-flex;
      }
    `,
  ];

  placeholder = '';
  disabled = false;
  hasValue = false;
  private initialValue: string;
  private readonly icon: KeloIconSource;

  constructor(initialValue = '', icon?: KeloIconSource) {
    super();
    this.initialValue = initialValue;
    this.icon = icon;
  }

  private get input(): KeloInputText | null {
    return this.renderRoot?.querySelector('kelo-input_text') ?? null;
  }

  /** The text; empty before the first render. */
  getValue(): string {
    return this.input?.value ?? '';
  }

  setValue(text: string): void {
    const value = text ?? '';
    if (this.input) this.input.value = value;
    else this.initialValue = value;
    this.hasValue = value !== '';
  }

  override focus(options?: FocusOptions): void {
    if (this.input) this.input.focus(options);
    else void this.updateComplete.then(() => this.input?.focus(options));
  }

  protected override willUpdate(changed: PropertyValues): void {
    super.willUpdate(changed);
  }

  protected override render() {
    const icon = this.icon ? html`<kelo-icon .src=${this.icon}></kelo-icon>` : search;
    return html`<div class="frame" part="frame">
      <span class="adornment icon">${icon}</span>
      <kelo-input_text
        .value=${this.initialValue}
        .placeholder=${this.placeholder}
        .tabIndex=${this.ownTabIndex}
        ?disabled=${this.disabled}
        @input=${this.onInput}
        @paste=${this.onPaste}
        @keyup=${() => this.notify('kelo-keyup')}
        @change=${() => this.notify('kelo-change')}
      ></kelo-input_text>
      <button
        class="adornment clear"
        type="button"
        tabindex="-1"
        aria-label=${translate('DELETE')}
        ?hidden=${!this.hasValue}
        ?disabled=${this.disabled}
        @mousedown=${(event: MouseEvent) => event.preventDefault()}
        @click=${this.onClear}
      >
        ${close}
      </button>
    </div>`;
  }

  protected override firstUpdated(): void {
    this.hasValue = this.getValue() !== '';
  }

  private notify(type: string): void {
    this.dispatchEvent(new CustomEvent(type, { detail: this.input, bubbles: true, composed: true }));
  }

  private readonly onInput = (event: Event) => {
    if (event.target !== this.input) return;
    this.hasValue = this.getValue() !== '';
    this.notify('kelo-input');
    this.notify('kelo-change');
  };

  private readonly onPaste = () => {
    this.notify('kelo-paste');
    this.notify('kelo-change');
  };

  private readonly onClear = () => {
    const input = this.input;
    if (this.disabled || !input) return;
    input.value = '';
    this.hasValue = false;
    input.focus({ preventScroll: true });
    this.notify('kelo-change');
  };
}

defineElement('kelo-input_search', KeloInputSearch);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-input_search': KeloInputSearch;
  }
}
