/** The font sizes the toolbar offers and steps through: 9px to 24px. */
export const FONT_SIZES: readonly string[] = Array.from({ length: 16 }, (_, i) => `${i + 9}px`);

/** The size a step starts from when the text has none of the list. */
export const FONT_SIZE_STEP_BASE = '14px';

/** The size shown by the size select while the text has none. */
export const FONT_SIZE_SHOWN_BY_DEFAULT = '13';

/** The colour palette; the empty value is the automatic colour (no colour of its own). */
export const COLOR_PALETTE: readonly string[] = [
  '',
  'black',
  '#7f7f7f',
  'red',
  '#c00000',
  'orange',
  '#ffc000',
  'yellow',
  '#92d050',
  'green',
  '#00b050',
  '#00b0f0',
  'blue',
  '#0070c0',
  '#002060',
  'purple',
];

/** The highlight colour an editor starts with. */
export const DEFAULT_HIGHLIGHT = 'yellow';

/** The writing height a shown toolbar must leave, in rem. */
export const MIN_WRITING_HEIGHT = 3;

/** A font family choice: its CSS value and either a label or the key of a translated label. */
export interface KeloFontFamily {
  value: string;
  label?: string;
  labelKey?: string;
}

export const FONT_FAMILIES: readonly KeloFontFamily[] = [
  { value: 'Arial, Helvetica, sans-serif', label: 'Arial' },
  { value: 'Helvetica, Arial, sans-serif', label: 'Helvetica' },
  { value: 'Verdana, Geneva, sans-serif', label: 'Verdana' },
  { value: 'Tahoma, Geneva, sans-serif', label: 'Tahoma' },
  { value: 'Trebuchet MS, Helvetica, sans-serif', label: 'Trebuchet MS' },
  { value: 'Gill Sans, Gill Sans MT, Calibri, sans-serif', label: 'Gill Sans' },
  { value: 'Calibri, Candara, Segoe, sans-serif', label: 'Calibri' },
  { value: 'Candara, Calibri, Segoe, sans-serif', label: 'Candara' },
  { value: 'Segoe UI, Arial, sans-serif', label: 'Segoe UI' },
  { value: 'Geneva, Verdana, sans-serif', label: 'Geneva' },
  { value: 'Times New Roman, Times, serif', label: 'Times New Roman' },
  { value: 'Times, Times New Roman, serif', label: 'Times' },
  { value: 'Georgia, Times New Roman, serif', label: 'Georgia' },
  { value: 'Garamond, Georgia, serif', label: 'Garamond' },
  { value: 'Palatino Linotype, Palatino, Book Antiqua, serif', label: 'Palatino' },
  { value: 'Book Antiqua, Palatino, serif', label: 'Book Antiqua' },
  { value: 'Courier New, Courier, monospace', label: 'Courier New' },
  { value: 'Courier, Courier New, monospace', label: 'Courier' },
  { value: 'Consolas, Monaco, monospace', label: 'Consolas' },
  { value: 'Monaco, Consolas, monospace', label: 'Monaco' },
  { value: 'Lucida Console, Monaco, monospace', label: 'Lucida Console' },
  { value: 'Menlo, Consolas, monospace', label: 'Menlo' },
  { value: 'system-ui, sans-serif', label: 'System UI' },
  { value: 'serif', labelKey: 'GENERIC_SERIF' },
  { value: 'sans-serif', labelKey: 'GENERIC_SANS_SERIF' },
  { value: 'monospace', labelKey: 'GENERIC_MONOSPACE' },
];
