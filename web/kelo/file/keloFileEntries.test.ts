import { beforeAll, describe, expect, test } from 'vitest';
import { KeloI18n } from '../i18n/KeloI18n';
import { keloMessagesEn } from '../i18n/keloMessagesEn';
import { file } from '../icon/keloGlyphs';
import { checkConfirm } from './keloFileConfirm';
import { entryIcon, entryTypeText, filterEntries, parseFilters, sortEntries } from './keloFileEntries';
import { KeloFileInfo, KeloFileType } from './KeloFileInfo';
import { KeloFilePanelMode } from './KeloFilePanelTypes';

const entry = (name: string, fileType = KeloFileType.FILE) =>
  new KeloFileInfo({ name, fileType, fullPath: `/d/${name}` });
const names = (entries: KeloFileInfo[]) => entries.map((e) => e.name);

beforeAll(() => KeloI18n.loadTranslation({ language: 'en', messages: keloMessagesEn }, true));

describe('entries of the file panel', () => {
  test.each([
    ['Informe.PDF', KeloFileType.FILE, 'ico_pdf', 'PDF file'],
    ['acta.docx', KeloFileType.FILE, 'ico_word', 'DOCX file'],
    ['horas.xlsm', KeloFileType.FILE, 'ico_excel', 'XLSM file'],
    ['foto.jpeg', KeloFileType.FILE, 'ico_picture', 'Image'],
    ['escaneo.tiff', KeloFileType.FILE, 'ico_picture', 'TIFF file'],
    ['logo.png', KeloFileType.FILE, 'ico_picture', 'PNG image'],
    ['plano.svg', KeloFileType.FILE, file, 'Vector graphic'],
    ['LEEME', KeloFileType.FILE, file, 'file'],
    ['Facturas.pdf', KeloFileType.DIRECTORY, 'ico_folder', 'File folder'],
    ['C:', KeloFileType.DRIVE, 'ico_folder', 'Drive'],
    ['Portal', KeloFileType.URL, file, 'URL'],
  ])('%s (%s): icon %s, type "%s"', (name, type, icon, text) => {
    KeloI18n.loadTranslation({ language: 'en', messages: { X_FILE: '{0} file' } }, false);
    expect(entryIcon(entry(name, type))).toBe(icon);
    expect(entryTypeText(entry(name, type))).toBe(text);
  });

  test("the owner's icons and descriptions win over the panel's own", () => {
    expect(entryIcon(entry('a.pdf'), { pdf: 'ico_print' })).toBe('ico_print');
    expect(entryTypeText(entry('a.png'), [{ extension: '.PNG', description: 'Receipt scan' }])).toBe(
      'Receipt scan',
    );
  });

  test('sorting puts drives, then folders, then the rest, each by name ignoring case', () => {
    const sorted = sortEntries([
      entry('beta.txt'),
      entry('Zeta', KeloFileType.DIRECTORY),
      entry('Alfa.txt'),
      entry('D:', KeloFileType.DRIVE),
      entry('alfa', KeloFileType.DIRECTORY),
      entry('C:', KeloFileType.DRIVE),
      entry('enlace', KeloFileType.SHORTCUT),
    ]);
    expect(names(sorted)).toEqual(['C:', 'D:', 'alfa', 'Zeta', 'Alfa.txt', 'beta.txt', 'enlace']);
  });

  test('a filter text gives its choices; a choice without patterns keeps every file', () => {
    expect(parseFilters('Images|*.jpg; *.PNG|All files (*.*)|*.*|Anything')).toEqual([
      { name: 'Images', patterns: ['*.jpg', '*.PNG'] },
      { name: 'All files (*.*)', patterns: ['*.*'] },
      { name: 'Anything', patterns: ['*'] },
    ]);
  });

  test('filtering keeps folders, files of the patterns, and names containing the search text', () => {
    const entries = [
      entry('Fotos', KeloFileType.DIRECTORY),
      entry('a.JPG'),
      entry('b.png'),
      entry('c.pdf'),
      entry('a+b.jpg'),
    ];
    const [images, all] = parseFilters('Images|*.jpg;*.png|All|*.*');
    expect(names(filterEntries(entries, images))).toEqual(['Fotos', 'a.JPG', 'b.png', 'a+b.jpg']);
    expect(names(filterEntries(entries, all))).toEqual(names(entries));
    expect(names(filterEntries(entries, all, ' A'))).toEqual(['a.JPG', 'a+b.jpg']);
    expect(names(filterEntries(entries, { name: 'odd', patterns: ['a+b.*'] }))).toEqual(['Fotos', 'a+b.jpg']);
  });
});

describe('confirming the file panel', () => {
  const folder = entry('Recibos', KeloFileType.DIRECTORY);
  const state = {
    folder,
    entries: [entry('Ticket.PNG'), entry('otro', KeloFileType.DIRECTORY)],
    selected: [],
    fileName: '',
  };

  test.each([
    [
      KeloFilePanelMode.SAVE_FILE,
      { folder: undefined, fileName: 'x.png' },
      { kind: 'warning', key: 'FIRST_SELECT_FOLDER' },
    ],
    [KeloFilePanelMode.SAVE_FILE, { fileName: '  ' }, { kind: 'warning', key: 'SET_THE_NEW_FILE_NAME' }],
    [KeloFilePanelMode.SAVE_FILE, { fileName: 'ticket.png' }, { kind: 'replace', name: 'Ticket.PNG' }],
    [KeloFilePanelMode.SAVE_FILE, { fileName: 'otro' }, { kind: 'ok' }],
    [KeloFilePanelMode.OPEN_FILE, {}, { kind: 'warning', key: 'FIRST_SELECT_A_FILE' }],
    [KeloFilePanelMode.OPEN_FILES, { selected: [folder] }, { kind: 'warning', key: 'FIRST_SELECT_A_FILE' }],
    [KeloFilePanelMode.OPEN_FILE, { selected: [entry('a.pdf')] }, { kind: 'ok' }],
    [KeloFilePanelMode.SELECT_FOLDER, { folder: undefined }, { kind: 'warning', key: 'FIRST_SELECT_FOLDER' }],
    [KeloFilePanelMode.SELECT_FOLDER, {}, { kind: 'ok' }],
  ])('%s with %j: %j', (mode, changes, expected) => {
    expect(checkConfirm(mode, { ...state, ...changes })).toEqual(expected);
  });
});
