// The report server "/QuorviaWeb/restkelo/birt-report": a generation is started with its parameters
// (POST generate answers {reportId}), its state is polled (progress-state/{id}) until it is complete,
// and the finished file is fetched from the path the last state names. A report is seen only by the
// user who asked for it. Test controls set what the next report does.

import { Enrutador } from '../lib/Enrutador.js';
import { cuerpoJson } from '../lib/peticion.js';
import { archivo, datosNoValidos, ErrorServidor, Codigo, json } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

/** @param {Contexto} ctx @returns {import('../lib/Informes.js').Informes} */
const informes = (ctx) => /** @type {any} */ (ctx.estado).informes;

const noEncontrado = () => new ErrorServidor(Codigo.ERROR, 'No existe el informe', 404);

export function rutasInformes() {
  return new Enrutador('/QuorviaWeb/restkelo/birt-report')
    .post('/generate', (/** @type {Contexto} */ ctx) =>
      json({ reportId: informes(ctx).iniciar(ctx.usuario, cuerpoJson(ctx.peticion, 'objeto')) }),
    )
    .get('/progress-state/{id}', async (/** @type {Contexto} */ ctx) => {
      const respuesta = await informes(ctx).sondear(ctx.usuario, ctx.peticion.params.id);
      if (!respuesta) throw noEncontrado();
      return json(respuesta);
    })
    .get('/download/{id}', (/** @type {Contexto} */ ctx) => {
      const fichero = informes(ctx).archivo(ctx.usuario, ctx.peticion.params.id);
      if (!fichero) throw noEncontrado();
      const respuesta = archivo(fichero.cuerpo, fichero.tipo);
      respuesta.cabeceras['Content-Disposition'] = `attachment; filename="${fichero.nombre}"`;
      return respuesta;
    });
}

/**
 * The test control of the next report: `sin404` polls answered 404 first, `fallarEnPaso` the poll
 * at which it fails halfway, `archivoAusente` a finished file that never arrives.
 */
export function rutasControlInformes() {
  return new Enrutador('/__sim').post(
    '/informes/siguiente',
    (/** @type {Contexto} */ ctx) => {
      const d = /** @type {any} */ (ctx.peticion.cuerpo) ?? {};
      const entero = (/** @type {unknown} */ v) => v === undefined || (Number.isInteger(v) && Number(v) >= 0);
      if (!entero(d.sin404) || !(d.fallarEnPaso == null || entero(d.fallarEnPaso)))
        throw datosNoValidos('El cuerpo es {sin404?, fallarEnPaso?, archivoAusente?}');
      informes(ctx).ensayo = {
        sin404: d.sin404 ?? 0,
        fallarEnPaso: d.fallarEnPaso ?? null,
        archivoAusente: Boolean(d.archivoAusente),
      };
      return json(informes(ctx).ensayo);
    },
    { publica: true },
  );
}
