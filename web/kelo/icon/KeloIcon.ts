import { css, html, LitElement, nothing, type CSSResult, type TemplateResult } from 'lit';
import { unsafeHTML } from 'lit/directives/unsafe-html.js';
import { KeloTooltip } from '../tooltip/KeloTooltip';
import { KeloSvgIcon } from './KeloSvgIcon';
import { defineElement } from '../element/defineElement';

/**
 * What an icon shows: a template or element as it is, inline SVG from code (`KeloSvgIcon`), a CSS icon
 * name (letters, digits, "_" and "-") drawn by the icon style sheets, or an image URL.
 */
export type KeloIconSource = string | TemplateResult | Element | KeloSvgIcon | null | undefined;

const CSS_ICON_NAME = /^[A-Za-z0-9_-]+$/;

/** A text that looks like SVG markup is shown as an image: it cannot run script or reach the page's DOM. */
function svgTextAsImage(text: string): string {
  return `data:image/svg+xml;charset=utf-8,${encodeURIComponent(text)}`;
}

/** An icon of any source, sized by `width` and `height` (CSS lengths). */
export class KeloIcon extends LitElement {
  static override properties = {
    src: { attribute: 'src' },
    width: { type: String },
    height: { type: String },
    tooltip: { type: String },
  };

  static override styles = css`
    :host {
      display: inline-flex;
      align-items: center;
      justify-content: center;
      flex: none;
      width: 1rem;
      height: 1rem;
      line-height: 0;
    }
    .css-icon,
    img,
    ::slotted(*) {
      display: block;
      width: 100%;
      height: 100%;
    }
    .css-icon {
      background-position: center;
      background-repeat: no-repeat;
      background-size: contain;
    }
    img {
      object-fit: contain;
    }
    svg {
      width: 100%;
      height: 100%;
    }
  `;

  private static readonly sheets: CSSStyleSheet[] = [];
  private static readonly connected = new Set<KeloIcon>();
  private static cssIconsLoad: Promise<void> | undefined;

  src: KeloIconSource;
  width = '';
  height = '';
  tooltip = '';
  private readonly tooltipController = new KeloTooltip(this);

  constructor(src?: KeloIconSource, width?: string, height?: string) {
    super();
    if (src !== undefined || width !== undefined) this.setIcon(src, width, height);
  }

  /** Adds a style sheet that draws CSS icons, shared by every icon (those shown already included). */
  static addCSSIcons(sheet: CSSResult | CSSStyleSheet): void {
    const styleSheet = sheet instanceof CSSStyleSheet ? sheet : sheet.styleSheet;
    if (!styleSheet || KeloIcon.sheets.includes(styleSheet)) return;
    KeloIcon.sheets.push(styleSheet);
    for (const icon of KeloIcon.connected) icon.adoptSheets();
  }

  /** A width alone also sets the height when none is set. */
  setIcon(src: KeloIconSource, width?: string, height?: string): void {
    this.src = src;
    if (width !== undefined) {
      this.width = width;
      if (height === undefined && !this.height) this.height = width;
    }
    if (height !== undefined) this.height = height;
  }

  /**
   * The framework's CSS icons ("ico_info", "ico_question"…), fetched the first time an icon shows a CSS
   * name, so that the start does not carry their images.
   */
  static loadCSSIcons(): Promise<void> {
    return (KeloIcon.cssIconsLoad ??= import('./keloCssIcons').then(
      ({ keloCssIcons }) => KeloIcon.addCSSIcons(keloCssIcons),
      () => {
        // The icons stay blank until an icon asks again; a page that is being left may refuse the load.
        KeloIcon.cssIconsLoad = undefined;
      },
    ));
  }

  clearIcon(): void {
    this.src = undefined;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    KeloIcon.connected.add(this);
    this.adoptSheets();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    KeloIcon.connected.delete(this);
  }

  protected override willUpdate(changed: Map<string, unknown>): void {
    if (changed.has('width')) this.style.width = this.width;
    if (changed.has('height')) this.style.height = this.height;
    if (changed.has('tooltip')) this.tooltipController.setTooltip(this.tooltip);
  }

  protected override render() {
    const src = this.src;
    if (src === null || src === undefined || src === '') return nothing;
    if (src instanceof KeloSvgIcon) return unsafeHTML(src.markup);
    if (typeof src !== 'string') return src;
    if (CSS_ICON_NAME.test(src)) {
      void KeloIcon.loadCSSIcons();
      return html`<span class="css-icon ${src}" part="icon"></span>`;
    }
    const url = src.trimStart().toLowerCase().startsWith('<svg') ? svgTextAsImage(src) : src;
    return html`<img src=${url} alt="" draggable="false" />`;
  }

  private adoptSheets(): void {
    const root = this.renderRoot as ShadowRoot | undefined;
    if (!root || !('adoptedStyleSheets' in root)) return;
    const own = root.adoptedStyleSheets.filter((sheet) => !KeloIcon.sheets.includes(sheet));
    root.adoptedStyleSheets = [...own, ...KeloIcon.sheets];
  }
}

defineElement('kelo-icon', KeloIcon);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-icon': KeloIcon;
  }
}
