// The administration screens on the editing base in the real binary against the service simulator on
// the development address: the page side (paginaEdicion) bundled once and run in a document of the
// program's origin, signed in as the given user.
import assert from 'node:assert/strict';
import { iniciarSimulador } from '../../../simulador/servidor.js';
import { crearEscritorio } from './escritorio.js';
import { empaquetar } from './empaquetar.js';
import { iniciarPrograma } from './programa.js';
import { dejarArranque } from './sinArranque.js';

/**
 * Starts the simulator, the display and the program and signs in; answers `en` (runs page code with
 * the page side as `P` and answers its value), the program, the display and `cerrar`.
 */
export async function hostEdicion(email) {
  const codigo = await empaquetar('tests/e2e/soporte/paginaEdicion.js', 'paginaEdicion');
  const sim = await iniciarSimulador({ port: 8020, reloj: '2026-03-02T08:00:00Z' });
  const escritorio = await crearEscritorio();
  const programa = await iniciarPrograma(escritorio);
  const en = (cuerpo, ...args) =>
    programa
      .ejecutar(
        `if (!window.paginaEdicion) { ${codigo}; window.paginaEdicion = paginaEdicion; }
         const P = window.paginaEdicion;
         await P.iniciar();
         ${cuerpo}`,
        ...args,
      )
      .then((r) => ('err' in r ? assert.fail(r.err) : r.ok));
  await dejarArranque(programa);
  await en('await P.entrar(args[0]);', email);
  return {
    en,
    programa,
    escritorio,
    cerrar: async () => {
      await programa.cerrar();
      await escritorio.cerrar();
      await sim.close();
    },
  };
}
