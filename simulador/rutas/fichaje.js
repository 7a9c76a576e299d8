// Reads of the clock-in service "/QuorviaWeb/restkelo/fich" that the store's full load makes:
// the user's personal and group configuration, locations, the validation steps assigned to the
// user and, for validators, every group and personal configuration they work with.

import { Enrutador } from '../lib/Enrutador.js';
import { EstadoSimulador } from '../lib/EstadoSimulador.js';
import { parametroEntero } from '../lib/peticion.js';
import { datosNoValidos, json, jsonOpcional, sinPermiso } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

/** @param {Contexto} ctx @param {number} idPersonal */
function configuracionPersonal(ctx, idPersonal) {
  return (
    ctx.estado.fichaje.configuracionesPersonal.find(
      (/** @type {any} */ c) => c.idPersonal === idPersonal,
    ) ?? {
      idPersonal,
      idGrupo: 0,
      notificaciones: false,
      fichajeConInicio: false,
      fichajeCierreWindows: false,
    }
  );
}

/** The groups whose validation steps name the user. @param {Contexto} ctx */
function gruposQueValida(ctx) {
  return ctx.estado.fichaje.grupos.filter((/** @type {any} */ g) =>
    (g.pasos ?? []).some((/** @type {any} */ p) => p.idPersonal === ctx.usuario.idPersonal),
  );
}

/** Configurations of others are for validators, clock-in configurators and administrators. @param {Contexto} ctx */
function administraFichaje(ctx) {
  return (
    ctx.estado.tienePermiso(ctx.usuario, 'FICH_CONFIGURAR') ||
    EstadoSimulador.rolCumple(ctx.usuario.rol, 'L_ADMIN')
  );
}

/** @param {Contexto} ctx */
function configuracionesGrupo(ctx) {
  if (administraFichaje(ctx)) return json(ctx.estado.fichaje.grupos);
  const propios = gruposQueValida(ctx);
  if (!propios.length) throw sinPermiso();
  return json(propios);
}

/** @param {Contexto} ctx */
function configuracionesPersonal(ctx) {
  const todas = ctx.estado.fichaje.configuracionesPersonal;
  if (administraFichaje(ctx)) return json(todas);
  const grupos = new Set(gruposQueValida(ctx).map((/** @type {any} */ g) => g.idGrupo));
  if (!grupos.size) throw sinPermiso();
  return json(todas.filter((/** @type {any} */ c) => grupos.has(c.idGrupo)));
}

export function rutasFichaje() {
  const modulo = { modulo: 'FICHAJE' };
  return new Enrutador('/QuorviaWeb/restkelo/fich')
    .get(
      '/configuracionPersonalFichaje/{idPersonal}',
      (/** @type {Contexto} */ ctx) => {
        const id = parametroEntero(ctx.peticion, 'idPersonal');
        if (!ctx.estado.persona(id)) throw datosNoValidos(`No existe la persona ${id}`);
        if (!ctx.estado.puedeActuarSobre(ctx.usuario, id) && !administraFichaje(ctx)) throw sinPermiso();
        return json(configuracionPersonal(ctx, id));
      },
      modulo,
    )
    .get('/configuracionPersonalFichaje', configuracionesPersonal, modulo)
    .get(
      '/miConfiguracionGrupoFichaje',
      (/** @type {Contexto} */ ctx) => {
        const { idGrupo } = configuracionPersonal(ctx, ctx.usuario.idPersonal);
        return jsonOpcional(ctx.estado.fichaje.grupos.find((/** @type {any} */ g) => g.idGrupo === idGrupo));
      },
      modulo,
    )
    .get('/configuracionesGrupoFichaje', configuracionesGrupo, modulo)
    .get('/ubicacion', (/** @type {Contexto} */ ctx) => json(ctx.estado.fichaje.ubicaciones), modulo)
    .get(
      '/pasos',
      (/** @type {Contexto} */ ctx) =>
        json(
          gruposQueValida(ctx).flatMap((/** @type {any} */ g) =>
            g.pasos
              .filter((/** @type {any} */ p) => p.idPersonal === ctx.usuario.idPersonal)
              .map((/** @type {any} */ p) => ({
                idGrupo: g.idGrupo,
                nombreGrupo: g.nombre,
                paso: p.paso,
                nombrePaso: p.nombre,
              })),
          ),
        ),
      modulo,
    );
}
