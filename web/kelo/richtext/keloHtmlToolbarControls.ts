import { css, html, nothing, type TemplateResult } from 'lit';
import { ref } from 'lit/directives/ref.js';
import { translate } from '../i18n/KeloI18n';
import { caretDown, copy, paste, redo, undo } from '../icon/keloGlyphs';
import {
  alignCenter,
  alignJustify,
  alignLeft,
  alignRight,
  bold,
  bulletedList,
  clearFormat,
  copyFormat,
  fontSizeDecrease,
  fontSizeIncrease,
  highlight,
  italic,
  numberedList,
  textColor,
  underline,
} from '../icon/keloIconGlyphs';
import '../select/KeloSelect';
import type { KeloSelect } from '../select/KeloSelect';
import { keloTooltip } from '../tooltip/KeloTooltip';
import type { KeloBlockStyle } from './keloHtmlCommands';
import { FONT_FAMILIES, FONT_SIZE_SHOWN_BY_DEFAULT, FONT_SIZES } from './keloHtmlConstants';
import type { KeloHtmlFormatState } from './keloHtmlFormatState';
import type { KeloTextAlign } from './keloHtmlSchema';

export type KeloHtmlCommandName =
  | 'paste'
  | 'undo'
  | 'redo'
  | 'copy'
  | 'family'
  | 'size'
  | 'grow'
  | 'shrink'
  | 'textColor'
  | 'bold'
  | 'italic'
  | 'underline'
  | 'highlight'
  | 'clearFormat'
  | 'align'
  | 'numbered'
  | 'bulleted'
  | 'style'
  | 'showToolbar'
  | 'hideToolbar';

export type KeloPaletteKind = 'textColor' | 'highlight';

/** What the toolbar and the ribbon show of an editor and what they ask it to do. */
export interface KeloHtmlToolbarTarget {
  readonly format: KeloHtmlFormatState;
  readonly painter: 'off' | 'once' | 'repeat';
  readonly currentTextColor: string;
  readonly currentHighlight: string;
  /** The hide button is offered (the toolbar is neither fixed nor disabled). */
  readonly offersToolbarSwitch: boolean;
  /** The show button of the ribbon is offered (the toolbar is off and would fit). */
  readonly offersShowToolbar: boolean;
  command(name: KeloHtmlCommandName, value?: string): void;
  openPalette(kind: KeloPaletteKind, anchor: Element): void;
  pressCopyFormat(repeat: boolean): void;
}

/** The look of the toolbar's buttons and selects, shared by the toolbar and the ribbon. */
export const keloHtmlToolbarStyles = css`
  :host {
    display: flex;
    flex-wrap: wrap;
    align-items: center;
    gap: 0.25rem 0.5rem;
    font-size: 1rem;
    color: var(--kelo-text);
  }
  .group {
    display: inline-flex;
    align-items: center;
    gap: 0.125rem;
  }
  .tool {
    box-sizing: border-box;
    display: inline-flex;
    align-items: center;
    justify-content: center;
    min-width: 1.75rem;
    height: 1.75rem;
    padding: 0 0.25rem;
    border: 1px solid transparent;
    border-radius: var(--kelo-controlBorderRadius, 4px);
    background: transparent;
    color: inherit;
    font: inherit;
    cursor: pointer;
  }
  .tool svg {
    width: 1.25rem;
    height: 1.25rem;
  }
  .tool:hover:not(:disabled) {
    background: var(--kelo-itemBackgroundHover);
    border-color: var(--kelo-itemBorderHover);
  }
  .tool[aria-pressed='true'] {
    background: var(--kelo-selectedItemBackground);
    border-color: var(--kelo-selectedItemBorder);
  }
  .tool:disabled {
    color: var(--kelo-textDisabled);
    cursor: default;
  }
  .split {
    display: inline-flex;
  }
  .split .tool:first-child {
    border-top-right-radius: 0;
    border-bottom-right-radius: 0;
  }
  .split .arrow {
    min-width: 1rem;
    padding: 0;
    border-top-left-radius: 0;
    border-bottom-left-radius: 0;
  }
  .split .arrow svg {
    width: 1rem;
  }
  .swatch {
    display: inline-flex;
    flex-direction: column;
    align-items: center;
    line-height: 0;
  }
  .swatch svg {
    height: 1.05rem;
  }
  .swatch .bar {
    display: block;
    width: 1.1rem;
    height: 0.2rem;
    border: 1px solid var(--kelo-controlBorder);
    box-sizing: border-box;
  }
  kelo-select.family {
    width: 10rem;
  }
  kelo-select.size {
    width: 4.5rem;
  }
  .style {
    height: auto;
    min-height: 1.75rem;
    padding: 0.125rem 0.5rem;
    white-space: nowrap;
  }
  .style.h1 {
    font-size: 1.2rem;
    font-weight: 600;
  }
  .style.h2 {
    font-size: 1.05rem;
    font-weight: 600;
  }
`;

const keepFocus = (event: Event) => event.preventDefault();

function button(
  target: KeloHtmlToolbarTarget,
  glyph: TemplateResult,
  titleKey: string,
  name: KeloHtmlCommandName,
  options: { pressed?: boolean; disabled?: boolean; value?: string } = {},
): TemplateResult {
  return html`<button
    class="tool"
    type="button"
    data-command=${name}
    data-value=${options.value ?? ''}
    aria-label=${translate(titleKey)}
    aria-pressed=${options.pressed === undefined ? nothing : String(options.pressed)}
    ?disabled=${options.disabled ?? false}
    @mousedown=${keepFocus}
    @click=${() => target.command(name, options.value)}
    ${keloTooltip(translate(titleKey))}
  >
    ${glyph}
  </button>`;
}

/** A colour button: the main part applies the current colour, the arrow opens the palette. */
function colorSplit(
  target: KeloHtmlToolbarTarget,
  kind: KeloPaletteKind,
  glyph: TemplateResult,
  titleKey: string,
  paletteKey: string,
  color: string,
  pressed?: boolean,
): TemplateResult {
  return html`<span class="split ${kind}">
    <button
      class="tool"
      type="button"
      data-command=${kind}
      aria-label=${translate(titleKey)}
      aria-pressed=${pressed === undefined ? nothing : String(pressed)}
      @mousedown=${keepFocus}
      @click=${() => target.command(kind)}
      ${keloTooltip(translate(titleKey))}
    >
      <span class="swatch"
        >${glyph}<span class="bar" style="background: ${color || 'transparent'}"></span
      ></span>
    </button>
    <button
      class="tool arrow"
      type="button"
      data-palette=${kind}
      aria-label=${translate(paletteKey)}
      @mousedown=${keepFocus}
      @click=${(event: Event) =>
        target.openPalette(kind, (event.currentTarget as Element).parentElement as Element)}
      ${keloTooltip(translate(paletteKey))}
    >
      ${caretDown}
    </button>
  </span>`;
}

let familyChoices: { language: string; list: { value: string; name: string }[] } | undefined;

/** The family choices in the current language, the same list while the language stays. */
function families(): { value: string; name: string }[] {
  const language = translate('FONT_FAMILY') + translate('GENERIC_SERIF');
  if (familyChoices?.language !== language) {
    const list = [
      { value: '', name: `${translate('FONT_FAMILY')}...` },
      ...FONT_FAMILIES.map((f) => ({ value: f.value, name: f.label ?? translate(f.labelKey ?? '') })),
    ];
    familyChoices = { language, list };
  }
  return familyChoices.list;
}
const sizes = FONT_SIZES.map((size) => ({ value: size.slice(0, -2), name: size.slice(0, -2) }));

/** Shows a value in a select without it announcing a change. */
const showValue = (value: string) => (element: Element | undefined) => {
  const select = element as KeloSelect | undefined;
  if (select && select.getValue() !== value) select.setValue(value, true);
};

function fontControls(target: KeloHtmlToolbarTarget): TemplateResult {
  const { format } = target;
  const onChange = (name: 'family' | 'size') => (event: Event) =>
    target.command(name, (event.currentTarget as KeloSelect).getValue());
  return html`<kelo-select
      class="family"
      .data=${families()}
      data-value=${format.family}
      aria-label=${translate('FONT_FAMILY')}
      @kelo-change=${onChange('family')}
      ${keloTooltip(translate('FONT_FAMILY'))}
      ${ref(showValue(format.family))}
    ></kelo-select>
    <kelo-select
      class="size"
      .data=${sizes}
      aria-label=${translate('FONT_SIZE')}
      @kelo-change=${onChange('size')}
      ${keloTooltip(translate('FONT_SIZE'))}
      ${ref(showValue(format.size || FONT_SIZE_SHOWN_BY_DEFAULT))}
    ></kelo-select>
    ${button(target, fontSizeIncrease, 'INCREASE_FONT_SIZE', 'grow')}
    ${button(target, fontSizeDecrease, 'REDUCE_FONT_SIZE', 'shrink')}
    ${colorSplit(target, 'textColor', textColor, 'TEXT_COLOR', 'TEXT_COLOR', target.currentTextColor)}`;
}

function markControls(target: KeloHtmlToolbarTarget): TemplateResult {
  const { format } = target;
  return html`${button(target, bold, 'BOLD', 'bold', { pressed: format.bold })}
  ${button(target, italic, 'ITALIC', 'italic', { pressed: format.italic })}
  ${button(target, underline, 'UNDERLINE', 'underline', { pressed: format.underline })}
  ${colorSplit(
    target,
    'highlight',
    highlight,
    'HIGHLIGHT',
    'HIGHLIGHT_COLOR',
    target.currentHighlight,
    format.highlight,
  )}`;
}

const ALIGNMENTS: [KeloTextAlign, TemplateResult, string][] = [
  ['left', alignLeft, 'ALIGN_LEFT'],
  ['center', alignCenter, 'ALIGN_CENTER'],
  ['right', alignRight, 'ALIGN_RIGHT'],
  ['justify', alignJustify, 'ALIGN_JUSTIFY'],
];

function paragraphControls(target: KeloHtmlToolbarTarget): TemplateResult {
  const { format } = target;
  return html`<span class="group" role="group">
      ${ALIGNMENTS.map(([align, glyph, key]) =>
        button(target, glyph, key, 'align', { value: align, pressed: format.align === align }),
      )}
    </span>
    <span class="group" role="group">
      ${button(target, numberedList, 'NUMBERED_LIST', 'numbered', { pressed: format.list === 'ordered' })}
      ${button(target, bulletedList, 'BULLETED_LIST', 'bulleted', { pressed: format.list === 'bullet' })}
    </span>`;
}

const STYLES: [KeloBlockStyle, string, string][] = [
  ['paragraph', 'STYLE_PARAGRAPH', 'STYLE_PARAGRAPH_PREVIEW'],
  ['h1', 'STYLE_H1', 'STYLE_H1_PREVIEW'],
  ['h2', 'STYLE_H2', 'STYLE_H2_PREVIEW'],
];

/** The toolbar's controls in their groups. */
export function toolbarControls(target: KeloHtmlToolbarTarget): TemplateResult {
  const { format, painter } = target;
  return html`<span class="group clipboard" role="group" aria-label=${translate('CLIPBOARD')}>
      ${button(target, paste, 'CLIPBOARD_PASTE', 'paste')}
      ${button(target, undo, 'UNDO', 'undo', { disabled: !format.canUndo })}
      ${button(target, redo, 'REDO', 'redo', { disabled: !format.canRedo })}
      ${button(target, copy, 'CLIPBOARD_COPY', 'copy')}
      <button
        class="tool"
        type="button"
        data-command="copyFormat"
        aria-label=${translate('COPY_FORMAT')}
        aria-pressed=${String(painter !== 'off')}
        @mousedown=${keepFocus}
        @click=${(event: MouseEvent) => event.detail < 2 && target.pressCopyFormat(false)}
        @dblclick=${() => target.pressCopyFormat(true)}
        ${keloTooltip(translate('COPY_FORMAT'))}
      >
        ${copyFormat}
      </button>
    </span>
    <span class="group font" role="group" aria-label=${translate('FONT')}>${fontControls(target)}</span>
    <span class="group marks" role="group" aria-label=${translate('TEXT_FORMAT')}>
      ${markControls(target)} ${button(target, clearFormat, 'CLEAR_FORMAT', 'clearFormat')}
    </span>
    ${paragraphControls(target)}
    <span class="group styles" role="group" aria-label=${translate('STYLES')}>
      ${STYLES.map(
        ([style, key, preview]) =>
          html`<button
            class="tool style ${style}"
            type="button"
            data-command="style"
            data-value=${style}
            aria-label=${translate(key)}
            aria-pressed=${String(format.style === style)}
            @mousedown=${keepFocus}
            @click=${() => target.command('style', style)}
            ${keloTooltip(translate(key))}
          >
            ${translate(preview)}
          </button>`,
      )}
    </span>
    ${
      target.offersToolbarSwitch
        ? html`<button
            class="tool text hide-toolbar"
            type="button"
            data-command="hideToolbar"
            aria-label=${translate('HIDE_TOOLBAR')}
            @mousedown=${keepFocus}
            @click=${() => target.command('hideToolbar')}
            ${keloTooltip(translate('HIDE_TOOLBAR'))}
          >
            ${caretDown}
          </button>`
        : nothing
    }`;
}

/** The context ribbon's controls: font, the show-toolbar button, marks, alignments and lists. */
export function ribbonControls(
  target: KeloHtmlToolbarTarget,
  showToolbarGlyph: TemplateResult,
): TemplateResult {
  return html`<span class="group font" role="group">${fontControls(target)}</span>
    ${
      target.offersShowToolbar
        ? html`<span class="group">${button(target, showToolbarGlyph, 'SHOW_TOOLBAR', 'showToolbar')}</span>`
        : nothing
    }
    <span class="group marks" role="group">${markControls(target)}</span>
    ${paragraphControls(target)}`;
}
