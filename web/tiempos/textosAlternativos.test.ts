import { describe, expect, test } from 'vitest';
import { TextoAlternativo } from './entidades/TextoAlternativo';
import { camposDe, idiomasConTextos, registrosTextos, textosCambiados } from './textosAlternativos';

const texto = (
  codigo: 'CENTRO_COSTE' | 'ACTIVIDAD' | 'ETIQUETA',
  idioma: string,
  singular: string,
  plural = '',
) => new TextoAlternativo({ id: { codigo, idioma }, singular, plural });

const guardados = [
  texto('CENTRO_COSTE', 'EN', 'Project', 'Projects'),
  texto('ACTIVIDAD', 'en', 'Task'),
  texto('CENTRO_COSTE', 'ca', ' ', ''),
  texto('CENTRO_COSTE', 'de', '', 'Projekte'),
];

describe('alternative nouns per language', () => {
  test('a language has texts when some form is not blank; codes come in lower case', () => {
    expect(idiomasConTextos(guardados)).toEqual(['de', 'en']);
  });

  test("a language's texts are found whatever the case of its code", () => {
    expect(camposDe(guardados, 'en')).toEqual({
      CENTRO_COSTE: { singular: 'Project', plural: 'Projects' },
      ACTIVIDAD: { singular: 'Task', plural: '' },
    });
  });

  test('the records saved: every noun in order, the tag only with tags, texts trimmed', () => {
    const campos = { ACTIVIDAD: { singular: ' Job ', plural: 'Jobs ' } };
    expect(registrosTextos('fr', campos, false).map((r) => [r.id?.codigo, r.singular, r.plural])).toEqual([
      ['CENTRO_COSTE', '', ''],
      ['ACTIVIDAD', 'Job', 'Jobs'],
      ['CLIENTE', '', ''],
    ]);
    expect(registrosTextos('fr', campos, true).map((r) => r.id?.codigo)).toEqual([
      'CENTRO_COSTE',
      'ACTIVIDAD',
      'CLIENTE',
      'ETIQUETA',
    ]);
  });

  test.each([
    ['nothing typed', {}, false],
    ['the same text in another case', { CENTRO_COSTE: { singular: 'PROJECT', plural: 'projects' } }, false],
    ['a changed text', { CENTRO_COSTE: { singular: 'Job', plural: 'Projects' } }, true],
    ['a text where nothing is stored', { CLIENTE: { singular: 'Customer', plural: '' } }, true],
    ['blanks where nothing is stored', { CLIENTE: { singular: '  ', plural: '' } }, false],
    ['the tag while tags are off', { ETIQUETA: { singular: 'Label', plural: '' } }, false],
  ])('pending changes with %s: %s', (_caso, campos, esperado) => {
    const stored = camposDe(guardados, 'en');
    const form = { ...stored, ...campos };
    expect(textosCambiados(form, stored, false)).toBe(esperado);
  });
});
