// A document of the program's origin that does not run the shipped entry (its icon), for tests that run
// page code bundled from the sources over the real bridge: there the bundle's elements and singletons
// meet none of the shipped page's. `busqueda` carries the query a window needs ("?ventana=panel").
import { hasta } from './programa.js';

const ORIGEN = 'quorvia-app://quorvia.localhost';
/** Its path, for a window opened on it. */
export const RUTA_SIN_ARRANQUE = '/favicon.ico';

/**
 * Waits until the shipped page's own start has ended, in the login or waiting for a server that does not
 * answer, so that leaving it cuts none of its steps (the build's production address may be the
 * simulator's, which it then talks to).
 */
function esperarArranque(programa) {
  return hasta(
    () =>
      programa
        .ejecutar(
          `return !!document.querySelector('quorvia-main')?.login || !!document.querySelector('kelo-gateway_wait');`,
        )
        .then(
          (r) => r.ok === true,
          () => false,
        ),
    { que: "the shipped page's start" },
  );
}

/** Waits until the driver's current window holds that document with its bridge. */
export function esperarSinArranque(programa) {
  return hasta(
    () =>
      programa.ejecutar('return [typeof window.__quorvia, document.contentType];').then(
        (r) => r.ok?.[0] === 'object' && r.ok[1].startsWith('image/'),
        () => false,
      ),
    { que: 'the bridge in the document without the entry' },
  );
}

/** Puts that document in the driver's current window and waits for its bridge. */
export async function sinArranque(programa, busqueda = '') {
  await programa.navegar(`${ORIGEN}${RUTA_SIN_ARRANQUE}${busqueda}`);
  await esperarSinArranque(programa);
}

/** Once the shipped page's own start has ended, leaves it for that document. */
export async function dejarArranque(programa) {
  await esperarArranque(programa);
  await sinArranque(programa);
}
