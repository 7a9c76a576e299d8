// What the tests of page code bundled from the sources share when they run it against the simulator on
// the development address: the simulator, a desktop and the program, left before the shipped page's
// start, and a runner of the bundle in the program's current document.
import assert from 'node:assert/strict';
import { iniciarSimulador } from '../../../simulador/servidor.js';
import { crearEscritorio } from './escritorio.js';
import { empaquetar } from './empaquetar.js';
import { iniciarPrograma } from './programa.js';
import { dejarArranque } from './sinArranque.js';

/**
 * Bundles `entrada` as the global `nombre` and starts the simulator (its clock at `reloj`), a desktop and
 * the program. `en(cuerpo, ...args)` runs `cuerpo` in the current document with the bundle as `P`,
 * defined once a document and started with its `iniciar`, and answers its result.
 */
export async function paginaContraSimulador(entrada, nombre, reloj) {
  const codigo = await empaquetar(entrada, nombre);
  const sim = await iniciarSimulador({ port: 8020, reloj });
  const escritorio = await crearEscritorio();
  const programa = await iniciarPrograma(escritorio);
  await dejarArranque(programa);
  const en = (cuerpo, ...args) =>
    programa
      .ejecutar(
        `if (!window.${nombre}) { ${codigo}; window.${nombre} = ${nombre}; }
         const P = window.${nombre};
         await P.iniciar();
         ${cuerpo}`,
        ...args,
      )
      .then((r) => ('err' in r ? assert.fail(r.err) : r.ok));
  const cerrar = async () => {
    await programa.cerrar();
    await escritorio.cerrar();
    await sim.close();
  };
  return { sim, escritorio, programa, en, cerrar };
}
