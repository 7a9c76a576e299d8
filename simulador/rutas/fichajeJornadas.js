// The workday register of the clock-in service "/QuorviaWeb/restkelo/fich": detailed workdays
// (one per date of a range), new and changed workdays, marks, their validation, rejection and
// claim, recent observations, and the clock-out the desktop program sends at the end of the
// desktop session. The rules are the server's (lib/Fichajes.js): the client's mistakes show.

import { Enrutador } from '../lib/Enrutador.js';
import { copia } from '../lib/copia.js';
import { fechaLocal, sumarDias } from '../lib/fechas.js';
import { Estado, coherentes, comprobarOrden, relojMarca } from '../lib/Fichajes.js';
import { cabecera, cuerpoJson, parametroEntero, parametroFecha } from '../lib/peticion.js';
import { Codigo, ErrorServidor, bool, datosNoValidos, entero, json, sinPermiso } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

const MAXIMO_DIAS = 366;
const MODULO = { modulo: 'FICHAJE' };

/** @param {Contexto} ctx */
const fichajes = (ctx) => /** @type {import('../lib/Fichajes.js').Fichajes} */ (ctx.estado.fichajes);
/** @param {Contexto} ctx */
const ahora = (ctx) => ctx.sim.reloj.ahora();

/** A person the user may read the workdays of. @param {Contexto} ctx @param {number} idPersonal */
function personaVisible(ctx, idPersonal) {
  const persona = ctx.estado.persona(idPersonal);
  if (!persona) throw datosNoValidos(`No existe la persona ${idPersonal}`);
  if (!fichajes(ctx).puedeVer(ctx.usuario, idPersonal)) throw sinPermiso();
  return persona;
}

/** @param {Contexto} ctx @param {number} idJornada */
function jornadaVisible(ctx, idJornada) {
  const jornada = fichajes(ctx).porId(idJornada);
  if (!jornada) throw datosNoValidos(`No existe la jornada ${idJornada}`);
  personaVisible(ctx, jornada.idPersonal);
  return jornada;
}

/** The marks of a workday record sent by the client, in order. @param {any} datos */
function fichasDe(datos) {
  if (datos.fichas !== undefined && !Array.isArray(datos.fichas))
    throw datosNoValidos('Las fichas deben ser una lista');
  return /** @type {any[]} */ (datos.fichas ?? []);
}

/** One entry per date of the range; a date without a workday comes with idJornada 0 and its schedule. @param {Contexto} ctx */
function jornadasDetalladas(ctx) {
  const persona = personaVisible(ctx, parametroEntero(ctx.peticion, 'idPersonal'));
  const desde = parametroFecha(ctx.peticion, 'desde');
  const hasta = parametroFecha(ctx.peticion, 'hasta');
  if (desde > hasta) throw datosNoValidos('El rango de fechas está invertido');
  const dias = [];
  for (let fecha = desde; fecha <= hasta; fecha = sumarDias(fecha, 1)) {
    if (dias.length >= MAXIMO_DIAS) throw datosNoValidos(`Como mucho ${MAXIMO_DIAS} días por consulta`);
    dias.push(fichajes(ctx).detallada(persona, fecha));
  }
  return json(dias);
}

/**
 * A new workday with its first marks, of the user or of someone they validate or administer; one
 * per person and date, created open.
 * @param {Contexto} ctx
 */
function nuevaJornada(ctx) {
  const datos = cuerpoJson(ctx.peticion, 'objeto');
  const persona = personaVisible(ctx, Number(datos.idPersonal));
  const fecha = String(datos.fecha ?? '');
  if (!/^\d{4}-\d{2}-\d{2}$/.test(fecha)) throw datosNoValidos('La jornada necesita una fecha yyyy-MM-dd');
  if ((datos.estado ?? Estado.ABIERTA) !== Estado.ABIERTA)
    throw datosNoValidos('Una jornada nueva empieza abierta (estado 0)');
  const f = fichajes(ctx);
  if (f.de(persona.idPersonal, fecha))
    throw new ErrorServidor(Codigo.ERROR_CONFLICTO, `Ya existe la jornada del ${fecha}`);
  const reloj = relojMarca(ahora(ctx), ctx.peticion.params.ahora);
  const jornada = {
    idJornada: 0,
    fecha,
    idPersonal: persona.idPersonal,
    esRegistro: Boolean(f.grupoDe(persona.idPersonal)?.esRegistro),
    comentario: String(datos.comentario ?? ''),
    estado: Estado.ABIERTA,
    motivoRechazo: '',
    idPersonalUltimoEstado: ctx.usuario.idPersonal,
    fechaUltimoEstado: '',
    fichas: /** @type {any[]} */ ([]),
  };
  jornada.fichas = fichasDe(datos).map((ficha) => f.nuevaMarca(ficha, jornada, reloj));
  comprobarOrden([...jornada.fichas].sort((a, b) => a.hora - b.hora));
  f.guardar(jornada);
  return json(f.detallada(persona, fecha));
}

/** The workday's marks and comment replaced; stored marks keep their clock data. @param {Contexto} ctx */
function setJornada(ctx) {
  const datos = cuerpoJson(ctx.peticion, 'objeto');
  const f = fichajes(ctx);
  const jornada = jornadaVisible(ctx, Number(datos.idJornada));
  f.exigirEditable(ctx.usuario, jornada);
  const reloj = relojMarca(ahora(ctx), ctx.peticion.params.ahora);
  const grupo = f.grupoDe(jornada.idPersonal);
  const fichas = fichasDe(datos).map((ficha) => {
    const guardada = jornada.fichas.find(
      (/** @type {any} */ g) => g.idFicha > 0 && g.idFicha === ficha.idFicha,
    );
    if (!guardada) return f.nuevaMarca(ficha, jornada, reloj);
    if (ficha.hora !== guardada.hora && !jornada.esRegistro && grupo && !grupo.ajustarFichas)
      throw new ErrorServidor(
        Codigo.ERROR_LOGICA,
        'El grupo de fichaje no permite ajustar la hora de las fichas',
      );
    return { ...guardada, hora: ficha.hora, esEntrada: Boolean(ficha.esEntrada) };
  });
  comprobarOrden([...fichas].sort((a, b) => a.hora - b.hora));
  f.reabrirSiRechazada(jornada);
  Object.assign(jornada, { fichas, comentario: String(datos.comentario ?? jornada.comentario) });
  f.guardar(jornada);
  return json(f.detallada(ctx.estado.persona(jornada.idPersonal), jornada.fecha));
}

/** @param {Contexto} ctx */
function eliminarJornada(ctx) {
  const jornada = jornadaVisible(ctx, parametroEntero(ctx.peticion, 'idJornada'));
  fichajes(ctx).exigirEditable(ctx.usuario, jornada);
  fichajes(ctx).eliminar(jornada.idJornada);
  return json(true);
}

/** A mark added to the user's workday of that date, stamped with the server's time when it has none. @param {Contexto} ctx */
function nuevaFicha(ctx) {
  const fecha = parametroFecha(ctx.peticion, 'fecha');
  const datos = cuerpoJson(ctx.peticion, 'objeto');
  const f = fichajes(ctx);
  const jornada = f.de(ctx.usuario.idPersonal, fecha);
  if (!jornada) throw datosNoValidos(`No existe la jornada del ${fecha}: créela con su primera ficha`);
  if (Number(datos.idJornada) > 0 && Number(datos.idJornada) !== jornada.idJornada)
    throw datosNoValidos(`La ficha es de la jornada ${datos.idJornada}, no de la del ${fecha}`);
  f.exigirEditable(ctx.usuario, jornada);
  const ficha = f.nuevaMarca(datos, jornada, relojMarca(ahora(ctx), cabecera(ctx.peticion, 'horaCliente')));
  comprobarOrden([...jornada.fichas, ficha].sort((a, b) => a.hora - b.hora));
  const comentario = cabecera(ctx.peticion, 'comentarioJornada');
  f.reabrirSiRechazada(jornada);
  jornada.fichas.push(ficha);
  if (comentario) jornada.comentario = comentario;
  f.guardar(jornada);
  return json(copia(ficha));
}

/** A mark's hour changed by hand, where the group allows it. @param {Contexto} ctx */
function setFicha(ctx) {
  const datos = cuerpoJson(ctx.peticion, 'objeto');
  const f = fichajes(ctx);
  const encontrada = f.marca(Number(datos.idFicha));
  if (!encontrada) throw datosNoValidos(`No existe la ficha ${datos.idFicha}`);
  const { jornada, ficha } = encontrada;
  f.exigirEditable(ctx.usuario, jornada);
  const grupo = f.grupoDe(jornada.idPersonal);
  if (datos.hora !== ficha.hora && !jornada.esRegistro && grupo && !grupo.ajustarFichas)
    throw new ErrorServidor(
      Codigo.ERROR_LOGICA,
      'El grupo de fichaje no permite ajustar la hora de las fichas',
    );
  const cambiada = { ...ficha, hora: datos.hora, esEntrada: Boolean(datos.esEntrada) };
  comprobarOrden(
    jornada.fichas
      .map((/** @type {any} */ g) => (g === ficha ? cambiada : g))
      .sort((/** @type {any} */ a, /** @type {any} */ b) => a.hora - b.hora),
  );
  Object.assign(ficha, { hora: cambiada.hora, esEntrada: cambiada.esEntrada });
  f.reabrirSiRechazada(jornada);
  f.guardar(jornada);
  return bool(true);
}

/** A new position for a mark, and the location it gives. @param {Contexto} ctx */
function setGeolocalizacion(ctx) {
  const datos = cuerpoJson(ctx.peticion, 'objeto');
  const f = fichajes(ctx);
  const encontrada = f.marca(Number(datos.idFicha));
  if (!encontrada) throw datosNoValidos(`No existe la ficha ${datos.idFicha}`);
  if (encontrada.jornada.idPersonal !== ctx.usuario.idPersonal) throw sinPermiso();
  const { ficha, jornada } = encontrada;
  for (const campo of ['latitud', 'longitud', 'precision']) {
    if (typeof datos[campo] !== 'number' || !Number.isFinite(datos[campo]))
      throw datosNoValidos(`Falta ${campo}`);
    ficha[campo] = datos[campo];
  }
  f.reconocer(ficha, f.grupoDe(jornada.idPersonal));
  return json(copia(ficha));
}

/** The last marks go; one in the middle would break the alternation. @param {Contexto} ctx */
function eliminarFicha(ctx) {
  const f = fichajes(ctx);
  const encontrada = f.marca(parametroEntero(ctx.peticion, 'idFicha'));
  if (!encontrada) throw datosNoValidos(`No existe la ficha ${ctx.peticion.params.idFicha}`);
  const { jornada, ficha } = encontrada;
  f.exigirEditable(ctx.usuario, jornada);
  const quedan = jornada.fichas.filter((/** @type {any} */ g) => g !== ficha);
  comprobarOrden(quedan);
  f.reabrirSiRechazada(jornada);
  jornada.fichas = quedan;
  return bool(true);
}

/** @param {Contexto} ctx */
function plantillaFicha(ctx) {
  const reloj = relojMarca(ahora(ctx), cabecera(ctx.peticion, 'horaCliente'));
  return json({
    idFicha: 0,
    idJornada: 0,
    instante: reloj.instante,
    zonaHoraria: reloj.zonaHoraria,
    hora: -1,
    idUbicacion: 0,
    esEntrada: false,
    direccionRed: '',
    latitud: 0,
    longitud: 0,
    precision: 0,
  });
}

/** @param {Contexto} ctx @param {'validar' | 'invalidar'} accion */
function cambiarEstado(ctx, accion) {
  const idGrupo = parametroEntero(ctx.peticion, 'idGrupo');
  const jornada = jornadaVisible(ctx, parametroEntero(ctx.peticion, 'idJornada'));
  return entero(fichajes(ctx)[accion](ctx.usuario, idGrupo, jornada, ahora(ctx)));
}

/** @param {string | null} texto */
function ids(texto) {
  if (texto === null || texto === '') return [];
  const lista = texto.split(',');
  if (!lista.every((id) => /^\d+$/.test(id))) throw datosNoValidos(`Lista de jornadas no válida: ${texto}`);
  return lista.map(Number);
}

/**
 * Validates and un-validates workdays of a group in one request, all or none: a refusal of any of
 * them leaves every workday as it was. Answers the states they end in.
 * @param {Contexto} ctx
 */
function validarJornadas(ctx) {
  const idGrupo = parametroEntero(ctx.peticion, 'idGrupo');
  const aValidar = ids(ctx.peticion.query.get('idJornadasAValidar')).map((id) => jornadaVisible(ctx, id));
  const aDesvalidar = ids(ctx.peticion.query.get('idJornadasADesvalidar')).map((id) =>
    jornadaVisible(ctx, id),
  );
  const f = fichajes(ctx);
  const antes = [...aValidar, ...aDesvalidar].map((j) => ({
    j,
    estado: j.estado,
    por: j.idPersonalUltimoEstado,
    el: j.fechaUltimoEstado,
  }));
  try {
    const validadas = aValidar.map((j) => f.validar(ctx.usuario, idGrupo, j, ahora(ctx)));
    const desvalidadas = aDesvalidar.map((j) => f.invalidar(ctx.usuario, idGrupo, j, ahora(ctx)));
    const propio = (f.grupo(idGrupo)?.pasos ?? []).filter(
      (/** @type {any} */ p) => p.idPersonal === ctx.usuario.idPersonal,
    );
    return json([
      validadas[0] ??
        (propio.length ? f.siguientePaso(f.grupo(idGrupo), propio[0]) : Estado.VALIDADA_POR_USUARIO),
      desvalidadas[0] ?? (propio.length ? propio[0].paso : Estado.ABIERTA),
    ]);
  } catch (error) {
    for (const { j, estado, por, el } of antes)
      Object.assign(j, { estado, idPersonalUltimoEstado: por, fechaUltimoEstado: el });
    throw error;
  }
}

/** @param {Contexto} ctx */
function rechazarJornada(ctx) {
  const idGrupo = parametroEntero(ctx.peticion, 'idGrupo');
  const jornada = jornadaVisible(ctx, parametroEntero(ctx.peticion, 'idJornada'));
  if (typeof ctx.peticion.cuerpo !== 'string') throw datosNoValidos('El motivo se envía como texto');
  fichajes(ctx).rechazar(ctx.usuario, idGrupo, jornada, ctx.peticion.cuerpo, ahora(ctx));
  return bool(true);
}

/** A validator asks the person to validate a workday they have not validated yet; the server mails them. @param {Contexto} ctx */
function reclamarJornada(ctx) {
  const persona = personaVisible(ctx, parametroEntero(ctx.peticion, 'idPersonal'));
  const fecha = parametroFecha(ctx.peticion, 'fecha');
  const f = fichajes(ctx);
  if (!f.valida(ctx.usuario, persona.idPersonal))
    throw sinPermiso('Solo quien valida al grupo de la persona la reclama');
  const jornada = f.de(persona.idPersonal, fecha);
  if (jornada && jornada.estado > Estado.ABIERTA)
    throw new ErrorServidor(Codigo.ERROR_LOGICA, `La jornada del ${fecha} ya está validada por la persona`);
  ctx.estado.correos.push({
    para: persona.email,
    asunto: `Valide su jornada del ${fecha}`,
    instante: new Date(ahora(ctx)).toISOString(),
  });
  return bool(true);
}

/** @param {Contexto} ctx */
function observacionesRecientes(ctx) {
  const n = parametroEntero(ctx.peticion, 'n');
  if (n < 1 || n > 50) throw datosNoValidos('Entre 1 y 50 observaciones');
  const propias = [...fichajes(ctx).jornadas.values()]
    .filter((j) => j.idPersonal === ctx.usuario.idPersonal && j.comentario?.trim())
    .sort((a, b) => b.fecha.localeCompare(a.fecha))
    .map((j) => j.comentario.trim());
  return json([...new Set(propias)].slice(0, n));
}

/**
 * The clock-out at the end of the desktop session: it comes without the session cookie, carrying
 * the remembered session (yqid and rmt, which it does not spend). An exit is recorded when the
 * person asked for it in their settings and is present; the workday is then validated when it can be.
 * @param {Contexto} ctx
 */
function salidaCierreSesion(ctx) {
  const yqid = cabecera(ctx.peticion, 'yqid');
  const rmt = cabecera(ctx.peticion, 'rmt');
  const persona = yqid ? ctx.estado.personaPorYqid(yqid) : undefined;
  if (!persona || !rmt || !ctx.sesiones.tokenVigente(persona.idPersonal, rmt))
    throw new ErrorServidor(Codigo.ERROR_SESION, 'La sesión recordada no es válida');
  const f = fichajes(ctx);
  const grupo = f.grupoDe(persona.idPersonal);
  if (!f.configuracion(persona.idPersonal).fichajeCierreWindows || !grupo || grupo.esRegistro)
    return json({ fichada: false });
  const hoy = fechaLocal(ahora(ctx));
  const jornada = f.jornadaEnCurso(persona.idPersonal, hoy, sumarDias(hoy, -1));
  if (!jornada?.fichas.at(-1)?.esEntrada || jornada.estado > Estado.ABIERTA) return json({ fichada: false });
  const ficha = f.nuevaMarca({ hora: -1, esEntrada: false }, jornada, relojMarca(ahora(ctx), undefined));
  comprobarOrden([...jornada.fichas, ficha]);
  jornada.fichas.push(ficha);
  f.guardar(jornada);
  if (coherentes(jornada.fichas)) f.validar(persona, grupo.idGrupo, jornada, ahora(ctx));
  return json({ fichada: true });
}

export function rutasJornadas() {
  return new Enrutador('/QuorviaWeb/restkelo/fich')
    .get('/jornada_detallada/{idPersonal}/{desde}/{hasta}', jornadasDetalladas, MODULO)
    .post('/jornada_detallada/{ahora}', nuevaJornada, MODULO)
    .put('/jornada_detallada/{ahora}', setJornada, MODULO)
    .delete('/jornada_detallada/{idJornada}', eliminarJornada, MODULO)
    .get('/ficha/plantilla', plantillaFicha, MODULO)
    .put('/ficha/geolocalizacion', setGeolocalizacion, MODULO)
    .post('/ficha/{fecha}', nuevaFicha, MODULO)
    .put('/ficha', setFicha, MODULO)
    .delete('/ficha/{idFicha}', eliminarFicha, MODULO)
    .post(
      '/validar/{idGrupo}/{idJornada}',
      (/** @type {Contexto} */ ctx) => cambiarEstado(ctx, 'validar'),
      MODULO,
    )
    .post('/validar/{idGrupo}', validarJornadas, MODULO)
    .post(
      '/invalidar/{idGrupo}/{idJornada}',
      (/** @type {Contexto} */ ctx) => cambiarEstado(ctx, 'invalidar'),
      MODULO,
    )
    .post('/rechazar/{idGrupo}/{idJornada}', rechazarJornada, MODULO)
    .post('/reclamar/{idPersonal}/{fecha}', reclamarJornada, MODULO)
    .get('/observacionesRecientes/{n}', observacionesRecientes, MODULO)
    .post('/salidaCierreSesion', salidaCierreSesion, { publica: true });
}
