// Creating, changing and deleting schedule-hours sets and writing their clock times, in
// "/QuorviaWeb/restkelo/org" (ORG_CALENDARIO). A set is shared by all calendars (idCalendario 0) or
// belongs to one, and keeps that for good; its name is required. Its lines are at most four (entry,
// exit, entry, exit), each weekday a minute of the day or -1, and an exit comes after its entry. A set
// a schedule uses is not deleted. Each write pushes "core/refreshCalendarios" to the company.

import { Enrutador } from '../lib/Enrutador.js';
import { copia } from '../lib/copia.js';
import { cuerpoJson, parametroEntero } from '../lib/peticion.js';
import { publicar } from '../lib/publicar.js';
import { Codigo, ErrorServidor, bool, datosNoValidos, json, sinPermiso } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

const DIAS = ['lunes', 'martes', 'miercoles', 'jueves', 'viernes', 'sabado', 'domingo'];
const MAXIMO_NOMBRE = 50;
const MAXIMO_LINEAS = 4;

/** @param {Contexto} ctx */
function exigir(ctx) {
  if (!ctx.estado.tienePermiso(ctx.usuario, 'ORG_CALENDARIO')) throw sinPermiso();
}

/** @param {Contexto} ctx */
const conjuntos = (ctx) => /** @type {any[]} */ (ctx.estado.horaHorarios);

/** @param {Contexto} ctx @param {number} id */
function existente(ctx, id) {
  const conjunto = conjuntos(ctx).find((h) => h.idHoraHorario === id);
  if (!conjunto) throw new ErrorServidor(Codigo.ERROR_CONFLICTO, 'El detalle de horas ya no existe');
  return conjunto;
}

/** The set of the body, checked. @param {Contexto} ctx */
function conjuntoRecibido(ctx) {
  const d = cuerpoJson(ctx.peticion, 'objeto');
  const nombre = typeof d.nombre === 'string' ? d.nombre.trim() : '';
  if (!nombre) throw datosNoValidos('El campo Nombre es obligatorio');
  if (nombre.length > MAXIMO_NOMBRE)
    throw datosNoValidos(`El nombre tiene más de ${MAXIMO_NOMBRE} caracteres`);
  const idCalendario = Number(d.idCalendario ?? 0);
  if (!Number.isInteger(idCalendario) || (idCalendario !== 0 && !ctx.estado.calendario(idCalendario)))
    throw datosNoValidos(`No existe el calendario ${d.idCalendario}`);
  return {
    idHoraHorario: Number(d.idHoraHorario ?? 0),
    nombre,
    habilitado: d.habilitado !== false,
    idCalendario,
  };
}

/** The lines of the body, checked: each weekday a minute of the day or -1, each exit after its entry. @param {Contexto} ctx @param {number} idHoraHorario */
function lineasRecibidas(ctx, idHoraHorario) {
  const lineas = cuerpoJson(ctx.peticion, 'lista');
  if (lineas.length > MAXIMO_LINEAS)
    throw datosNoValidos(`Un horario tiene como mucho ${MAXIMO_LINEAS} líneas`);
  const leidas = lineas.map((/** @type {any} */ l, /** @type {number} */ i) => {
    /** @type {Record<string, number>} */
    const minutos = {};
    for (const dia of DIAS) {
      const m = Number(l?.[dia] ?? -1);
      if (!Number.isInteger(m) || m < -1 || m >= 24 * 60)
        throw datosNoValidos('Cada hora debe ser un minuto del día');
      minutos[dia] = m;
    }
    return { idDetalle: 0, idHoraHorario, esEntrada: i % 2 === 0, ...minutos };
  });
  for (let i = 0; i + 1 < leidas.length; i += 2)
    for (const dia of DIAS) {
      const entrada = leidas[i][dia];
      const salida = leidas[i + 1][dia];
      if (entrada >= 0 && salida >= 0 && salida <= entrada)
        throw datosNoValidos('La hora de salida debe ser posterior a la de entrada');
    }
  return leidas;
}

const avisar = (/** @type {Contexto} */ ctx) => publicar(ctx, 'core/refreshCalendarios');

/** @param {Contexto} ctx */
function nuevo(ctx) {
  exigir(ctx);
  const c = conjuntoRecibido(ctx);
  if (c.idHoraHorario !== 0) throw datosNoValidos('Un detalle de horas nuevo no trae identificador');
  c.idHoraHorario = conjuntos(ctx).reduce((m, h) => Math.max(m, h.idHoraHorario), 0) + 1;
  conjuntos(ctx).push({ ...c, detalles: [] });
  avisar(ctx);
  return json(c);
}

/** @param {Contexto} ctx */
function cambiar(ctx) {
  exigir(ctx);
  const c = conjuntoRecibido(ctx);
  const actual = existente(ctx, c.idHoraHorario);
  if (actual.idCalendario !== c.idCalendario)
    throw datosNoValidos('Un detalle de horas no cambia de calendario');
  Object.assign(actual, c);
  avisar(ctx);
  return bool(true);
}

/** @param {Contexto} ctx */
function eliminar(ctx) {
  exigir(ctx);
  const id = parametroEntero(ctx.peticion, 'id');
  const actual = existente(ctx, id);
  const usado = [...ctx.estado.calendarios.horarios.values()]
    .flat()
    .some((/** @type {any} */ h) => h.idHoraHorario === id);
  if (usado)
    throw new ErrorServidor(
      Codigo.ERROR_LOGICA,
      'El detalle de horas lo usa algún horario: deshabilítelo en su lugar',
    );
  conjuntos(ctx).splice(conjuntos(ctx).indexOf(actual), 1);
  avisar(ctx);
  return bool(true);
}

/** The lines replace the old ones and come back as stored. @param {Contexto} ctx */
function escribirLineas(ctx) {
  exigir(ctx);
  const id = parametroEntero(ctx.peticion, 'idHoraHorario');
  const actual = existente(ctx, id);
  const lineas = lineasRecibidas(ctx, id);
  let siguiente = conjuntos(ctx)
    .flatMap((h) => h.detalles ?? [])
    .reduce((m, l) => Math.max(m, l.idDetalle ?? 0), 0);
  for (const l of lineas) l.idDetalle = ++siguiente;
  actual.detalles = lineas.map(({ idHoraHorario: _id, ...l }) => l);
  avisar(ctx);
  return json(copia(lineas));
}

export function rutasHorasHorarioEdicion() {
  return new Enrutador('/QuorviaWeb/restkelo/org')
    .post('/horaHorarios', nuevo)
    .put('/horaHorarios', cambiar)
    .delete('/horaHorarios/{id}', eliminar)
    .put('/horaHorariosDetalle/{idHoraHorario}', escribirLineas);
}
