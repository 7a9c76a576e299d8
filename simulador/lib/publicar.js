// What the server does after each of its own writes of shared data: the store action that carries
// the change is added to the company's action list and pushed to every open socket, so that other
// clients see it at once and a later incremental load reads it.

/**
 * @param {import('./Simulador.js').Contexto} ctx
 * @param {string} accion "slice/name"
 * @param {unknown} [payload]
 */
export function publicar(ctx, accion, payload) {
  const registrada = ctx.estado.agregarAccion({ accion, payload });
  ctx.sim.canal.difundir({
    accion,
    datos: registrada.payload,
    scope: 'EMPRESA',
    aplicar: true,
    idAccion: registrada.idAccion,
    codigo: 100,
  });
}

/** The change log of the simulator's state. @param {import('./Simulador.js').Contexto} ctx */
export const cambios = (ctx) =>
  /** @type {import('./RegistroCambios.js').RegistroCambios} */ (ctx.estado.cambios);
