import { translate } from '../i18n/KeloI18n';
import type { KeloIconSource } from '../icon/KeloIcon';
import { file } from '../icon/keloGlyphs';
import { KeloFile } from './KeloFile';
import { KeloFileInfo, KeloFileType } from './KeloFileInfo';
import type { KeloFileFilter, KeloFileTypeDescription } from './KeloFilePanelTypes';

/** Icons of files by extension; the owner's map is laid over it. */
export const KELO_FILE_ICONS: Readonly<Record<string, KeloIconSource>> = {
  pdf: 'ico_pdf',
  doc: 'ico_word',
  docx: 'ico_word',
  xls: 'ico_excel',
  xlsx: 'ico_excel',
  xlsb: 'ico_excel',
  xlsm: 'ico_excel',
  jpg: 'ico_picture',
  jpeg: 'ico_picture',
  png: 'ico_picture',
  gif: 'ico_picture',
  bmp: 'ico_picture',
  tiff: 'ico_picture',
};

/** Type descriptions of files by extension (message keys); the owner's descriptions are laid over them. */
const FILE_TYPES: Readonly<Record<string, string>> = {
  exe: 'APPLICATION_FILE',
  bmp: 'BITMAP_FILE',
  svg: 'VECTOR_GRAPHIC_FILE',
  png: 'PORTABLE_NETWORK_GRAPHIC',
  jpg: 'IMAGE_FILE',
  jpeg: 'IMAGE_FILE',
  gif: 'IMAGE_FILE',
};

const isContainer = (entry: KeloFileInfo) =>
  entry.fileType === KeloFileType.DIRECTORY || entry.fileType === KeloFileType.DRIVE;

const extensionOf = (entry: KeloFileInfo) => KeloFile.getFileExtension(`/${entry.name}`).toLowerCase();

export function entryIcon(entry: KeloFileInfo, icons: Record<string, KeloIconSource> = {}): KeloIconSource {
  if (isContainer(entry)) return 'ico_folder';
  const extension = extensionOf(entry);
  return icons[extension] ?? KELO_FILE_ICONS[extension] ?? file;
}

/** The text of the type column. */
export function entryTypeText(
  entry: KeloFileInfo,
  descriptions: readonly KeloFileTypeDescription[] = [],
): string {
  switch (entry.fileType) {
    case KeloFileType.DIRECTORY:
      return translate('FILE_DIRECTORY');
    case KeloFileType.DRIVE:
      return translate('FILE_DIVE');
    case KeloFileType.SHORTCUT:
      return translate('SHORTCUT');
    case KeloFileType.URL:
      return translate('URL');
  }
  const extension = extensionOf(entry);
  const own = descriptions.find((d) => d.extension.replace(/^\./, '').toLowerCase() === extension);
  if (own) return own.description;
  const key = FILE_TYPES[extension];
  return key ? translate(key) : translate('X_FILE', extension.toUpperCase()).trim();
}

const RANK: Partial<Record<KeloFileType, number>> = { [KeloFileType.DRIVE]: 0, [KeloFileType.DIRECTORY]: 1 };
const collator = new Intl.Collator(undefined, { sensitivity: 'accent', numeric: true });

/** Drives first, then folders, then everything else, each group by name ignoring case. */
export function sortEntries(entries: readonly KeloFileInfo[]): KeloFileInfo[] {
  return [...entries].sort(
    (a, b) => (RANK[a.fileType] ?? 2) - (RANK[b.fileType] ?? 2) || collator.compare(a.name, b.name),
  );
}

/**
 * The filter choices of a filter text: names and patterns alternating, separated by "|", patterns of a
 * choice separated by ";" ("Images|*.jpg;*.png|All files (*.*)|*.*"). A name without patterns keeps all.
 */
export function parseFilters(text: string): KeloFileFilter[] {
  const parts = text.split('|');
  const filters: KeloFileFilter[] = [];
  for (let i = 0; i < parts.length; i += 2) {
    const patterns = (parts[i + 1] ?? '*')
      .split(';')
      .map((p) => p.trim())
      .filter(Boolean);
    filters.push({ name: parts[i].trim(), patterns: patterns.length ? patterns : ['*'] });
  }
  return filters;
}

/** A name pattern as an expression: "*" any run, "?" one character, everything else literal, any case. */
function patternExpression(pattern: string): RegExp {
  const escaped = pattern
    .replace(/[.+^${}()|[\]\\]/g, '\\$&')
    .replace(/\*/g, '.*')
    .replace(/\?/g, '.');
  return new RegExp(`^${escaped}$`, 'i');
}

/**
 * The entries a folder shows: files whose names fit one of the filter's patterns ("*.*" and "*" fit all)
 * and, when a search text is given, entries whose names contain it, ignoring case. Folders and drives pass
 * the filter.
 */
export function filterEntries(
  entries: readonly KeloFileInfo[],
  filter: KeloFileFilter | undefined,
  searchText = '',
): KeloFileInfo[] {
  const patterns = filter?.patterns ?? ['*'];
  const all = patterns.some((p) => p === '*' || p === '*.*');
  const expressions = all ? [] : patterns.map(patternExpression);
  const search = searchText.trim().toLocaleLowerCase();
  return entries.filter(
    (entry) =>
      (all || isContainer(entry) || expressions.some((e) => e.test(entry.name))) &&
      (!search || entry.name.toLocaleLowerCase().includes(search)),
  );
}
