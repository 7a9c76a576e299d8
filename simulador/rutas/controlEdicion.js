// Test controls of the record editors, under "/__sim/": an entry of the import history of an import
// kind, as an import would have left it, without running one.

import { Enrutador } from '../lib/Enrutador.js';
import { cambios } from '../lib/publicar.js';
import { datosNoValidos, json } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

/** @param {Contexto} ctx */
function importacion(ctx) {
  const d = /** @type {any} */ (ctx.peticion.cuerpo);
  if (!d || typeof d.tipo !== 'string' || !d.tipo || !Array.isArray(d.registros))
    throw datosNoValidos('Una importación es {tipo, registros, email?}');
  const persona = d.email ? ctx.estado.personaPorEmail(d.email) : undefined;
  if (d.email && !persona) throw datosNoValidos(`No existe la persona ${d.email}`);
  const registro = cambios(ctx);
  const lista = registro.importaciones.get(d.tipo) ?? [];
  const entrada = {
    id: registro.siguiente++,
    instante: registro.instante(),
    idPersonal: persona?.idPersonal ?? 0,
    operacion: 'IMPORT',
    idEntidad: 0,
    datosJson: JSON.stringify(d.registros),
    contexto: '{}',
  };
  registro.importaciones.set(d.tipo, [...lista, entrada]);
  return json(entrada);
}

export function rutasControlEdicion() {
  return new Enrutador('/__sim').post('/importaciones', importacion, { publica: true });
}
