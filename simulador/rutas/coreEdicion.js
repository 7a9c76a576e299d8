// What the record editors ask of the core service "/QuorviaWeb/restkelo/core": the extra-field
// definitions (changed only in a support-mode session), a person's record with its extra values
// checked against them, and the change log by record and by kind (read only in a support-mode
// session, as the client offers it).

import { Enrutador } from '../lib/Enrutador.js';
import { copia } from '../lib/copia.js';
import { comprobarPropiedadesExtra, definicionDe, tipoDe } from '../lib/camposExtra.js';
import { anotarHistorico } from '../lib/historicos.js';
import { cuerpoJson, parametroEntero } from '../lib/peticion.js';
import { cambios, publicar } from '../lib/publicar.js';
import { bool, datosNoValidos, json, sinPermiso } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

/** The person fields an update may not touch: identity, company and the server's own account. */
const CAMPOS_FIJOS_PERSONAL = new Set(['idPersonal', 'idEmpresa', 'email', 'rol', 'cuenta']);

/** @param {Contexto} ctx */
function exigirSoporte(ctx) {
  if (!ctx.sesion?.modoSoporte) throw sinPermiso('Solo el personal de servicio puede hacerlo');
}

/** @param {Contexto} ctx */
const definiciones = (ctx) => /** @type {any[]} */ (ctx.estado.organizacion.camposExtra);

/** @param {Contexto} ctx @param {number} id */
function definicion(ctx, id) {
  const campo = definiciones(ctx).find((c) => c.idCampoExtra === id);
  if (!campo) throw datosNoValidos(`No existe el campo extra ${id}`);
  return campo;
}

/** @param {Contexto} ctx @param {any} antes @param {any} despues */
function anotarCampo(ctx, antes, despues) {
  const campo = despues ?? antes;
  cambios(ctx).anotar({
    tipoEntidad: 'CAMPO_EXTRA',
    idEntidad: campo.idCampoExtra,
    idPersonal: ctx.usuario.idPersonal,
    antes,
    despues,
    nombre: { nombre: campo.nombre },
  });
}

/** A new field goes after the last of its kind unless it brings its own order. @param {Contexto} ctx */
function nuevoCampo(ctx) {
  exigirSoporte(ctx);
  const datos = cuerpoJson(ctx.peticion, 'objeto');
  const lista = definiciones(ctx);
  const id = lista.reduce((m, c) => Math.max(m, c.idCampoExtra), 0) + 1;
  const campo = definicionDe(datos, lista, id);
  if (!(Number.isInteger(datos.orden) && datos.orden > 0)) {
    const mismos = lista.filter((c) => c.tipoEntidad === campo.tipoEntidad);
    campo.orden = mismos.reduce((m, c) => Math.max(m, c.orden ?? 0), 0) + 1;
  }
  lista.push(campo);
  anotarCampo(ctx, undefined, campo);
  return json(campo);
}

/** Kind and type stay as the field was created. @param {Contexto} ctx */
function setCampo(ctx) {
  exigirSoporte(ctx);
  const datos = cuerpoJson(ctx.peticion, 'objeto');
  const actual = definicion(ctx, Number(datos.idCampoExtra));
  const pedido = { ...actual, ...datos };
  if (pedido.tipoEntidad !== actual.tipoEntidad || tipoDe(pedido) !== actual.tipoDato)
    throw datosNoValidos('El tipo de un campo extra no se puede cambiar');
  const nuevo = definicionDe(pedido, definiciones(ctx), actual.idCampoExtra);
  const antes = copia(actual);
  Object.assign(actual, nuevo);
  anotarCampo(ctx, antes, actual);
  return bool(true);
}

/** @param {Contexto} ctx */
function eliminarCampo(ctx) {
  exigirSoporte(ctx);
  const campo = definicion(ctx, parametroEntero(ctx.peticion, 'id'));
  ctx.estado.organizacion.camposExtra = definiciones(ctx).filter((c) => c !== campo);
  anotarCampo(ctx, campo, undefined);
  return bool(true);
}

/** A supervisor is someone else who exists; 0 leaves the person without one. @param {Contexto} ctx @param {number} id @param {unknown} valor */
function comprobarSupervisor(ctx, id, valor) {
  const supervisor = Number(valor ?? 0);
  if (!Number.isInteger(supervisor) || supervisor < 0)
    throw datosNoValidos(`Supervisor no válido: ${String(valor)}`);
  if (supervisor === id) throw datosNoValidos('Una persona no puede ser su propio supervisor');
  if (supervisor && !ctx.estado.persona(supervisor))
    throw datosNoValidos(`No existe la persona ${supervisor}`);
}

/**
 * A person's record, by whoever may manage people (ORG_PERSONAL over the people they administer):
 * the fields it brings over the stored ones, its extra values checked against the PERSONAL fields.
 * @param {Contexto} ctx
 */
function setPersonal(ctx) {
  const datos = cuerpoJson(ctx.peticion, 'objeto');
  const id = Number(datos.idPersonal);
  const persona = ctx.estado.persona(id);
  if (!persona) throw datosNoValidos(`No existe la persona ${datos.idPersonal}`);
  if (!ctx.estado.tienePermiso(ctx.usuario, 'ORG_PERSONAL') || !ctx.estado.puedeActuarSobre(ctx.usuario, id))
    throw sinPermiso();
  const fecha = ctx.peticion.params.fechaEfecto;
  if (fecha !== '0' && !/^\d{4}-\d{2}-\d{2}$/.test(fecha))
    throw datosNoValidos('La fecha de efecto es yyyy-MM-dd, o 0');
  if ('propiedadesExtra' in datos)
    comprobarPropiedadesExtra(datos.propiedadesExtra, 'PERSONAL', definiciones(ctx));
  if ('supervisor' in datos) comprobarSupervisor(ctx, id, datos.supervisor);
  const antes = ctx.estado.publico(persona);
  const cambio = Object.fromEntries(Object.entries(datos).filter(([k]) => !CAMPOS_FIJOS_PERSONAL.has(k)));
  const despues = { ...antes, ...cambio };
  cambios(ctx).anotar({
    tipoEntidad: 'PERSONAL',
    idEntidad: id,
    idPersonal: ctx.usuario.idPersonal,
    antes,
    despues,
    nombre: { nombre: despues.nombre, apellido1: despues.apellido1 },
  });
  for (const campo of ['tarifa', 'idPerfil', 'idCentroTrabajo', 'idDepartamento'])
    anotarHistorico(ctx.estado, `personal.${campo}`, id, {
      antes: antes[campo],
      despues: despues[campo],
      fecha: fecha === '0' ? ctx.sim.hoy() : fecha,
      desde: antes.fechaAlta ?? '',
    });
  publicar(ctx, 'core/updatePersonal', despues);
  return bool(true);
}

/** @param {Contexto} ctx */
function logEntidad(ctx) {
  exigirSoporte(ctx);
  const { tipoEntidad } = ctx.peticion.params;
  return json(cambios(ctx).deEntidad(tipoEntidad, parametroEntero(ctx.peticion, 'idEntidad')));
}

export function rutasCoreEdicion() {
  return new Enrutador('/QuorviaWeb/restkelo/core')
    .post('/campoExtra', nuevoCampo)
    .put('/campoExtra', setCampo)
    .delete('/campoExtra/{id}', eliminarCampo)
    .put('/personal/{fechaEfecto}', setPersonal)
    .get('/log/{tipoEntidad}/{idEntidad}', logEntidad)
    .get('/log/{tipoEntidad}', (/** @type {Contexto} */ ctx) => {
      exigirSoporte(ctx);
      return json(cambios(ctx).deTipo(ctx.peticion.params.tipoEntidad));
    });
}
