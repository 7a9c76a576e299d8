import { css, html, LitElement, nothing, type PropertyValues, type TemplateResult } from 'lit';
import { ifDefined } from 'lit/directives/if-defined.js';
import { defineElement } from '../element/defineElement';
import { KeloTabIndexMixin } from '../element/KeloTabIndexMixin';
import { disabledTabIndex, giveUpFocus, holdsFocus } from '../element/keloTabIndex';
import { KeloSpellcheck } from '../text/KeloSpellcheck';
import { KeloTextCase, type KeloTextCaseMode, type KeloTextCaseTarget } from '../text/KeloTextCase';
import { KeloTooltipMixin } from '../tooltip/KeloTooltipMixin';
import { characterOffset, readEditableText, selectedOffsets, selectOffsets } from './keloEditableDom';
import { keloFieldStyles } from './keloFieldStyles';

/** Characters a text never keeps: the C0 and C1 controls but tab and line feed, and DEL. */
// eslint-disable-next-line no-control-regex -- these characters are what it removes
const CONTROL_CHARACTERS = /[\u0000-\u0008\u000b\u000c\u000e-\u001f\u007f-\u009f]/g;
const LINE_BREAKS = /\r\n|[\r\n\u2028\u2029]/g;
/** Within this distance of an edge, a selection being dragged scrolls the text (pixels). */
const EDGE_SCROLL_ZONE = 24;
const EDGE_SCROLL_MIN = 4;

let plainTextEditing: boolean | undefined;

/** Whether the engine offers the plain-text editing mode of editable content. */
function supportsPlainTextEditing(): boolean {
  if (plainTextEditing === undefined) {
    const probe = document.createElement('div');
    try {
      probe.contentEditable = 'plaintext-only';
      plainTextEditing = probe.contentEditable === 'plaintext-only';
    } catch {
      plainTextEditing = false;
    }
  }
  return plainTextEditing;
}

/** A boolean attribute whose absence keeps the default and whose value "false" turns it off. */
export const keloBooleanText = {
  fromAttribute: (value: string | null) => value !== null && value !== 'false',
  toAttribute: (value: boolean) => String(value),
};

/** Where an input method started composing, to cut what it composed to the maximum length. */
interface Composition {
  before: string;
  start: number;
  end: number;
}

/**
 * A one-line text box: an editable element with the role "textbox" whose line breaks become spaces.
 * "input" and "value-changed" {value, oldValue} follow every edit by the user, "value-changed" {value}
 * every other change of `value`, and "change" fires on Enter, on Tab and when the box loses the focus.
 * `maxLength` (above 0) cuts what is typed, pasted or composed to the room left.
 */
export class KeloInputText
  extends KeloTooltipMixin(KeloTabIndexMixin(LitElement))
  implements KeloTextCaseTarget
{
  static override shadowRootOptions: ShadowRootInit = {
    ...LitElement.shadowRootOptions,
    delegatesFocus: true,
  };

  static override properties = {
    value: { noAccessor: true },
    placeholder: { type: String },
    disabled: { type: Boolean, reflect: true },
    readOnly: { type: Boolean, reflect: true, attribute: 'readonly' },
    spellcheck: { converter: keloBooleanText },
    selectOnFocus: { type: Boolean, attribute: 'select-on-focus' },
    maxLength: { type: Number, attribute: 'maxlength' },
    composing: { state: true },
  };

  static override styles = [
    keloFieldStyles,
    css`
      .field {
        position: relative;
        flex: 1;
        min-width: 0;
        align-self: stretch;
        display: flex;
      }
      .box {
        flex: 1;
        min-width: 0;
        padding: 0.25rem 0.5rem;
        outline: none;
        white-space: pre;
        overflow: hidden;
        line-height: 1.4;
        align-self: center;
        text-align: var(--kelo-input-text-align, start);
        color: var(--kelo-input-color, inherit);
        cursor: text;
      }
      :host([disabled]) .box {
        cursor: default;
        user-select: none;
      }
      .placeholder {
        position: absolute;
        inset: 0;
        display: flex;
        align-items: center;
        justify-content: var(--kelo-input-placeholder-justify, flex-start);
        padding: 0 0.5rem;
        overflow: hidden;
        white-space: nowrap;
        text-overflow: ellipsis;
        color: var(--kelo-textSecondary);
        opacity: 0.8;
        pointer-events: none;
      }
      .placeholder[hidden] {
        display: none;
      }
    `,
  ];

  placeholder = '';
  disabled = false;
  readOnly = false;
  override spellcheck = false;
  selectOnFocus = false;
  maxLength = 0;
  protected composing = false;
  protected readonly multiline: boolean = false;

  private currentValue = '';
  private userEditing = false;
  private composition: Composition | undefined;
  private changeFiredByTab = false;
  private lastSelection: { start: number; end: number } | undefined;
  private pendingSelection: { start: number; end: number } | undefined;
  private readonly onSpellcheckChange = () => this.requestUpdate();

  get value(): string {
    return this.currentValue;
  }

  set value(value: unknown) {
    const text = value === null || value === undefined ? '' : String(value);
    const old = this.currentValue;
    if (text === old) return;
    this.currentValue = text;
    this.requestUpdate('value', old);
    if (this.userEditing) return;
    // Before the first render the box is still to be drawn, and takes the value then.
    if (this.box) this.writeBox(text, text.length);
    this.dispatchEvent(
      new CustomEvent('value-changed', { detail: { value: text }, bubbles: true, composed: true }),
    );
  }

  /** The control can be spell-checked (its own setting; the window and the global switch decide the rest). */
  get spellcheckable(): boolean {
    return this.spellcheck;
  }

  /** The editable element. */
  protected get box(): HTMLElement | null {
    return this.renderRoot?.querySelector<HTMLElement>('.box') ?? null;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    document.addEventListener(KeloSpellcheck.CHANGE_EVENT, this.onSpellcheckChange);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    document.removeEventListener(KeloSpellcheck.CHANGE_EVENT, this.onSpellcheckChange);
  }

  override focus(options?: FocusOptions): void {
    const box = this.box;
    if (box) box.focus(options);
    else void this.updateComplete.then(() => this.box?.focus(options));
  }

  selectAll(): void {
    this.setSelectionRange(0, this.displayText().length);
  }

  /** Empties the box as an edit by the user would; not while read-only or disabled. */
  clear(): void {
    if (this.readOnly || this.disabled || this.currentValue === '') return;
    this.writeBox('', 0);
    this.commitUserText('');
  }

  get selectionStart(): number {
    return this.readSelection().start;
  }

  set selectionStart(start: number) {
    this.setSelectionRange(start, Math.max(start, this.readSelection().end));
  }

  get selectionEnd(): number {
    return this.readSelection().end;
  }

  set selectionEnd(end: number) {
    this.setSelectionRange(Math.min(end, this.readSelection().start), end);
  }

  /** Selects characters of the text; offsets are clamped to it and the smaller one is the start. */
  setSelectionRange(start: number, end: number): void {
    const length = this.displayText().length;
    const clamp = (offset: number) => Math.max(0, Math.min(length, Math.trunc(Number(offset) || 0)));
    const range = { start: Math.min(clamp(start), clamp(end)), end: Math.max(clamp(start), clamp(end)) };
    this.lastSelection = range;
    const box = this.box;
    if (box && holdsFocus(this)) selectOffsets(box, range.start, range.end);
    else this.pendingSelection = range;
  }

  /**
   * Changes the case of the selected text (all of it when nothing is selected) as one undoable edit and
   * selects the same characters again; answers whether the text changed.
   */
  changeTextCase(mode: KeloTextCaseMode | ((text: string) => KeloTextCaseMode)): boolean {
    if (this.readOnly || this.disabled || this.composing || !this.box) return false;
    const text = this.displayText();
    let { start, end } = this.readSelection();
    if (start === end) [start, end] = [0, text.length];
    const piece = text.slice(start, end);
    const wanted = typeof mode === 'function' ? mode(piece) : mode;
    const changed = KeloTextCase.transform(piece, wanted, text.slice(0, start));
    if (changed === piece) return false;
    this.replaceRange(start, end, changed);
    this.setSelectionRange(start, start + changed.length);
    return true;
  }

  /** The text shown in the box for a value. */
  protected displayOf(value: string): string {
    if (!this.multiline) return value.replace(LINE_BREAKS, ' ');
    // A final line break shows its empty line only when another one follows it, as engines keep it.
    return value.endsWith('\n') ? `${value}\n` : value;
  }

  /** Text coming from the user as the box keeps it: no controls, and one line unless multi-line. */
  protected normalizeInput(text: string): string {
    const clean = text.replace(CONTROL_CHARACTERS, '');
    return this.multiline
      ? clean.replace(LINE_BREAKS, '\n')
      : clean.replace(LINE_BREAKS, ' ').replace(/\t/g, ' ');
  }

  /** Copy, cut and dragging of the text are refused (a masked password). */
  protected refusesCopy(): boolean {
    return false;
  }

  /** Content drawn inside the frame before the box (icons). */
  protected renderStart(): TemplateResult | typeof nothing {
    return nothing;
  }

  /** Content drawn inside the frame after the box (buttons). */
  protected renderEnd(): TemplateResult | typeof nothing {
    return nothing;
  }

  /** Extra classes of the box (a masked password). */
  protected boxClasses(): string {
    return '';
  }

  protected override willUpdate(changed: PropertyValues): void {
    super.willUpdate(changed);
    const blocked = (changed.has('disabled') && this.disabled) || (changed.has('readOnly') && this.readOnly);
    if (blocked && this.hasUpdated) giveUpFocus(this);
  }

  protected override render() {
    const editable = !(this.disabled || this.readOnly);
    const mode = supportsPlainTextEditing() ? 'plaintext-only' : 'true';
    const tabIndex = this.disabled ? disabledTabIndex(this.ownTabIndex) : this.ownTabIndex;
    const spellcheck = this.spellcheckable && KeloSpellcheck.isEnabledFor(this);
    return html`<div class="frame" part="frame">
      ${this.renderStart()}
      <div class="field">
        <div
          class="box ${this.boxClasses()}"
          part="box"
          role="textbox"
          aria-multiline=${this.multiline ? 'true' : 'false'}
          aria-readonly=${this.readOnly ? 'true' : 'false'}
          aria-disabled=${this.disabled ? 'true' : 'false'}
          aria-placeholder=${ifDefined(this.placeholder || undefined)}
          contenteditable=${editable ? mode : 'false'}
          tabindex=${tabIndex}
          spellcheck=${spellcheck ? 'true' : 'false'}
          autocapitalize="off"
          autocorrect="off"
          translate="no"
          @beforeinput=${this.onBeforeInput}
          @input=${this.onInput}
          @paste=${this.onPaste}
          @keydown=${this.onKeyDown}
          @keyup=${this.rememberSelection}
          @mouseup=${this.rememberSelection}
          @compositionstart=${this.onCompositionStart}
          @compositionend=${this.onCompositionEnd}
          @focus=${this.onFocus}
          @blur=${this.onBlur}
          @mousedown=${this.onMouseDown}
          @copy=${this.onCopy}
          @cut=${this.onCopy}
          @dragstart=${this.onCopy}
        ></div>
        <span class="placeholder" ?hidden=${this.currentValue !== '' || this.composing}
          >${this.placeholder}</span
        >
      </div>
      ${this.renderEnd()}
    </div>`;
  }

  protected override firstUpdated(): void {
    this.writeBox(this.currentValue);
  }

  /** The box's text as a value: cleaned, and without the extra final line feed of a multi-line box. */
  private readBoxValue(): string {
    const text = this.normalizeInput(readEditableText(this.box!));
    return this.multiline && text.endsWith('\n') ? text.slice(0, -1) : text;
  }

  private displayText(): string {
    return this.box ? this.readBoxValue() : this.displayOf(this.currentValue);
  }

  /** Replaces the box's content by the value's text, with the caret at `caret` when given. */
  private writeBox(value: string, caret?: number): void {
    const box = this.box;
    if (!box) return;
    box.textContent = this.displayOf(value);
    if (caret !== undefined && holdsFocus(this)) selectOffsets(box, caret, caret);
  }

  private readSelection(): { start: number; end: number } {
    const box = this.box;
    const current = box && holdsFocus(this) ? selectedOffsets(box) : undefined;
    if (current) return current;
    const length = this.displayText().length;
    const known = this.pendingSelection ?? this.lastSelection ?? { start: length, end: length };
    return { start: Math.min(known.start, length), end: Math.min(known.end, length) };
  }

  private readonly rememberSelection = () => {
    const box = this.box;
    const offsets = box && selectedOffsets(box);
    if (offsets) this.lastSelection = offsets;
  };

  /** Takes the user's edit into `value` and tells the listeners. */
  private commitUserText(text: string): void {
    const oldValue = this.currentValue;
    if (text === oldValue) return;
    this.userEditing = true;
    this.value = text;
    this.userEditing = false;
    this.dispatchEvent(new Event('input', { bubbles: true, composed: true }));
    this.dispatchEvent(
      new CustomEvent('value-changed', { detail: { value: text, oldValue }, bubbles: true, composed: true }),
    );
  }

  /** After every edit: the text cleaned and cut to the maximum length, then taken as the value. */
  private afterEdit(): void {
    if (this.composing) return;
    const box = this.box!;
    const raw = readEditableText(box);
    let text = this.readBoxValue();
    let caret: number | undefined;
    const composition = this.composition;
    this.composition = undefined;
    if (this.maxLength > 0 && text.length > this.maxLength) {
      if (composition) {
        // What the input method composed is cut to the room it had.
        const kept = composition.before.length - (composition.end - composition.start);
        const composedEnd = composition.start + (text.length - kept);
        const room = Math.max(0, this.maxLength - kept);
        text = text.slice(0, composition.start + room) + text.slice(composedEnd);
        caret = composition.start + room;
      }
      text = text.slice(0, this.maxLength);
      caret = Math.min(caret ?? text.length, text.length);
    }
    if (caret !== undefined || this.normalizeInput(raw) !== raw) {
      const offsets = selectedOffsets(box);
      this.writeBox(text, caret ?? Math.min(offsets?.end ?? text.length, text.length));
    }
    this.rememberSelection();
    this.commitUserText(text);
  }

  /** Inserts text from the user in place of the range (or the selection), cut to the room left. */
  private insertUserText(raw: string, range?: { start: number; end: number }): void {
    const box = this.box!;
    const text = this.normalizeInput(raw);
    const current = this.readBoxValue();
    const target = range ?? selectedOffsets(box) ?? { start: current.length, end: current.length };
    const room =
      this.maxLength > 0 ? this.maxLength - (current.length - (target.end - target.start)) : Infinity;
    const insert = text.slice(0, Math.max(0, room));
    if (!insert) return;
    this.replaceRange(target.start, target.end, insert);
  }

  /** Replaces characters as one undoable edit where the engine can, else by writing the text. */
  private replaceRange(start: number, end: number, text: string): void {
    const box = this.box!;
    const focused = holdsFocus(this);
    if (focused) {
      selectOffsets(box, start, end);
      if (document.execCommand('insertText', false, text)) return;
    }
    const current = this.readBoxValue();
    const next = current.slice(0, start) + text + current.slice(end);
    this.writeBox(next, start + text.length);
    this.afterEdit();
  }

  private readonly onBeforeInput = (event: InputEvent) => {
    if (this.disabled || this.readOnly) {
      event.preventDefault();
      return;
    }
    const type = event.inputType;
    if (type === 'insertParagraph' || type === 'insertLineBreak') {
      event.preventDefault();
      if (this.multiline) this.insertUserText('\n');
      return;
    }
    if (type === 'insertFromPaste' || event.isComposing || this.composing) return;
    if (type !== 'insertText' && type !== 'insertReplacementText' && type !== 'insertFromDrop') return;
    const data = event.data ?? event.dataTransfer?.getData('text/plain') ?? '';
    const box = this.box!;
    const [target] = event.getTargetRanges();
    const offsets = target ? this.rangeOffsets(target) : selectedOffsets(box);
    const current = this.readBoxValue();
    const selection = offsets ?? { start: current.length, end: current.length };
    const clean = this.normalizeInput(data);
    const room =
      this.maxLength > 0 ? this.maxLength - (current.length - (selection.end - selection.start)) : Infinity;
    if (type !== 'insertFromDrop' && clean === data && clean.length <= room) return;
    event.preventDefault();
    this.insertUserText(data, selection);
  };

  /** The characters a range of the box covers, or nothing when it reaches outside the box. */
  private rangeOffsets(range: StaticRange): { start: number; end: number } | undefined {
    const box = this.box!;
    const inside = (node: Node) => node === box || box.contains(node);
    if (!inside(range.startContainer) || !inside(range.endContainer)) return undefined;
    const start = characterOffset(box, range.startContainer, range.startOffset);
    const end = characterOffset(box, range.endContainer, range.endOffset);
    return { start: Math.min(start, end), end: Math.max(start, end) };
  }

  private readonly onInput = (event: Event) => {
    // The engine's own event would leave the shadow root with every keystroke of a composition.
    event.stopPropagation();
    if ((event as InputEvent).isComposing || this.composing) return;
    this.afterEdit();
  };

  private readonly onPaste = (event: ClipboardEvent) => {
    event.preventDefault();
    if (this.disabled || this.readOnly) return;
    const box = this.box!;
    const text = event.clipboardData?.getData('text/plain') ?? '';
    if (!selectedOffsets(box)) {
      const end = this.readBoxValue().length;
      selectOffsets(box, end, end);
    }
    this.insertUserText(text);
  };

  private readonly onKeyDown = (event: KeyboardEvent) => {
    if (event.isComposing || this.composing) return;
    if (event.key === 'Tab') {
      this.fireChange();
      this.changeFiredByTab = true;
      return;
    }
    if (event.key !== 'Enter') return;
    const commitKey = this.multiline ? event.ctrlKey || event.metaKey : true;
    if (!commitKey) return;
    event.preventDefault();
    this.fireChange();
  };

  private readonly onCompositionStart = () => {
    const box = this.box!;
    const before = this.readBoxValue();
    const offsets = selectedOffsets(box) ?? { start: before.length, end: before.length };
    this.composition = { before, ...offsets };
    this.composing = true;
  };

  private readonly onCompositionEnd = () => {
    this.composing = false;
    if (this.disabled || this.readOnly) return;
    this.afterEdit();
  };

  private readonly onFocus = () => {
    this.changeFiredByTab = false;
    const box = this.box!;
    if (this.selectOnFocus) {
      this.pendingSelection = undefined;
      const length = this.readBoxValue().length;
      selectOffsets(box, 0, length);
      return;
    }
    const pending = this.pendingSelection;
    this.pendingSelection = undefined;
    if (pending) selectOffsets(box, pending.start, pending.end);
  };

  private readonly onBlur = () => {
    this.stopFollowingPointer();
    if (!this.changeFiredByTab) this.fireChange();
    this.changeFiredByTab = false;
  };

  private fireChange(): void {
    this.dispatchEvent(new Event('change', { bubbles: true, composed: true }));
  }

  private readonly onCopy = (event: Event) => {
    if (this.refusesCopy()) event.preventDefault();
  };

  private readonly onMouseDown = (event: MouseEvent) => {
    if (event.button !== 0 || this.disabled) return;
    if (this.selectOnFocus && !holdsFocus(this)) {
      // The first press selects everything instead of placing the caret.
      event.preventDefault();
      this.box!.focus();
      return;
    }
    document.addEventListener('mousemove', this.onPointerMove);
    document.addEventListener('mouseup', this.stopFollowingPointer);
  };

  /** While a selection is dragged near or past an edge, the text scrolls towards it. */
  private readonly onPointerMove = (event: MouseEvent) => {
    const box = this.box;
    if (!box || this.multiline) return;
    const rect = box.getBoundingClientRect();
    const fromLeft = event.clientX - rect.left;
    const fromRight = rect.right - event.clientX;
    const speed = (distance: number) =>
      Math.min(EDGE_SCROLL_ZONE, Math.max(EDGE_SCROLL_MIN, EDGE_SCROLL_ZONE - distance));
    if (fromLeft < EDGE_SCROLL_ZONE) box.scrollLeft -= speed(fromLeft);
    else if (fromRight < EDGE_SCROLL_ZONE) box.scrollLeft += speed(fromRight);
  };

  private readonly stopFollowingPointer = () => {
    document.removeEventListener('mousemove', this.onPointerMove);
    document.removeEventListener('mouseup', this.stopFollowingPointer);
  };
}

defineElement('kelo-input_text', KeloInputText);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-input_text': KeloInputText;
  }
}
