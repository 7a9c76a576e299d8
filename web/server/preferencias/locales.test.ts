import { afterEach, describe, expect, test, vi } from 'vitest';
import { translate } from '../../kelo/i18n/KeloI18n';
import { cargadorAplicacion } from '../../pruebas/textos';
import { aplicarIdioma } from './idiomas';
import { KeloWeekDay } from '../../kelo/util/KeloFormat';
import {
  getComprobarIdiomaWeb,
  getCountryName,
  getLenguageCountrys,
  getLocaleFormat,
  getLocalesSoportados,
  getPaisesSoportados,
  localeSoportado,
  normalizarLocale,
} from './locales';

/** The browser's preferred languages, as the framework reads them. */
function navegador(...idiomas: string[]) {
  vi.stubGlobal('navigator', { languages: idiomas, language: idiomas[0] });
}

afterEach(() => vi.unstubAllGlobals());

describe('normalizarLocale', () => {
  test.each([
    ['es_ES', 'es_ES'],
    ['es-mx', 'es_MX'],
    ['ES_co', 'es_CO'],
    ['fr-DZ', 'fr_FR'], // French for Algeria: the language's default country
    ['fr_CA', 'fr_CA'],
    ['de', 'de_DE'],
    ['pt-AO', 'pt_PT'],
    ['en-AU', 'en_US'],
    ['ca_FR', 'ca_ES'],
    ['eu', 'eu_ES'],
    ['el-CY', 'el_CY'],
    ['ja-MX', 'es_MX'], // unsupported language, a country with Spanish
    ['nl-CA', 'en_CA'], // English wins over Spanish where both exist
    ['nl-US', 'en_US'],
    ['zh-CN', 'en_US'], // neither language nor country
    ['', 'en_US'],
    [undefined, 'en_US'],
  ])('%s gives %s', (locale, normalizado) => {
    expect(normalizarLocale(locale)).toBe(normalizado);
  });
});

describe('getLocaleFormat', () => {
  test.each([
    ['es_ES', 'es-ES', KeloWeekDay.MONDAY, '.', ',', 'dd/MM/yy'],
    ['es-cr', 'es-CR', KeloWeekDay.MONDAY, ' ', ',', 'd/M/yy'],
    ['en_US', 'en-US', KeloWeekDay.SUNDAY, ',', '.', 'M/d/yy'],
    ['en_GB', 'en-GB', KeloWeekDay.MONDAY, ',', '.', 'dd/MM/yy'],
    ['de-CH', 'de-CH', KeloWeekDay.MONDAY, '’', '.', 'dd.MM.yyyy'],
    ['fr_CA', 'fr-CA', KeloWeekDay.SUNDAY, ' ', ',', 'yyyy-MM-dd'],
    ['pt_PT', 'pt-PT', KeloWeekDay.MONDAY, ' ', ',', 'dd/MM/yyyy'],
    ['el_GR', 'el-GR', KeloWeekDay.MONDAY, '.', ',', 'd/M/yyyy'],
    ['eu_ES', 'eu-ES', KeloWeekDay.MONDAY, '.', ',', 'dd/MM/yy'],
  ])('%s is %s', (locale, esperado, firstDayOfWeek, thousandsSeparator, decimalsSeparator, dateFormat) => {
    navegador('en-US');
    expect(getLocaleFormat(locale)).toEqual({
      locale: esperado,
      firstDayOfWeek,
      thousandsSeparator,
      decimalsSeparator,
      dateFormat,
    });
  });

  test.each([
    // language alone, the browser's locale, the format taken
    ['de', 'de-AT', 'de-AT'], // the browser speaks German from Austria
    ['de', 'en-GB', 'de-DE'], // the browser speaks another language: the default country
    ['de', 'de-NL', 'de-DE'], // German, but no German locale for that country
    ['fr_DZ', 'fr-BE', 'fr-BE'], // a country the language has no locale for counts as none
    ['ca', 'ca-ES', 'ca-ES'],
    ['en', 'en-IE', 'en-IE'],
    ['en', 'es-ES', 'en-US'],
  ])('%s with a browser in %s gives %s', (locale, delNavegador, esperado) => {
    navegador(delNavegador);
    expect(getLocaleFormat(locale)?.locale).toBe(esperado);
  });

  test('an unsupported language has no format', () => {
    navegador('ja-JP');
    expect(getLocaleFormat('ja')).toBeUndefined();
    expect(getLocaleFormat('')).toBeUndefined();
  });
});

describe('the locale table', () => {
  test('44 locales in the order of the selects; each language lists its countries in that order', () => {
    const locales = getLocalesSoportados().map((l) => l.locale);
    expect(locales).toHaveLength(44);
    expect(locales.slice(0, 3)).toEqual(['es-AR', 'es-BO', 'es-CL']);
    expect(locales.slice(-2)).toEqual(['ca-ES', 'eu-ES']);
    expect(getLenguageCountrys('fr')).toEqual(['FR', 'BE', 'CA', 'LU', 'MC', 'CH']);
    expect(getLenguageCountrys('EL')).toEqual(['GR', 'CY']);
    expect(getLenguageCountrys('ja')).toEqual([]);
    expect(getPaisesSoportados()).toHaveLength(35);
  });

  test.each([
    ['es-ES', true],
    ['ES_es', true],
    ['es-FR', false],
    ['es', false],
  ])('localeSoportado(%s) is %s', (locale, soportado) => {
    expect(localeSoportado(locale)).toBe(soportado);
  });

  test.each([
    ['es', 'es'],
    ['CA', 'ca'],
    ['eu', 'eu'],
    ['en', 'en'],
    ['de', 'en'],
    ['pt', 'en'],
    ['', 'en'],
  ])('the web edition shows %s as %s', (idioma, web) => {
    expect(getComprobarIdiomaWeb(idioma)).toBe(web);
  });

  test.each(['es', 'en', 'ca', 'de', 'el', 'eu', 'fr', 'it', 'pt'])(
    'in %s every country of the table has its name, and an unknown one is DESCONOCIDO',
    async (idioma) => {
      const cargador = cargadorAplicacion();
      await cargador.cargar(idioma);
      aplicarIdioma(idioma, cargador);
      const sinNombre = getPaisesSoportados().filter((pais) => /^[A-Z_]+$/.test(getCountryName(pais)));
      expect(sinNombre).toEqual([]);
      expect(getCountryName('JP')).toBe(translate('DESCONOCIDO'));
      expect(getCountryName('JP')).not.toBe('DESCONOCIDO');
    },
  );

  test.each([
    ['de', 'gb', 'Vereinigtes Königreich'],
    ['el', 'CY', 'Κύπρος'],
    ['eu', 'US', 'Ameriketako Estatu Batuak'],
  ])('in %s the country %s is %s', async (idioma, pais, nombre) => {
    const cargador = cargadorAplicacion();
    await cargador.cargar(idioma);
    aplicarIdioma(idioma, cargador);
    expect(getCountryName(pais)).toBe(nombre);
  });
});
