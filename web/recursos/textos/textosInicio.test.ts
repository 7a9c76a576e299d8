import { expect, test } from 'vitest';
import { keloMessagesEs } from '../../kelo/i18n/keloMessagesEs';
import { fuenteModulo, modulosEstaticos } from '../../pruebas/grafoImports';
import { textosEs } from '../../pruebas/textos';
import { textosInicio } from './cargadoresIdiomas';

/**
 * What the page runs before the login paints: the entry and what it imports, the main element the start
 * imports on demand, the update check it runs before asking for the session with the boxes it shows
 * when there is an update, and the wait screen for a server that does not answer.
 */
const ARRANQUE = [
  'app/main.ts',
  'shell/main/QuorviaMain.ts',
  'boot/comprobarActualizaciones.ts',
  'boot/CajasActualizacion.ts',
  'kelo/gateway/KeloGateway.ts',
];

test('every key the start and the login name is in the built-in texts, not in those loaded later', () => {
  const modulos = [...modulosEstaticos(ARRANQUE)].filter(
    (m) => !m.includes('/textos/') && !m.includes('/i18n/'),
  );
  const faltan = modulos.flatMap((modulo) =>
    [...fuenteModulo(modulo).matchAll(/['"`]([A-Z][A-Z0-9_]+)['"`]/g)]
      .map(([, clave]) => clave)
      .filter((clave) => clave in textosEs && !(clave in textosInicio.es) && !(clave in keloMessagesEs))
      .map((clave) => `${modulo}: ${clave}`),
  );
  expect(faltan).toEqual([]);
  // the walk follows the start for real: the login and the session's logic are on it
  expect(modulos).toEqual(
    expect.arrayContaining(['shell/login/QuorviaLogin.ts', 'server/sesion/LogicaSesion.ts']),
  );
});
