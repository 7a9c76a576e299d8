// @vitest-environment happy-dom
import { beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { getPlatform } from '../../boot/plataforma';
import { KeloCookie } from '../../kelo/preferences/KeloCookie';
import { instalarFetch, FetchGrabado } from '../../pruebas/FetchGrabado';
import {
  CLAVE_LOCALE_LOGIN,
  escribirCookiesLocale,
  getLocaleInicioSesion,
  guardarLocaleInicioSesion,
} from './localeInicioSesion';

const navegador = (locale: string) => vi.spyOn(navigator, 'languages', 'get').mockReturnValue([locale]);

function tipoPlataforma(type: 'desktop' | 'web') {
  const plataforma = getPlatform();
  plataforma.info = { ...plataforma.info, type };
}

beforeAll(async () => {
  await instalarFetch(new FetchGrabado());
});

beforeEach(() => {
  vi.restoreAllMocks();
  localStorage.clear();
  for (const nombre of ['language', 'qv_language']) KeloCookie.delete(nombre);
  tipoPlataforma('desktop');
  navegador('en-US');
});

describe('getLocaleInicioSesion', () => {
  test('the desktop program takes the locale it kept, normalised', () => {
    localStorage.setItem(CLAVE_LOCALE_LOGIN, JSON.stringify('fr_DZ'));
    KeloCookie.set('language', 'de_DE', 90);
    expect(getLocaleInicioSesion()).toBe('fr_FR');
  });

  test('a page outside the program ignores the kept locale', () => {
    tipoPlataforma('web');
    localStorage.setItem(CLAVE_LOCALE_LOGIN, JSON.stringify('fr_FR'));
    expect(getLocaleInicioSesion()).toBe('en_US');
  });

  test('an unreadable kept locale counts as none', () => {
    localStorage.setItem(CLAVE_LOCALE_LOGIN, '{no es json');
    KeloCookie.set('language', 'it_IT', 90);
    expect(getLocaleInicioSesion()).toBe('it_IT');
  });

  // locale cookie, web-language cookie, browser, login locale
  test.each([
    [undefined, undefined, 'fr-DZ', 'fr_FR'], // first start: the browser's locale
    [undefined, undefined, 'ja-MX', 'es_MX'],
    [undefined, undefined, 'ja-JP', 'en_US'],
    ['de_AT', undefined, 'es-ES', 'de_AT'], // the cookie wins over the browser
    ['de_AT', 'en', 'es-ES', 'de_AT'], // the web edition shows German as English: the same language
    ['de_AT', 'ca', 'es-ES', 'ca_ES'], // the web edition was switched to Catalan
    ['es_MX', 'es', 'de-DE', 'es_MX'],
    [undefined, 'eu', 'es-ES', 'eu_ES'],
  ])('cookie %s, web language %s, browser %s: %s', (cookie, idiomaWeb, delNavegador, esperado) => {
    navegador(delNavegador);
    if (cookie) KeloCookie.set('language', cookie, 90);
    if (idiomaWeb) KeloCookie.set('qv_language', idiomaWeb, 90);
    expect(getLocaleInicioSesion()).toBe(esperado);
  });
});

describe('guardarLocaleInicioSesion', () => {
  test('keeps a full locale in the desktop program only', () => {
    guardarLocaleInicioSesion('ca');
    expect(localStorage.getItem(CLAVE_LOCALE_LOGIN)).toBeNull();
    guardarLocaleInicioSesion('ca_ES');
    expect(getPlatform().storage.get(CLAVE_LOCALE_LOGIN)).toBe('ca_ES');
    tipoPlataforma('web');
    guardarLocaleInicioSesion('de_DE');
    expect(getPlatform().storage.get(CLAVE_LOCALE_LOGIN)).toBe('ca_ES');
  });
});

test('the locale cookies: the locale and the language the web edition shows it in', () => {
  const escribir = vi.spyOn(KeloCookie, 'set');
  escribirCookiesLocale('de_CH');
  expect(escribir.mock.calls).toEqual([
    ['language', 'de_CH', 90],
    ['qv_language', 'en', 90],
  ]);
  escribirCookiesLocale('eu_ES');
  expect([KeloCookie.get('language'), KeloCookie.get('qv_language')]).toEqual(['eu_ES', 'eu']);
});
