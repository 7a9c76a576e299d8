import { beforeEach, describe, expect, test } from 'vitest';
import { KeloFormat } from './KeloFormat';
import { KeloString } from './KeloString';
import type { KeloNumberOptions } from './KeloNumberOptions';

beforeEach(() => KeloFormat.setFormat({ locale: 'es-ES', decimalsSeparator: ',', thousandsSeparator: '.' }));

describe('formatNum', () => {
  test.each<[number | null | undefined, KeloNumberOptions, string]>([
    [undefined, {}, ''],
    [null, { step: 0.01 }, ''],
    [0, { blanckValue: 0 }, ''],
    [1.6, {}, '2'],
    [1.005, { step: 0.01 }, '1,01'],
    [1.5, { step: 0.01 }, '1,5'],
    [1.5, { step: 0.01, fixedDecimals: true }, '1,50'],
    [0.5, { step: 0.01, fixedDecimals: true }, '0,50'],
    [1234567.891, { step: 0.01, showThousandsSeparator: true }, '1.234.567,89'],
    [-1234.5, { step: 0.1, showThousandsSeparator: true }, '-1.234,5'],
    [-1234.5, { step: 0.1, accountingNotation: true, fixedDecimals: true }, '(1234,5)'],
    [-0.001, { step: 0.01, accountingNotation: true }, '0'],
    [123456789012, { showThousandsSeparator: true }, '123.456.789.012'],
  ])('%s with %j gives "%s"', (value, options, expected) => {
    expect(KeloString.formatNum(value, options)).toBe(expected);
  });

  test('uses the separators of the current format', () => {
    KeloFormat.setFormat({ decimalsSeparator: '.', thousandsSeparator: ',' });
    expect(
      KeloString.formatNum(9876.5, { step: 0.01, fixedDecimals: true, showThousandsSeparator: true }),
    ).toBe('9,876.50');
  });
});

describe('white texts and comparison', () => {
  test('only nothing and the empty text are white', () => {
    expect([null, undefined, '', ' '].map((text) => KeloString.isWhiteOrNull(text))).toEqual([
      true,
      true,
      true,
      false,
    ]);
    expect(KeloString.areWhiteOrNull('', null)).toBe(true);
    expect(KeloString.areWhiteOrNull('', 'x')).toBe(false);
  });

  test.each([
    [null, '', 0],
    [undefined, 'a', -1],
    ['a', '', 1],
    ['a\r\nb', 'a\nb', 0],
    ['b', 'a', 1],
  ])('compare(%j, %j) is %d', (a, b, expected) => {
    expect(Math.sign(KeloString.compare(a, b))).toBe(expected);
  });

  test('compareIgnoreCase ignores case and accents, compare does not', () => {
    expect(KeloString.compareIgnoreCase('Árbol', 'arbol')).toBe(0);
    expect(KeloString.compare('Árbol', 'arbol')).not.toBe(0);
  });
});

describe('search and similarity', () => {
  test.each([
    ['Camión Grande', 'camion', true, true, true],
    ['Camión Grande', 'camion', false, true, false],
    ['Camión Grande', 'CAMIÓN', true, false, false],
    ['', '', true, true, false],
    ['text', '', true, true, true],
    ['text', null, true, true, true],
  ])('contains(%j, %j, accents %s, case %s) is %s', (text, search, accents, ignoreCase, expected) => {
    expect(KeloString.contains(text, search, accents, ignoreCase)).toBe(expected);
  });

  test('similar texts differ only in case, accents, blanks and signs', () => {
    expect(KeloString.normalizeSimilarText('Año Nuevo - 2º')).toBe('anonuevo2');
    expect(KeloString.areSimilar('Mis Documentos', 'mis_documentos')).toBe(true);
    expect(KeloString.areSimilar('Documentos', 'Documento')).toBe(false);
  });
});

describe('text shaping', () => {
  test.each([
    ['\u00a0 hola\u202f', undefined, 'hola'],
    ['--a-b--', '-', 'a-b'],
    ['[*x*]', '[]*', 'x'],
    [null, undefined, ''],
  ])('trim(%j, %j) is %j', (text, characters, expected) => {
    expect(KeloString.trim(text, characters)).toBe(expected);
  });

  test.each([
    ['uno dos tres', 7, 'uno dos\n tres'],
    ['uno\ndos tres', 20, 'uno\ndos tres'],
    ['a\n\nb', 5, 'a\n\nb'],
    ['palabralarguísima y más', 5, 'palabralarguísima\n y \nmás'],
    ['', 10, ''],
  ])('wrapText(%j, %d)', (text, width, expected) => {
    expect(KeloString.wrapText(text, width)).toBe(expected);
  });

  test('wraps at 80 characters by default', () => {
    const lines = KeloString.wrapText('palabra '.repeat(30)).split('\n');
    expect(lines.length).toBeGreaterThan(1);
    expect(lines.every((line) => line.length <= 80)).toBe(true);
  });

  test('format replaces only existing positions, in one pass', () => {
    expect(KeloString.format('{0} de {1} ({2})', 'a', '{1}')).toBe('a de {1} ({2})');
    expect(KeloString.format('{0}', '$&')).toBe('$&');
  });

  test('replaceAll is literal', () => {
    expect(KeloString.replaceAll('.*', '$&', 'a.*b.*')).toBe('a$&b$&');
    expect(KeloString.replaceAll('', 'x', 'abc')).toBe('abc');
  });

  test('padding', () => {
    expect(KeloString.padLeft(7, 3, '0')).toBe('007');
    expect(KeloString.padRigth('ab', 5, '.')).toBe('ab...');
    expect(KeloString.padLeft('abcd', 2, '0')).toBe('abcd');
    expect(KeloString.padLeft('a', 3, '')).toBe('a');
  });
});

test.each([
  [0, '0,00 bytes'],
  [1023, '1023,00 bytes'],
  [1536, '1,50 KB'],
  [1_048_576, '1,00 MB'],
  [2 ** 50, '1,00 PB'],
  [2 ** 60, '1024,00 PB'],
])('bytes2text(%d) is %s', (bytes, expected) => {
  expect(KeloString.bytes2text(bytes)).toBe(expected);
});

test('textToBase64 encodes UTF-8', () => {
  expect(KeloString.textToBase64('ñ€')).toBe(Buffer.from('ñ€', 'utf8').toString('base64'));
});

test.each([
  ['ana.garcia@empresa.es', true],
  ['  ana+tag@sub.empresa.com ', true],
  ['a_b%c@x-y.org', true],
  ['ana garcia@empresa.es', false],
  ['ana..garcia@empresa.es', false],
  ['.ana@empresa.es', false],
  ['ana.@empresa.es', false],
  ['ana@empresa', false],
  ['ana@empresa.e', false],
  ['ana@-empresa.es', false],
  ['ana@empresa-.es', false],
  ['ana@.empresa.es', false],
  ['ana@empresa.es.', false],
  ['ana@empresa.c0m', false],
  ['ana@@empresa.es', false],
  ['', false],
])('isValidEmail(%j) is %s', (email, expected) => {
  expect(KeloString.isValidEmail(email)).toBe(expected);
});

describe('uniqueName', () => {
  test.each([
    ['Informe', [], 'Informe'],
    ['Informe', ['Informe'], 'Informe (1)'],
    ['Informe (2)', ['Informe (1)', 'Informe (2)'], 'Informe (3)'],
    ['Informe (2)', ['Informe (2)'], 'Informe (1)'],
  ])('%s among %j gives %s', (name, taken, expected) => {
    expect(KeloString.uniqueName(name, taken)).toBe(expected);
  });

  test('from a property of objects', () => {
    const folders = [{ nombre: 'Nueva carpeta' }, { nombre: 'Nueva carpeta (1)' }];
    expect(KeloString.uniqueNameFromProperty('Nueva carpeta', folders, 'nombre')).toBe('Nueva carpeta (2)');
  });
});
