import { describe, expect, test } from 'vitest';
import { keloTextRanks } from './keloTextRanks';

const collatorOf = (locale: string) => new Intl.Collator(locale, { sensitivity: 'base' });
const sign = (n: number) => Math.sign(n) || 0;

/** Every pair of texts whose ranks do not order them as the collator orders them without carriage returns. */
function misordered(texts: string[], collator: Intl.Collator): string[][] {
  const ranks = keloTextRanks(texts, collator);
  const bare = texts.map((text) => text.replace(/\r/g, ''));
  const wrong: string[][] = [];
  for (let i = 0; i < texts.length; i++) {
    for (let j = i + 1; j < texts.length; j++) {
      if (sign(ranks[i] - ranks[j]) !== sign(collator.compare(bare[i], bare[j])))
        wrong.push([texts[i], texts[j]]);
    }
  }
  return wrong;
}

/** The same texts every run, of the units given, empty to six long. */
function texts(units: string[], count: number): string[] {
  let seed = 11;
  const next = () => (seed = (seed * 16807) % 2147483647);
  return Array.from({ length: count }, () =>
    Array.from({ length: next() % 7 }, () => units[next() % units.length]).join(''),
  );
}

describe('keloTextRanks', () => {
  // texts that the collator compares unit by unit and texts that it does not: letters sorting as two
  // ("ß", "æ"), letters sorting as one with a mark after them ("l·l" in Catalan, a combining tilde making
  // "ñ" in Spanish), units it ignores, surrogate pairs, carriage returns and long texts
  test.each<[string, string[]]>([
    ['es', ['Núñez', 'Nuñez', 'Nunez', 'nz', 'ño', 'n\u0303o', 'Ñ', 'Óscar', 'oscar', '', 'Ana 10', 'Ana 9']],
    ['de', ['Straße', 'Strasse', 'Strasze', 'Strase', 'Müller', 'Muller', 'Mueller', 'ss', 'sz']],
    ['en', ['æ', 'ae', 'af', 'ad', 'Æb', 'a-b', 'a b', 'ab', 'a.b', 'a\u200bb', 'a\u0000c']],
    ['ca', ['col·lega', 'collega', 'colega', 'colm', 'coll', 'l·l', 'lm']],
    ['el', ['άλφα', 'αλφα', 'Άλφα', 'βήτα', 'γάμμα', 'alpha']],
    ['fr', ['côte', 'coté', 'cote', 'côté', 'Côte', 'cotz']],
    ['it', ['😀a', 'a😀', 'a', 'b😀', '😁', '𝒜b', 'ab']],
    ['eu', ['a'.repeat(9000) + 'b', 'a'.repeat(9000) + 'a', 'a'.repeat(8191), 'a'.repeat(8192) + 'á', 'b']],
    // more distinct units than one byte holds
    [
      'es',
      Array.from({ length: 400 }, (_, i) => `${String.fromCharCode(0x4e00 + ((i * 37) % 400))}${i % 3}`),
    ],
    ['pt', ['a\rb', 'ab', 'a\r\rc', 'ac', '\r', '', 'ção', 'cao']],
  ])('texts in %s are ranked as the collator orders them', (locale, list) => {
    expect(misordered(list, collatorOf(locale))).toEqual([]);
  });

  test.each(['es', 'en', 'ca', 'de', 'el', 'eu', 'fr', 'it', 'pt'])(
    'mixed texts with repeats in %s are ranked as the collator orders them',
    (locale) => {
      const units = [
        'a',
        'á',
        'A',
        'n',
        'ñ',
        '\u0303',
        's',
        'ß',
        'æ',
        'e',
        'l',
        '·',
        ' ',
        '-',
        '1',
        '9',
        '\r',
      ];
      expect(misordered(texts(units, 300), collatorOf(locale))).toEqual([]);
    },
  );

  test('ranks count the distinct texts before, equal ones sharing the first place', () => {
    expect(keloTextRanks(['b', 'a', 'B', 'c', 'a', 'á'], collatorOf('es'))).toEqual([2, 0, 2, 4, 0, 0]);
    expect(keloTextRanks([], collatorOf('es'))).toEqual([]);
  });
});
