import { expect, test } from 'vitest';
import { localeActual } from './localeActual';

test.each<
  [string, { idioma?: string; pais?: string } | undefined, string | undefined, string | undefined, string]
>([
  ['the preferences first', { idioma: 'ca', pais: 'ES' }, 'de_DE', 'fr-FR', 'ca-ES'],
  ['a language alone is enough', { idioma: 'en', pais: '' }, 'de_DE', 'fr-FR', 'en-'],
  ['no preferences: the cookie', { idioma: '', pais: '' }, 'de_DE', 'fr-FR', 'de-DE'],
  ['no store: the cookie', undefined, 'it_IT', 'fr-FR', 'it-IT'],
  ['no cookie: the browser', undefined, undefined, 'fr-FR', 'fr-FR'],
  ['an empty cookie: the browser', { idioma: 'e' }, '', 'pt_PT', 'pt-PT'],
  ['only the first "_" becomes "-"', undefined, 'es_ES_x', undefined, 'es-ES_x'],
  ['nothing at all', undefined, undefined, undefined, ''],
])('%s', (_caso, preferencias, cookie, navegador, esperado) => {
  expect(localeActual(preferencias, cookie, navegador)).toBe(esperado);
});
