// The configuration side of the clock-in service "/QuorviaWeb/restkelo/fich": the users' personal
// settings and groups, the groups' members and validation steps, locations with their presence
// checks, the network address, and the presence of the people a user may see. Reading others'
// settings is for validators, clock-in configurators and administrators; changing them for the
// last two (a user changes only their own switches).

import { Enrutador } from '../lib/Enrutador.js';
import { EstadoSimulador } from '../lib/EstadoSimulador.js';
import { copia } from '../lib/copia.js';
import { sumarDias } from '../lib/fechas.js';
import { DIRECCION_LOCAL } from '../lib/Fichajes.js';
import { cuerpoJson, parametroEntero } from '../lib/peticion.js';
import {
  Codigo,
  ErrorServidor,
  bool,
  datosNoValidos,
  json,
  jsonOpcional,
  sinPermiso,
  texto,
} from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

const TIPOS_PRUEBA = new Set(['GPS', 'IP_ESTATICA', 'IP_DINAMICA', 'RED', 'MAC', 'UUID', 'TOKEN']);
const INTERRUPTORES = ['notificaciones', 'fichajeConInicio', 'fichajeCierreWindows'];

/** @param {Contexto} ctx */
const fichajes = (ctx) => /** @type {import('../lib/Fichajes.js').Fichajes} */ (ctx.estado.fichajes);

/** The groups whose validation steps name the user. @param {Contexto} ctx */
function gruposQueValida(ctx) {
  return fichajes(ctx).grupos.filter((g) => fichajes(ctx).pasosDe(g, ctx.usuario.idPersonal).length > 0);
}

/** @param {Contexto} ctx */
const administraFichaje = (ctx) => fichajes(ctx).administra(ctx.usuario);

/** @param {Contexto} ctx */
function exigirAdministracion(ctx) {
  if (!administraFichaje(ctx)) throw sinPermiso();
}

/** @param {Contexto} ctx */
function configuracionesGrupo(ctx) {
  if (administraFichaje(ctx)) return json(fichajes(ctx).grupos);
  const propios = gruposQueValida(ctx);
  if (!propios.length) throw sinPermiso();
  return json(propios);
}

/** @param {Contexto} ctx */
function configuracionesPersonal(ctx) {
  const todas = fichajes(ctx).configuraciones;
  if (administraFichaje(ctx)) return json(todas);
  const grupos = new Set(gruposQueValida(ctx).map((g) => g.idGrupo));
  if (!grupos.size) throw sinPermiso();
  return json(todas.filter((c) => grupos.has(c.idGrupo)));
}

/** A user changes their own switches; the group, and anybody's settings, only who administers clock-in. @param {Contexto} ctx */
function setConfiguracionPersonal(ctx) {
  const datos = cuerpoJson(ctx.peticion, 'objeto');
  const f = fichajes(ctx);
  const idPersonal = Number(datos.idPersonal);
  if (!ctx.estado.persona(idPersonal)) throw datosNoValidos(`No existe la persona ${datos.idPersonal}`);
  const actual = copia(f.configuracion(idPersonal));
  const propia = idPersonal === ctx.usuario.idPersonal;
  if (!administraFichaje(ctx) && (!propia || (datos.idGrupo ?? actual.idGrupo) !== actual.idGrupo))
    throw sinPermiso();
  const idGrupo = Number(datos.idGrupo ?? actual.idGrupo);
  if (idGrupo > 0 && !f.grupo(idGrupo)) throw datosNoValidos(`No existe el grupo ${idGrupo}`);
  const nueva = { ...actual, idGrupo };
  for (const campo of INTERRUPTORES) if (typeof datos[campo] === 'boolean') nueva[campo] = datos[campo];
  const i = f.configuraciones.findIndex((c) => c.idPersonal === idPersonal);
  if (i >= 0) f.configuraciones[i] = nueva;
  else f.configuraciones.push(nueva);
  return json(nueva);
}

/** @param {Contexto} ctx */
function miembros(ctx) {
  const idGrupo = parametroEntero(ctx.peticion, 'idGrupo');
  if (!administraFichaje(ctx) && !gruposQueValida(ctx).length) throw sinPermiso();
  return json(
    fichajes(ctx)
      .configuraciones.filter((c) => c.idGrupo > 0 && (idGrupo === 0 || c.idGrupo === idGrupo))
      .map((c) => ({ idPersonal: c.idPersonal, idGrupo: c.idGrupo })),
  );
}

/** The listed people move to the group; its members not listed leave it. @param {Contexto} ctx */
function setMiembros(ctx) {
  exigirAdministracion(ctx);
  const idGrupo = parametroEntero(ctx.peticion, 'idGrupo');
  const f = fichajes(ctx);
  if (!f.grupo(idGrupo)) throw datosNoValidos(`No existe el grupo ${idGrupo}`);
  const lista = cuerpoJson(ctx.peticion, 'lista');
  const ids = new Set(lista.map((/** @type {any} */ m) => Number(m.idPersonal)));
  for (const id of ids) if (!ctx.estado.persona(id)) throw datosNoValidos(`No existe la persona ${id}`);
  for (const c of f.configuraciones) if (c.idGrupo === idGrupo && !ids.has(c.idPersonal)) c.idGrupo = 0;
  for (const id of ids) {
    const c = f.configuraciones.find((x) => x.idPersonal === id);
    if (c) c.idGrupo = idGrupo;
    else f.configuraciones.push({ ...f.configuracion(id), idGrupo });
  }
  return bool(true);
}

/** A group as the server stores it: the client's fields over the defaults, its steps with ids. @param {Contexto} ctx @param {any} datos @param {number} idGrupo */
function grupoDe(ctx, datos, idGrupo) {
  if (typeof datos.nombre !== 'string' || !datos.nombre.trim())
    throw datosNoValidos('El grupo necesita un nombre');
  const f = fichajes(ctx);
  for (const campo of ['toleranciaEntrada', 'toleranciaSalida', 'toleranciaDuracion', 'diasParaRevision']) {
    const valor = datos[campo];
    if (valor !== undefined && (!Number.isInteger(valor) || valor < 0 || valor > 120))
      throw datosNoValidos(`${campo} va de 0 a 120`);
  }
  const pasos = (datos.pasos ?? []).map((/** @type {any} */ p) => {
    if (!ctx.estado.persona(Number(p.idPersonal)))
      throw datosNoValidos('Cada paso de validación necesita quien valida');
    return { ...p, idGrupo, idPaso: p.idPaso > 0 ? p.idPaso : f.siguiente.paso++ };
  });
  return { ...datos, idGrupo, pasos };
}

/** @param {Contexto} ctx */
function nuevoGrupo(ctx) {
  exigirAdministracion(ctx);
  const f = fichajes(ctx);
  const grupo = grupoDe(ctx, cuerpoJson(ctx.peticion, 'objeto'), f.siguiente.grupo++);
  f.grupos.push(grupo);
  return json(grupo);
}

/** @param {Contexto} ctx */
function setGrupo(ctx) {
  exigirAdministracion(ctx);
  const idGrupo = parametroEntero(ctx.peticion, 'idGrupo');
  const f = fichajes(ctx);
  const i = f.grupos.findIndex((g) => g.idGrupo === idGrupo);
  if (i < 0) throw datosNoValidos(`No existe el grupo ${idGrupo}`);
  f.grupos[i] = grupoDe(ctx, { ...f.grupos[i], ...cuerpoJson(ctx.peticion, 'objeto') }, idGrupo);
  return bool(true);
}

/** A group with members is not deleted. @param {Contexto} ctx */
function eliminarGrupo(ctx) {
  exigirAdministracion(ctx);
  const idGrupo = parametroEntero(ctx.peticion, 'idGrupo');
  const f = fichajes(ctx);
  if (!f.grupo(idGrupo)) throw datosNoValidos(`No existe el grupo ${idGrupo}`);
  if (f.configuraciones.some((c) => c.idGrupo === idGrupo))
    throw new ErrorServidor(Codigo.ERROR_LOGICA, 'El grupo tiene miembros: asígnelos antes a otro grupo');
  f.estado.fichaje.grupos = f.grupos.filter((g) => g.idGrupo !== idGrupo);
  return bool(true);
}

/** @param {Contexto} ctx */
function pasos(ctx) {
  return json(
    gruposQueValida(ctx).flatMap((g) =>
      fichajes(ctx)
        .pasosDe(g, ctx.usuario.idPersonal)
        .map((/** @type {any} */ p) => ({
          idGrupo: g.idGrupo,
          nombreGrupo: g.nombre,
          paso: p.paso,
          nombrePaso: p.nombre,
        })),
    ),
  );
}

// Locations and presence checks

/** @param {any} datos @param {number} idUbicacion */
function ubicacionDe(datos, idUbicacion) {
  if (typeof datos.nombre !== 'string' || !datos.nombre.trim())
    throw datosNoValidos('La ubicación necesita un nombre');
  const { idCentroTrabajo = 0, idCliente = 0, descripcion = '' } = datos;
  return { idUbicacion, nombre: datos.nombre.trim(), descripcion, idCentroTrabajo, idCliente };
}

/** @param {Contexto} ctx @param {number} idUbicacion */
function ubicacion(ctx, idUbicacion) {
  const encontrada = ctx.estado.fichaje.ubicaciones.find(
    (/** @type {any} */ u) => u.idUbicacion === idUbicacion,
  );
  if (!encontrada) throw datosNoValidos(`No existe la ubicación ${idUbicacion}`);
  return encontrada;
}

/** @param {Contexto} ctx @param {any} datos @param {number} idPruebaPresencia */
function pruebaDe(ctx, datos, idPruebaPresencia) {
  ubicacion(ctx, Number(datos.idUbicacion));
  const tipo = datos.tipoPruebaPresencia ?? 'IP_ESTATICA';
  if (!TIPOS_PRUEBA.has(tipo)) throw datosNoValidos(`Tipo de prueba de presencia desconocido: ${tipo}`);
  const prueba = {
    idPruebaPresencia,
    idUbicacion: Number(datos.idUbicacion),
    tipoPruebaPresencia: tipo,
    valor: String(datos.valor ?? ''),
    latitud: Number(datos.latitud) || 0,
    longitud: Number(datos.longitud) || 0,
    radio: Number(datos.radio) || 0,
  };
  if (
    tipo === 'GPS' &&
    (Math.abs(prueba.latitud) > 90 || Math.abs(prueba.longitud) > 180 || prueba.radio <= 0)
  )
    throw datosNoValidos('Una prueba GPS necesita coordenadas válidas y un radio');
  if (tipo !== 'GPS' && !prueba.valor.trim())
    throw datosNoValidos('La prueba de presencia necesita un valor');
  return prueba;
}

/** @param {Contexto} ctx */
function ubicacionesDetalladas(ctx) {
  const pruebas = fichajes(ctx).pruebas;
  return json(
    ctx.estado.fichaje.ubicaciones.map((/** @type {any} */ u) => ({
      ...u,
      pruebasPresencia: pruebas.filter((p) => p.idUbicacion === u.idUbicacion),
    })),
  );
}

// Presence of the team

/**
 * The people whose presence the user sees, by the visibility of each one's group: everybody, the
 * members of the user's own group, administrators only, or nobody; the user always sees themself.
 * @param {Contexto} ctx
 */
function estadoUsuarios(ctx) {
  const f = fichajes(ctx);
  const hoy = ctx.sim.hoy();
  const ayer = sumarDias(hoy, -1);
  const grupoPropio = f.configuracion(ctx.usuario.idPersonal).idGrupo;
  const esAdministrador = EstadoSimulador.rolCumple(ctx.usuario.rol, 'L_ADMIN');
  const visibles = f.configuraciones.filter((c) => {
    const grupo = f.grupo(c.idGrupo);
    const persona = ctx.estado.persona(c.idPersonal);
    if (!grupo || !persona || !ctx.estado.activa(persona, hoy)) return false;
    if (c.idPersonal === ctx.usuario.idPersonal) return true;
    switch (grupo.visibilidadEstadoFichaje) {
      case 'SIEMPRE':
        return true;
      case 'SOLO_AL_GRUPO':
        return grupo.idGrupo === grupoPropio;
      case 'SOLO_A_ADMINISTRADORES':
        return esAdministrador;
      default:
        return false;
    }
  });
  return json(
    visibles.map((c) => {
      const ultima = f.jornadaEnCurso(c.idPersonal, hoy, ayer)?.fichas.at(-1);
      const ausencia = ctx.estado.ausencias.find(
        (/** @type {any} */ a) =>
          a.idPersonal === c.idPersonal &&
          a.estado === 'CONCEDIDO' &&
          a.fechaInicio <= hoy &&
          hoy <= (a.fechaFin || a.fechaInicio),
      );
      return {
        idPersonal: c.idPersonal,
        presente: ultima?.esEntrada === true,
        horaFicha: ultima?.hora ?? -1,
        idUbicacion: ultima?.idUbicacion ?? 0,
        idCentroCoste: 0,
        idTipoAusencia: ausencia?.idTipoAusencia ?? 0,
      };
    }),
  );
}

/** An http or https address. @param {string} valor */
function urlValida(valor) {
  try {
    const url = new URL(valor);
    return url.protocol === 'http:' || url.protocol === 'https:';
  } catch {
    return false;
  }
}

export function rutasFichaje() {
  const modulo = { modulo: 'FICHAJE' };
  const f = fichajes;
  return new Enrutador('/QuorviaWeb/restkelo/fich')
    .get(
      '/configuracionPersonalFichaje/{idPersonal}',
      (/** @type {Contexto} */ ctx) => {
        const id = parametroEntero(ctx.peticion, 'idPersonal');
        if (!ctx.estado.persona(id)) throw datosNoValidos(`No existe la persona ${id}`);
        if (
          !ctx.estado.puedeActuarSobre(ctx.usuario, id) &&
          !f(ctx).valida(ctx.usuario, id) &&
          !administraFichaje(ctx)
        )
          throw sinPermiso();
        return json(f(ctx).configuracion(id));
      },
      modulo,
    )
    .get('/configuracionPersonalFichaje', configuracionesPersonal, modulo)
    .put('/configuracionPersonalFichaje', setConfiguracionPersonal, modulo)
    .get(
      '/miConfiguracionGrupoFichaje',
      (/** @type {Contexto} */ ctx) => jsonOpcional(f(ctx).grupoDe(ctx.usuario.idPersonal)),
      modulo,
    )
    .get('/configuracionesGrupoFichaje', configuracionesGrupo, modulo)
    .post('/configuracionGrupoFichaje', nuevoGrupo, modulo)
    .put('/configuracionGrupoFichaje/{idGrupo}', setGrupo, modulo)
    .delete('/configuracionGrupoFichaje/{idGrupo}', eliminarGrupo, modulo)
    .get(
      '/gruposFichaje',
      (/** @type {Contexto} */ ctx) =>
        json(f(ctx).grupos.map(({ idGrupo, nombre, esRegistro }) => ({ idGrupo, nombre, esRegistro }))),
      modulo,
    )
    .get('/grupo/{idGrupo}', miembros, modulo)
    .post('/grupo/{idGrupo}', setMiembros, modulo)
    .get('/pasos', pasos, modulo)
    .get('/ubicacion', (/** @type {Contexto} */ ctx) => json(ctx.estado.fichaje.ubicaciones), modulo)
    .get('/ubicacionDetallada', ubicacionesDetalladas, modulo)
    .post(
      '/ubicacion',
      (/** @type {Contexto} */ ctx) => {
        exigirAdministracion(ctx);
        const nueva = ubicacionDe(cuerpoJson(ctx.peticion, 'objeto'), f(ctx).siguiente.ubicacion++);
        ctx.estado.fichaje.ubicaciones.push(nueva);
        return json(nueva);
      },
      modulo,
    )
    .put(
      '/ubicacion/{idUbicacion}',
      (/** @type {Contexto} */ ctx) => {
        exigirAdministracion(ctx);
        const actual = ubicacion(ctx, parametroEntero(ctx.peticion, 'idUbicacion'));
        Object.assign(actual, ubicacionDe(cuerpoJson(ctx.peticion, 'objeto'), actual.idUbicacion));
        return bool(true);
      },
      modulo,
    )
    .delete(
      '/ubicacion/{idUbicacion}',
      (/** @type {Contexto} */ ctx) => {
        exigirAdministracion(ctx);
        const { idUbicacion } = ubicacion(ctx, parametroEntero(ctx.peticion, 'idUbicacion'));
        ctx.estado.fichaje.ubicaciones = ctx.estado.fichaje.ubicaciones.filter(
          (/** @type {any} */ u) => u.idUbicacion !== idUbicacion,
        );
        f(ctx).pruebas = f(ctx).pruebas.filter((p) => p.idUbicacion !== idUbicacion);
        return bool(true);
      },
      modulo,
    )
    .get(
      '/pruebaPresencia/{idUbicacion}',
      (/** @type {Contexto} */ ctx) => {
        const { idUbicacion } = ubicacion(ctx, parametroEntero(ctx.peticion, 'idUbicacion'));
        return json(f(ctx).pruebas.filter((p) => p.idUbicacion === idUbicacion));
      },
      modulo,
    )
    .post(
      '/pruebaPresencia',
      (/** @type {Contexto} */ ctx) => {
        exigirAdministracion(ctx);
        const prueba = pruebaDe(ctx, cuerpoJson(ctx.peticion, 'objeto'), f(ctx).siguiente.prueba++);
        f(ctx).pruebas.push(prueba);
        return json(prueba);
      },
      modulo,
    )
    .put(
      '/pruebaPresencia',
      (/** @type {Contexto} */ ctx) => {
        exigirAdministracion(ctx);
        const datos = cuerpoJson(ctx.peticion, 'objeto');
        const i = f(ctx).pruebas.findIndex((p) => p.idPruebaPresencia === Number(datos.idPruebaPresencia));
        if (i < 0) throw datosNoValidos(`No existe la prueba de presencia ${datos.idPruebaPresencia}`);
        f(ctx).pruebas[i] = pruebaDe(ctx, datos, f(ctx).pruebas[i].idPruebaPresencia);
        return bool(true);
      },
      modulo,
    )
    .delete(
      '/pruebaPresencia/{idPruebaPresencia}',
      (/** @type {Contexto} */ ctx) => {
        exigirAdministracion(ctx);
        const id = parametroEntero(ctx.peticion, 'idPruebaPresencia');
        const antes = f(ctx).pruebas.length;
        f(ctx).pruebas = f(ctx).pruebas.filter((p) => p.idPruebaPresencia !== id);
        return bool(f(ctx).pruebas.length < antes);
      },
      modulo,
    )
    .get('/direccionRed', () => texto(DIRECCION_LOCAL), modulo)
    .get(
      '/validarUrl/{url}',
      (/** @type {Contexto} */ ctx) => bool(urlValida(ctx.peticion.params.url)),
      modulo,
    )
    .get('/estadoUsuarios', estadoUsuarios, modulo);
}
