import { describe, expect, test, vi } from 'vitest';

// The current translation is process-wide: every test takes a fresh copy of the module.
async function freshI18n() {
  vi.resetModules();
  return import('./KeloI18n');
}

const es = {
  language: 'ES',
  messages: {
    X_SELECTED: '{0} seleccionados',
    X_PERCENT_FREE_X_OF_X: '{0} % libre · {1} de {2}',
    ORDEN: '{1} antes que {0}, otra vez {1}',
    VACIO: '',
    PUNTOS: 'Editar…',
    DOS_PUNTOS: 'Nombre:',
    PALABRA: 'Guardar ',
    PREGUNTA: '¿Seguir?',
    EXCLAMACION: '¡Hecho!',
    CERRAR: 'Cerrar',
    BLANCO: '   ',
    ESTADO: 'Ítem VÁLIDO',
  },
};

describe('message lookup and substitution', () => {
  test.each([
    ['X_SELECTED', [3], '3 seleccionados'],
    ['X_SELECTED', [], '{0} seleccionados'],
    ['X_SELECTED', [0], '0 seleccionados'],
    ['X_PERCENT_FREE_X_OF_X', [40, '2 GB', '5 GB'], '40 % libre · 2 GB de 5 GB'],
    ['X_PERCENT_FREE_X_OF_X', [40], '40 % libre · {1} de {2}'],
    ['ORDEN', ['a', 'b'], 'b antes que a, otra vez b'],
    ['ORDEN', ['{1}', 'b'], 'b antes que {1}, otra vez b'],
    ['X_SELECTED', ['$&'], '$& seleccionados'],
    ['X_SELECTED', ["$'$`$1"], "$'$`$1 seleccionados"],
    ['X_SELECTED', [null], 'null seleccionados'],
    ['NO_EXISTE_X', [1], 'NO_EXISTE_X'],
    ['VACIO', [], 'VACIO'],
    ['VACIO', ['x'], 'VACIO'],
  ])('translate(%s, %j) = %j', async (key, args, expected) => {
    const { KeloI18n, translate } = await freshI18n();
    KeloI18n.loadTranslation(es, true);
    expect(translate(key, ...args)).toBe(expected);
  });

  test('with nothing loaded every key shows as itself and the language is "en"', async () => {
    const { KeloI18n, translate } = await freshI18n();
    expect(KeloI18n.isLoaded()).toBe(false);
    expect(KeloI18n.getLoadedLanguage()).toBe('en');
    expect(translate('X_SELECTED', 3)).toBe('X_SELECTED');
  });

  test('a key named like an object member is not taken from the prototype', async () => {
    const { KeloI18n, translate } = await freshI18n();
    KeloI18n.loadTranslation(es, true);
    expect(translate('constructor')).toBe('constructor');
  });
});

describe('sentence, lower-case forms', () => {
  test.each([
    ['PUNTOS', 'Editar…'],
    ['DOS_PUNTOS', 'Nombre:'],
    ['PREGUNTA', '¿Seguir?'],
    ['EXCLAMACION', '¡Hecho!'],
    ['PALABRA', 'Guardar.'],
    ['CERRAR', 'Cerrar.'],
    ['BLANCO', '   '],
    ['NO_EXISTE', 'NO_EXISTE.'],
  ])('translateSentence(%s) = %j', async (key, expected) => {
    const { KeloI18n, translateSentence } = await freshI18n();
    KeloI18n.loadTranslation(es, true);
    expect(translateSentence(key)).toBe(expected);
  });

  test('translateLower lower-cases the sentence', async () => {
    const { KeloI18n, translateLower } = await freshI18n();
    KeloI18n.loadTranslation(es, true);
    expect(translateLower('ESTADO')).toBe('ítem válido.');
  });

  test('translateWrapped breaks a long text into lines of at most 80 characters', async () => {
    const { KeloI18n, translateWrapped } = await freshI18n();
    const largo = Array.from({ length: 30 }, (_, i) => `palabra${i}`).join(' ');
    KeloI18n.loadTranslation({ language: 'ES', messages: { LARGO: largo } }, true);
    const lineas = translateWrapped('LARGO').split('\n');
    expect(lineas.length).toBeGreaterThan(1);
    expect(lineas.every((l) => l.length <= 80)).toBe(true);
    expect(lineas.join('')).toBe(largo); // the blanks stay at the ends of the lines
  });
});

describe('loading translations', () => {
  const en = { language: 'EN', messages: { CLOSE: 'Close', OK: 'Ok', ONLY_EN: 'English only' } };
  const esPart = { language: 'ES', messages: { CLOSE: 'Cerrar', OK: 'Aceptar', SOLO_ES: 'Sólo español' } };

  test.each([
    // [how the second table is loaded, language, CLOSE, ONLY_EN, SOLO_ES]
    ['replace', 'ES', 'Cerrar', 'ONLY_EN', 'Sólo español'],
    ['overlay', 'EN', 'Cerrar', 'English only', 'Sólo español'],
    ['defaults', 'EN', 'Close', 'English only', 'Sólo español'],
  ])('Spanish loaded over English by %s', async (how, language, close, onlyEn, soloEs) => {
    const { KeloI18n, translate } = await freshI18n();
    KeloI18n.loadTranslation(en, true);
    if (how === 'defaults') KeloI18n.loadDefaults(esPart);
    else KeloI18n.loadTranslation(esPart, how === 'replace');
    expect(KeloI18n.getLoadedLanguage()).toBe(language);
    expect([translate('CLOSE'), translate('ONLY_EN'), translate('SOLO_ES')]).toEqual([close, onlyEn, soloEs]);
  });

  test.each(['overlay', 'defaults'])('%s with nothing loaded takes the given translation', async (how) => {
    const { KeloI18n, translate } = await freshI18n();
    if (how === 'defaults') KeloI18n.loadDefaults(esPart);
    else KeloI18n.loadTranslation(esPart, false);
    expect(KeloI18n.isLoaded()).toBe(true);
    expect(KeloI18n.getLoadedLanguage()).toBe('ES');
    expect(translate('OK')).toBe('Aceptar');
  });

  test('a loaded translation is a copy: later changes to the source table do not leak in', async () => {
    const { KeloI18n, translate } = await freshI18n();
    const table = { language: 'ES', messages: { OK: 'Aceptar' } as Record<string, string> };
    KeloI18n.loadTranslation(table, true);
    table.messages.OK = 'Cambiado';
    expect(translate('OK')).toBe('Aceptar');
  });
});
