// The core service's report schedules "/QuorviaWeb/restkelo/core/informeProgramado": each person
// reads, saves, changes and deletes only their own, in the user's or the administration mode (the
// latter for a MANAGER or higher). A schedule names a schedulable report the person has the module
// for, a frequency the server knows, a sending slot and a start date; the server keeps what it sends
// (the simulator never e-mails). The demo company starts with one schedule of ana's.

import { Enrutador } from '../lib/Enrutador.js';
import { EstadoSimulador } from '../lib/EstadoSimulador.js';
import { MODULO_DE_TIPO } from '../lib/Informes.js';
import { cuerpoJson, parametroEntero } from '../lib/peticion.js';
import { bool, datosNoValidos, json, sinPermiso } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

/** The reports the server generates on a schedule. */
const PROGRAMABLES = new Set([
  'INFORME_TIEMPOS_HORAS_POR_CENTRO_DE_COSTE',
  'INFORME_TIEMPOS_HORAS_POR_CENTRO_DE_COSTE_DETALLADO',
  'INFORME_TIEMPOS_HORAS_POR_ACTIVIDAD',
  'INFORME_TIEMPOS_HORAS_POR_PERSONA',
  'INFORME_TIEMPOS_CUMPLIMIENTO_DEL_CALENDARIO',
  'INFORME_TIEMPOS_PARTES_DE_TIEMPO_INCOMPLETOS',
  'INFORME_TIEMPOS_INACTIVIDAD_ABSENTISMO',
  'INFORME_TIEMPOS_HORAS_PRESUPUESTADAS',
  'INFORME_TIEMPOS_COSTES_PRESUPUESTADOS',
  'INFORME_TIEMPOS_HORAS_Y_COSTES_PRESUPUESTADOS',
  'INFORME_TIEMPOS_PAVEX_2008_PROGRESO_TRABAJOS_DE_AUDITORIA',
  'INFORME_FICHAJE_REGISTRO_JORNADA',
]);
const FRECUENCIAS = new Set(['DIA', 'SEMANA', 'MES', 'SIN_REPETICION']);
const FORMATOS = new Set(['SIN_DEFINIR', 'PDF', 'EXCEL', 'WORD', 'ODT', 'ODS', 'HTML', 'CSV']);
const MAXIMO_DESCRIPCION = 256;
const DIAS = /^[1-7](,[1-7])*$/;

/** The schedule the demo company starts with: ana's hours, every working day early in the morning. */
const DEMO = [
  {
    mensajeProgramado: {
      idMensajeProgramado: 1,
      tipoMensajeProgramado: 'INFORME',
      frecuenciaMensajeProgramado: 'SEMANA',
      fechaInicio: '2026-01-05',
      fechaFin: '',
      descripcion: 'Mis horas de la semana',
      longitudFrecuencia: 1,
      repeticion: '1,2,3,4,5',
      hora: 120,
      localizacion: '',
      habilitado: true,
      idPersonal: 2,
    },
    mensajeInforme: {
      idMensajeProgramado: 1,
      tipoInforme: 'INFORME_TIEMPOS_HORAS_POR_PERSONA',
      deAdministrador: false,
      formato: 'SIN_DEFINIR',
      enviarSiempre: false,
      filtro: JSON.stringify([{ nombre: 'periodo', valor: 'ULTIMA_SEMANA' }]),
    },
  },
];

/** The state's schedules, the demo ones on first use. @param {Contexto} ctx @returns {any[]} */
function programados(ctx) {
  const estado = /** @type {any} */ (ctx.estado);
  estado.informesProgramados ??= JSON.parse(JSON.stringify(DEMO));
  return estado.informesProgramados;
}

const FECHA = /^\d{4}-\d{2}-\d{2}$/;
const esFecha = (/** @type {unknown} */ t) =>
  typeof t === 'string' && FECHA.test(t) && new Date(`${t}T00:00:00Z`).toISOString().slice(0, 10) === t;

/**
 * The record a request sends, checked and reduced to what the server keeps. The owner is the user,
 * whatever the record says; a mode the user may not use, a report that cannot be scheduled or that
 * the user has no module for, and values outside their ranges are refused with their reason.
 * @param {Contexto} ctx @param {any} datos @param {number} id
 */
function registro(ctx, datos, id) {
  const m = datos?.mensajeProgramado;
  const i = datos?.mensajeInforme;
  if (!m || typeof m !== 'object' || !i || typeof i !== 'object')
    throw datosNoValidos('Se esperaba {mensajeProgramado, mensajeInforme}');
  if (m.idPersonal !== undefined && m.idPersonal !== ctx.usuario.idPersonal)
    throw sinPermiso('No puede programar informes de otra persona');
  if ((m.tipoMensajeProgramado ?? 'INFORME') !== 'INFORME')
    throw datosNoValidos('Solo se programan mensajes de tipo INFORME');
  if (!PROGRAMABLES.has(i.tipoInforme))
    throw datosNoValidos(`El informe no se puede programar: ${i.tipoInforme}`);
  const modulo = MODULO_DE_TIPO.get(i.tipoInforme);
  if (modulo && !ctx.estado.tieneModulo(ctx.usuario, modulo))
    throw sinPermiso('No tiene acceso a este informe');
  const deAdministrador = i.deAdministrador === true;
  if (deAdministrador && !EstadoSimulador.rolCumple(ctx.usuario.rol, 'MANAGER'))
    throw sinPermiso('Solo un responsable o superior programa informes de administración');
  if (!FRECUENCIAS.has(m.frecuenciaMensajeProgramado)) throw datosNoValidos('La periodicidad no es válida');
  if (!Number.isInteger(m.longitudFrecuencia) || m.longitudFrecuencia < 1)
    throw datosNoValidos('La longitud de la periodicidad no es válida');
  const repeticion = m.repeticion ?? '';
  if (typeof repeticion !== 'string' || (repeticion !== '' && !DIAS.test(repeticion)))
    throw datosNoValidos('Los días de la semana no son válidos');
  if (!Number.isInteger(m.hora) || m.hora < 0 || m.hora >= 24 * 60)
    throw datosNoValidos('La hora no es válida');
  if (!esFecha(m.fechaInicio)) throw datosNoValidos('La fecha de inicio no es válida');
  const descripcion = typeof m.descripcion === 'string' ? m.descripcion.trim() : '';
  if (!descripcion) throw datosNoValidos('La descripción es obligatoria');
  if (descripcion.length > MAXIMO_DESCRIPCION)
    throw datosNoValidos(`La descripción tiene más de ${MAXIMO_DESCRIPCION} caracteres`);
  const formato = i.formato ?? 'SIN_DEFINIR';
  if (!FORMATOS.has(formato)) throw datosNoValidos(`Formato de informe no disponible: ${formato}`);
  const filtro = typeof i.filtro === 'string' ? i.filtro : '';
  if (filtro) {
    let lista;
    try {
      lista = JSON.parse(filtro);
    } catch {
      lista = undefined;
    }
    if (!Array.isArray(lista)) throw datosNoValidos('El filtro del informe no es una lista de parámetros');
  }
  return {
    mensajeProgramado: {
      idMensajeProgramado: id,
      tipoMensajeProgramado: 'INFORME',
      frecuenciaMensajeProgramado: m.frecuenciaMensajeProgramado,
      fechaInicio: m.fechaInicio,
      fechaFin: typeof m.fechaFin === 'string' ? m.fechaFin : '',
      descripcion,
      longitudFrecuencia: m.longitudFrecuencia,
      repeticion,
      hora: m.hora,
      localizacion: typeof m.localizacion === 'string' ? m.localizacion : '',
      habilitado: m.habilitado === true,
      idPersonal: ctx.usuario.idPersonal,
    },
    mensajeInforme: {
      idMensajeProgramado: id,
      tipoInforme: i.tipoInforme,
      deAdministrador,
      formato,
      enviarSiempre: i.enviarSiempre === true,
      filtro,
    },
  };
}

/** The user's schedule of that id; another person's is as absent as an unknown one. @param {Contexto} ctx @param {unknown} id */
function propio(ctx, id) {
  const p = programados(ctx).find(
    (x) =>
      x.mensajeProgramado.idMensajeProgramado === id &&
      x.mensajeProgramado.idPersonal === ctx.usuario.idPersonal,
  );
  if (!p) throw datosNoValidos(`No existe el informe programado ${String(id)}`);
  return p;
}

/** @param {Contexto} ctx */
function listar(ctx) {
  const idPersonal = parametroEntero(ctx.peticion, 'idPersonal');
  const modo = ctx.peticion.params.modo;
  if (modo !== 'true' && modo !== 'false') throw datosNoValidos('El modo es true o false');
  if (idPersonal !== ctx.usuario.idPersonal)
    throw sinPermiso('No puede ver los informes programados de otra persona');
  return json(
    programados(ctx).filter(
      (p) =>
        p.mensajeProgramado.idPersonal === idPersonal &&
        p.mensajeInforme.deAdministrador === (modo === 'true'),
    ),
  );
}

/** @param {Contexto} ctx */
function nuevo(ctx) {
  const lista = programados(ctx);
  const id = lista.reduce((m, p) => Math.max(m, p.mensajeProgramado.idMensajeProgramado), 0) + 1;
  const guardado = registro(ctx, cuerpoJson(ctx.peticion, 'objeto'), id);
  lista.push(guardado);
  return json(guardado);
}

/** @param {Contexto} ctx */
function cambiar(ctx) {
  const datos = cuerpoJson(ctx.peticion, 'objeto');
  const actual = propio(ctx, datos?.mensajeProgramado?.idMensajeProgramado);
  const nuevo = registro(ctx, datos, actual.mensajeProgramado.idMensajeProgramado);
  // The mode a schedule was made in is its own: a change cannot move it to the other list.
  if (nuevo.mensajeInforme.deAdministrador !== actual.mensajeInforme.deAdministrador)
    throw datosNoValidos('No se puede cambiar el modo de un informe programado');
  Object.assign(actual, nuevo);
  return bool(true);
}

/** @param {Contexto} ctx */
function eliminar(ctx) {
  const actual = propio(ctx, parametroEntero(ctx.peticion, 'id'));
  const estado = /** @type {any} */ (ctx.estado);
  estado.informesProgramados = programados(ctx).filter((p) => p !== actual);
  return bool(true);
}

export function rutasInformesProgramados() {
  return new Enrutador('/QuorviaWeb/restkelo/core')
    .get('/informeProgramado/{idPersonal}/{modo}', listar)
    .post('/informeProgramado', nuevo)
    .put('/informeProgramado', cambiar)
    .delete('/informeProgramado/{id}', eliminar);
}
