/** Text style for `measureString`; each field is a CSS value. */
export interface KeloTextStyle {
  fontFamily?: string;
  fontSize?: string;
  fontWeight?: string;
  lineHeight?: string;
  width?: string;
  height?: string;
  wordBreak?: string;
}

const DEFAULT_ROOT_FONT_SIZE = 16;

let measuredRoot: { inline: string; size: number } | undefined;

/**
 * The root's font size comes from its inline style (the text-size preference); the computed value, which
 * may bring the styles up to date, is read again only when that changes: lists ask for it while laying out.
 */
function rootFontSize(): number {
  if (typeof document === 'undefined') return DEFAULT_ROOT_FONT_SIZE;
  const inline = document.documentElement.style.fontSize;
  if (measuredRoot?.inline !== inline) {
    const size = parseFloat(getComputedStyle(document.documentElement).fontSize);
    measuredRoot = { inline, size: Number.isFinite(size) && size > 0 ? size : DEFAULT_ROOT_FONT_SIZE };
  }
  return measuredRoot.size;
}

export class KeloCss {
  /**
   * A CSS length in pixels: "px" as is, "em"/"rem" times the root font size, a bare number as pixels,
   * nothing, "" and "none" as 0, and an unreadable text as 1rem.
   */
  static toPixel(length: string | number | null | undefined): number {
    if (typeof length === 'number') return Number.isFinite(length) ? length : KeloCss.convertRemToPixels(1);
    const text = (length ?? '').trim().toLowerCase();
    if (text === '' || text === 'none') return 0;
    let value: number;
    if (text.endsWith('px')) value = Number(text.slice(0, -2));
    else if (text.endsWith('em'))
      value = Number(text.slice(0, text.endsWith('rem') ? -3 : -2)) * rootFontSize();
    else value = Number(text);
    return Number.isFinite(value) ? value : KeloCss.convertRemToPixels(1);
  }

  static convertRemToPixels(rem: number): number {
    return rem * rootFontSize();
  }

  /** The box of the text laid out off-screen with the style (one line unless a width is given). */
  static measureString(text: string, style: KeloTextStyle = {}): { width: number; height: number } {
    const block = document.createElement('div');
    Object.assign(block.style, {
      position: 'absolute',
      visibility: 'hidden',
      left: '-10000px',
      top: '-10000px',
      whiteSpace: style.width ? 'pre-wrap' : 'pre',
      width: style.width ?? 'max-content',
      height: style.height ?? 'auto',
      fontFamily: style.fontFamily ?? '',
      fontSize: style.fontSize ?? '',
      fontWeight: style.fontWeight ?? '',
      lineHeight: style.lineHeight ?? '',
      wordBreak: style.wordBreak ?? '',
    });
    block.textContent = text;
    document.body.appendChild(block);
    const { width, height } = block.getBoundingClientRect();
    block.remove();
    return { width, height };
  }
}
