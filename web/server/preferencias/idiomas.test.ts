import { describe, expect, test } from 'vitest';
import { KeloI18n, translate } from '../../kelo/i18n/KeloI18n';
import { CargadorIdiomas } from '../../recursos/textos/CargadorIdiomas';
import { cargadoresMarco } from '../../recursos/textos/cargadoresIdiomas';
import { cargadorAplicacion } from '../../pruebas/textos';
import { aplicarIdioma, IDIOMAS, inicialesDias, setQuorviaLanguage } from './idiomas';

const LUNES_A_DOMINGO = [
  'MONDAY_AB1',
  'TUESDAY_AB1',
  'WEDNESDAY_AB1',
  'THURSDAY_AB1',
  'FRIDAY_AB1',
  'SATURDAY_AB1',
  'SUN_AB1',
];

const NOMBRES_CATALAN = {
  LUNES: 'Dilluns', MARTES: 'Dimarts', MIERCOLES: 'Dimecres', JUEVES: 'Dijous',
  VIERNES: 'Divendres', SABADO: 'Dissabte', DOMINGO: 'Diumenge',
}; // prettier-ignore
const ABREVIATURAS_CATALAN = { LUN: 'Dl', MAR: 'Dt', MIE: 'Dc', JUE: 'Dj', VIE: 'Dv', SAB: 'Ds', DOM: 'Dg' };

describe('weekday initials', () => {
  test.each([
    ['Catalan', ABREVIATURAS_CATALAN, ['DL', 'DT', 'DC', 'DJ', 'DV', 'DS', 'DG']],
    [
      'Basque',
      { LUN: 'al.', MAR: 'ar.', MIE: 'az.', JUE: 'og.', VIE: 'or.', SAB: 'lr.', DOM: 'ig.' },
      ['AL', 'AR', 'AZ', 'OG', 'OR', 'LR', 'IG'],
    ],
    [
      'German',
      { LUN: 'Mo', MAR: 'Di', MIE: 'Mi', JUE: 'Do', VIE: 'Fr', SAB: 'Sa', DOM: 'So' },
      ['MO', 'DI', 'MI', 'DO', 'FR', 'SA', 'SO'],
    ],
    [
      'Portuguese',
      { LUN: 'Seg', MAR: 'Ter', MIE: 'Qua', JUE: 'Qui', VIE: 'Sex', SAB: 'Sáb', DOM: 'Dom' },
      ['SEG', 'TER', 'QUA', 'QUI', 'SEX', 'SÁB', 'DOM'],
    ],
    [
      'distinct first letters',
      { LUN: 'Lu', MAR: 'Ma', MIE: 'Xe', JUE: 'Jo', VIE: 'Ve', SAB: 'Sa', DOM: 'Do' },
      ['L', 'M', 'X', 'J', 'V', 'S', 'D'],
    ],
    [
      'two equal abbreviations',
      { LUN: 'A', MAR: 'A', MIE: 'B', JUE: 'C', VIE: 'D', SAB: 'E', DOM: 'F' },
      ['A', 'A', 'B', 'C', 'D', 'E', 'F'],
    ],
  ])(
    '%s: the shortest beginnings of its abbreviations that tell the days apart',
    (_idioma, abreviaturas, iniciales) => {
      expect(inicialesDias({ ...NOMBRES_CATALAN, ...abreviaturas })).toEqual(iniciales);
    },
  );

  test('without all seven abbreviations, the first letter of each day name', () => {
    const { LUN, MAR } = ABREVIATURAS_CATALAN;
    expect(inicialesDias({ ...NOMBRES_CATALAN, LUN, MAR })).toEqual(['D', 'D', 'D', 'D', 'D', 'D', 'D']);
  });
});

test.each([
  ['ca', ['DL', 'DT', 'DC', 'DJ', 'DV', 'DS', 'DG']],
  ['eu', ['AL', 'AR', 'AZ', 'OG', 'OR', 'LR', 'IG']],
  ['el', ['ΔΕ', 'ΤΡ', 'ΤΕ', 'ΠΕ', 'ΠΑ', 'ΣΑ', 'ΚΥ']],
  ['de', ['MO', 'DI', 'MI', 'DO', 'FR', 'SA', 'SO']],
])("the application's %s table gives seven different weekday initials", async (idioma, iniciales) => {
  await setQuorviaLanguage(idioma, cargadorAplicacion());
  expect(LUNES_A_DOMINGO.map((clave) => translate(clave))).toEqual(iniciales);
});

describe('aplicarIdioma', () => {
  test("fills the framework's calendar keys from the language's own texts, replacing the previous table", () => {
    IDIOMAS.registrar('ca', { ...NOMBRES_CATALAN, ...ABREVIATURAS_CATALAN, MARZO: 'Març', HOLA: 'Hola' });
    KeloI18n.loadTranslation({ language: 'XX', messages: { SOLO_ANTES: 'antes' } }, true);
    expect(aplicarIdioma('ca')).toBe(true);
    expect(KeloI18n.getLoadedLanguage()).toBe('CA');
    expect(translate('MARCH')).toBe('Març');
    expect(LUNES_A_DOMINGO.map((clave) => translate(clave))).toEqual([
      'DL',
      'DT',
      'DC',
      'DJ',
      'DV',
      'DS',
      'DG',
    ]);
    expect(translate('SOLO_ANTES')).toBe('SOLO_ANTES');
  });

  test("Spanish and English keep the framework's own calendar texts", async () => {
    await IDIOMAS.cargar('es');
    aplicarIdioma('es');
    expect(LUNES_A_DOMINGO.map((clave) => translate(clave))).toEqual(['L', 'M', 'X', 'J', 'V', 'S', 'D']);
    expect(translate('MARCH')).toBe('Marzo');
  });

  test('no language applies nothing', () => {
    expect(aplicarIdioma('')).toBe(false);
  });
});

describe('setQuorviaLanguage', () => {
  /** A loader whose tables arrive when the test hands them over. */
  function cargadorConEspera() {
    const entregar = new Map<string, (tabla: Record<string, string>) => void>();
    const esperar = (idioma: string) => () =>
      new Promise<Record<string, string>>((resolver) => entregar.set(idioma, resolver));
    const cargador = new CargadorIdiomas(
      { HOLA: 'Hola' },
      { en: esperar('en'), de: esperar('de') },
      cargadoresMarco,
    );
    return {
      cargador,
      entregar: (idioma: string, tabla: Record<string, string>) => entregar.get(idioma)!(tabla),
    };
  }

  test('the language shows at once with what is loaded and again once its tables arrive', async () => {
    const { cargador, entregar } = cargadorConEspera();
    const aplicado = setQuorviaLanguage('DE', cargador);
    expect(KeloI18n.getLoadedLanguage()).toBe('DE');
    expect(translate('HOLA')).toBe('Hola');
    entregar('en', { HOLA: 'Hello' });
    entregar('de', { HOLA: 'Hallo' });
    expect(await aplicado).toBe(true);
    expect(translate('HOLA')).toBe('Hallo');
    // loaded now: applied at once
    await setQuorviaLanguage('es', cargador);
    expect(await setQuorviaLanguage('de', cargador)).toBe(true);
    expect(translate('HOLA')).toBe('Hallo');
  });

  test('a language asked for while another loads is not replaced when the older load ends', async () => {
    const { cargador, entregar } = cargadorConEspera();
    const aleman = setQuorviaLanguage('de', cargador);
    const espanol = setQuorviaLanguage('es', cargador);
    entregar('en', { HOLA: 'Hello' });
    entregar('de', { HOLA: 'Hallo' });
    expect(await aleman).toBe(true);
    expect(await espanol).toBe(true);
    expect(KeloI18n.getLoadedLanguage()).toBe('ES');
    expect(translate('HOLA')).toBe('Hola');
  });

  test('no language loads nothing', async () => {
    expect(await setQuorviaLanguage(undefined)).toBe(false);
  });
});
