// Creating, changing and deleting calendars, their holidays and schedules, and assigning calendars to
// the company, work centres and people, in "/QuorviaWeb/restkelo/org" (ORG_CALENDARIO). A holiday and a
// schedule lie within their calendar's year, a holiday range ends after it starts, a schedule starts on
// or before its end and works 0 to 1440 minutes a day, and a calendar has at most one principal
// schedule. Lists are taken whole or not at all. Each write pushes "core/refreshCalendarios" to the
// company, so that every client reloads the calendars it holds.

import { Enrutador } from '../lib/Enrutador.js';
import { icalFiestas } from '../lib/calendarios.js';
import { copia } from '../lib/copia.js';
import { campoFormulario, cuerpoJson, parametroEntero } from '../lib/peticion.js';
import { publicar } from '../lib/publicar.js';
import {
  Codigo,
  ErrorServidor,
  bool,
  datosNoValidos,
  json,
  sinPermiso,
  texto as respuestaTexto,
} from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

const DIAS = ['lunes', 'martes', 'miercoles', 'jueves', 'viernes', 'sabado', 'domingo'];
const MAXIMO_NOMBRE = 50;
const FECHA = /^\d{4}-\d{2}-\d{2}$/;

/** @param {Contexto} ctx */
function exigir(ctx) {
  if (!ctx.estado.tienePermiso(ctx.usuario, 'ORG_CALENDARIO')) throw sinPermiso();
}

const avisar = (/** @type {Contexto} */ ctx) => publicar(ctx, 'core/refreshCalendarios');

/** @param {string} texto */
const fechaReal = (texto) =>
  FECHA.test(texto) && new Date(`${texto}T00:00:00Z`).toISOString().slice(0, 10) === texto;

/** @param {Contexto} ctx @param {number} id */
function calendarioExistente(ctx, id) {
  const calendario = ctx.estado.calendario(id);
  if (!calendario) throw datosNoValidos(`No existe el calendario ${id}`);
  return calendario;
}

/** A text field of at most the length, trimmed. @param {unknown} valor @param {string} campo */
function texto(valor, campo, obligatorio = false) {
  const t = typeof valor === 'string' ? valor.trim() : '';
  if (obligatorio && !t) throw datosNoValidos(`El campo ${campo} es obligatorio`);
  if (t.length > MAXIMO_NOMBRE) throw datosNoValidos(`${campo} tiene más de ${MAXIMO_NOMBRE} caracteres`);
  return t;
}

/** A date of the year, or the empty text when it may be empty. @param {unknown} valor @param {number} anio @param {string} campo */
function fechaDelAnio(valor, anio, campo, obligatoria = false) {
  const t = typeof valor === 'string' ? valor : '';
  if (!t) {
    if (obligatoria) throw datosNoValidos(`El campo ${campo} es obligatorio`);
    return '';
  }
  if (!fechaReal(t)) throw datosNoValidos(`${campo} debe ser una fecha yyyy-MM-dd`);
  if (Number(t.slice(0, 4)) !== anio) throw datosNoValidos(`${campo} debe estar dentro del año ${anio}`);
  return t;
}

/** The calendar of the body, checked. @param {Contexto} ctx */
function calendarioRecibido(ctx) {
  const d = cuerpoJson(ctx.peticion, 'objeto');
  const periodo = Number(d.periodo);
  if (!Number.isInteger(periodo) || periodo < 2000 || periodo > 2100)
    throw datosNoValidos('El año del calendario no es válido');
  const diasVacaciones = Number(d.diasVacaciones ?? 0);
  if (!Number.isInteger(diasVacaciones) || diasVacaciones < 0 || diasVacaciones > 366)
    throw datosNoValidos('Los días de vacaciones deben ser un número entero entre 0 y 366');
  const tipoVacaciones = d.tipoVacaciones ?? 'LABORABLES';
  if (!['LABORABLES', 'NATURALES'].includes(tipoVacaciones))
    throw datosNoValidos('El tipo de vacaciones no es válido');
  const fechaVacaciones = d.fechaVacaciones || undefined;
  if (fechaVacaciones !== undefined && !fechaReal(fechaVacaciones))
    throw datosNoValidos('La caducidad de las vacaciones debe ser una fecha yyyy-MM-dd');
  return {
    idCalendario: Number(d.idCalendario ?? 0),
    nombre: texto(d.nombre, 'Nombre', true),
    descripcion: typeof d.descripcion === 'string' ? d.descripcion : '',
    periodo,
    diasVacaciones,
    tipoVacaciones,
    fechaVacaciones,
    region: d.region ?? undefined,
    localidad: d.localidad ?? undefined,
  };
}

/** @param {Contexto} ctx */
function nuevoCalendario(ctx) {
  exigir(ctx);
  const c = calendarioRecibido(ctx);
  if (c.idCalendario !== 0) throw datosNoValidos('Un calendario nuevo no trae identificador');
  const { calendarios, fiestas, horarios } = ctx.estado.calendarios;
  c.idCalendario = calendarios.reduce((m, x) => Math.max(m, x.idCalendario), 0) + 1;
  calendarios.push(c);
  fiestas.set(c.idCalendario, []);
  horarios.set(c.idCalendario, []);
  avisar(ctx);
  return json(c);
}

/** @param {Contexto} ctx */
function cambiarCalendario(ctx) {
  exigir(ctx);
  const c = calendarioRecibido(ctx);
  const actual = calendarioExistente(ctx, c.idCalendario);
  if (actual.periodo !== c.periodo) throw datosNoValidos('El año de un calendario no cambia');
  Object.assign(actual, c);
  avisar(ctx);
  return bool(true);
}

/** @param {Contexto} ctx */
function eliminarCalendario(ctx) {
  exigir(ctx);
  const id = parametroEntero(ctx.peticion, 'id');
  const actual = calendarioExistente(ctx, id);
  const c = ctx.estado.calendarios;
  c.calendarios.splice(c.calendarios.indexOf(actual), 1);
  c.fiestas.delete(id);
  c.horarios.delete(id);
  const { empresa, centrosTrabajo, personal } = ctx.estado.asignaciones;
  if (empresa?.[actual.periodo] === id) delete empresa[actual.periodo];
  for (const anios of [...Object.values(centrosTrabajo), ...Object.values(personal)])
    if (anios[actual.periodo] === id) delete anios[actual.periodo];
  avisar(ctx);
  return bool(true);
}

// ---- holidays and schedules ----

/**
 * How each kind of a calendar's parts is checked and kept.
 * @type {Record<'fiestas' | 'horarios', {id: string, mapa: (ctx: Contexto) => Map<number, any[]>, comprobar: (ctx: Contexto, r: any, anio: number) => any}>}
 */
const PARTES = {
  fiestas: {
    id: 'idFiesta',
    mapa: (ctx) => ctx.estado.calendarios.fiestas,
    comprobar: (_ctx, f, anio) => {
      const fechaInicio = fechaDelAnio(f.fechaInicio, anio, 'La fecha', true);
      const fechaFin = fechaDelAnio(f.fechaFin, anio, 'La fecha de fin');
      if (fechaFin && fechaFin <= fechaInicio)
        throw datosNoValidos('La fecha de fin debe ser posterior a la fecha de inicio');
      return {
        idFiesta: Number(f.idFiesta ?? 0),
        fechaInicio,
        fechaFin,
        descripcion: texto(f.descripcion, 'La descripción'),
        idCalendario: Number(f.idCalendario),
        esVacacion: f.esVacacion === true,
      };
    },
  },
  horarios: {
    id: 'idHorario',
    mapa: (ctx) => ctx.estado.calendarios.horarios,
    comprobar: (ctx, h, anio) => {
      const fechaInicio = fechaDelAnio(h.fechaInicio, anio, 'La fecha de inicio');
      const fechaFin = fechaDelAnio(h.fechaFin, anio, 'La fecha de fin');
      if (fechaInicio && fechaFin && fechaInicio > fechaFin)
        throw datosNoValidos('La fecha de inicio no puede ser posterior a la fecha de fin');
      const principal = h.principal === true;
      if (!principal && (!fechaInicio || !fechaFin))
        throw datosNoValidos('Los horarios auxiliares deben tener una fecha de inicio y una fecha de fin');
      /** @type {Record<string, number>} */
      const minutos = {};
      for (const dia of DIAS) {
        const m = Number(h[dia] ?? 0);
        if (!Number.isInteger(m) || m < 0 || m > 1440)
          throw datosNoValidos('Un día no puede tener más de 24 horas de trabajo');
        minutos[dia] = m;
      }
      const idHoraHorario = Number(h.idHoraHorario ?? 0);
      if (
        idHoraHorario !== 0 &&
        !ctx.estado.horaHorarios.some((/** @type {any} */ x) => x.idHoraHorario === idHoraHorario)
      )
        throw datosNoValidos(`No existe el detalle de horas ${idHoraHorario}`);
      return {
        idHorario: Number(h.idHorario ?? 0),
        nombre: texto(h.nombre, 'El nombre'),
        ...minutos,
        fechaInicio,
        fechaFin,
        idCalendario: Number(h.idCalendario),
        idHoraHorario,
        principal,
      };
    },
  },
};

/** The parts of the body checked, each with its calendar. @param {'fiestas' | 'horarios'} tipo @param {Contexto} ctx */
function partesRecibidas(tipo, ctx) {
  return cuerpoJson(ctx.peticion, 'lista').map((/** @type {any} */ r) => {
    const calendario = calendarioExistente(ctx, Number(r?.idCalendario));
    return PARTES[tipo].comprobar(ctx, r, calendario.periodo);
  });
}

/** Where a part is kept: its calendar's list and its index there. @param {'fiestas' | 'horarios'} tipo @param {Contexto} ctx @param {number} id */
function ubicar(tipo, ctx, id) {
  for (const [idCalendario, lista] of PARTES[tipo].mapa(ctx)) {
    const i = lista.findIndex((r) => r[PARTES[tipo].id] === id);
    if (i >= 0) return { idCalendario, lista, i };
  }
  throw datosNoValidos(`No existe el registro ${id}`);
}

/** The calendars whose schedules would have two principal ones: refused, nothing kept. @param {Map<number, any[]>} mapa @param {Set<number>} calendarios */
function unPrincipal(mapa, calendarios) {
  for (const id of calendarios)
    if ((mapa.get(id) ?? []).filter((h) => h.principal).length > 1)
      throw new ErrorServidor(Codigo.ERROR_LOGICA, 'El calendario debe tener un único horario principal');
}

/** Applies a change to a copy of the kind's lists, checks the result and only then keeps it. @param {'fiestas' | 'horarios'} tipo @param {Contexto} ctx @param {(mapa: Map<number, any[]>) => Set<number>} cambio */
function aplicar(tipo, ctx, cambio) {
  const original = PARTES[tipo].mapa(ctx);
  const mapa = new Map([...original].map(([id, lista]) => [id, copia(lista)]));
  const tocados = cambio(mapa);
  if (tipo === 'horarios') unPrincipal(mapa, tocados);
  for (const id of tocados) original.set(id, /** @type {any[]} */ (mapa.get(id)));
  avisar(ctx);
}

const nuevasPartes = (/** @type {'fiestas' | 'horarios'} */ tipo) => (/** @type {Contexto} */ ctx) => {
  exigir(ctx);
  const recibidas = partesRecibidas(tipo, ctx);
  const campo = PARTES[tipo].id;
  if (recibidas.some((r) => r[campo] !== 0)) throw datosNoValidos('Un registro nuevo no trae identificador');
  aplicar(tipo, ctx, (mapa) => {
    let siguiente = [...mapa.values()].flat().reduce((m, r) => Math.max(m, r[campo]), 0);
    for (const r of recibidas) {
      r[campo] = ++siguiente;
      mapa.get(r.idCalendario)?.push(r);
    }
    return new Set(recibidas.map((r) => r.idCalendario));
  });
  return json(recibidas);
};

const cambiarPartes = (/** @type {'fiestas' | 'horarios'} */ tipo) => (/** @type {Contexto} */ ctx) => {
  exigir(ctx);
  const recibidas = partesRecibidas(tipo, ctx);
  aplicar(tipo, ctx, (mapa) => {
    const tocados = new Set();
    for (const r of recibidas) {
      const { idCalendario, i } = ubicar(tipo, ctx, r[PARTES[tipo].id]);
      if (idCalendario !== r.idCalendario) throw datosNoValidos('Un registro no cambia de calendario');
      /** @type {any[]} */ (mapa.get(idCalendario))[i] = r;
      tocados.add(idCalendario);
    }
    return tocados;
  });
  return bool(true);
};

const eliminarPartes = (/** @type {'fiestas' | 'horarios'} */ tipo) => (/** @type {Contexto} */ ctx) => {
  exigir(ctx);
  const texto = ctx.peticion.params.ids;
  if (!/^\d+(,\d+)*$/.test(texto)) throw datosNoValidos('Los identificadores van separados por comas');
  const ids = new Set(texto.split(',').map(Number));
  const campo = PARTES[tipo].id;
  aplicar(tipo, ctx, (mapa) => {
    const tocados = new Set();
    for (const id of ids) tocados.add(ubicar(tipo, ctx, id).idCalendario);
    for (const id of tocados)
      mapa.set(
        id,
        (mapa.get(id) ?? []).filter((r) => !ids.has(r[campo])),
      );
    return tocados;
  });
  return bool(true);
};

// ---- assignments ----

/** The form's target: the company, a work centre or a person, by its map in the assignments. @param {Contexto} ctx */
function destino(ctx) {
  const aEmpresa = campoFormulario(ctx.peticion, 'aEmpresa') === 'true';
  const idCentroTrabajo = Number(campoFormulario(ctx.peticion, 'idCentroTrabajo'));
  const idPersonal = Number(campoFormulario(ctx.peticion, 'idPersonal'));
  const a = ctx.estado.asignaciones;
  if (aEmpresa) return (a.empresa ??= {});
  if (idCentroTrabajo > 0) {
    if (
      !ctx.estado.organizacion.centrosTrabajo.some(
        (/** @type {any} */ c) => c.idCentroTrabajo === idCentroTrabajo,
      )
    )
      throw datosNoValidos(`No existe el centro de trabajo ${idCentroTrabajo}`);
    return (a.centrosTrabajo[idCentroTrabajo] ??= {});
  }
  if (idPersonal > 0) {
    if (!ctx.estado.persona(idPersonal)) throw datosNoValidos(`No existe la persona ${idPersonal}`);
    return (a.personal[idPersonal] ??= {});
  }
  throw datosNoValidos('Indique la empresa, un centro de trabajo o una persona');
}

/** @param {Contexto} ctx */
function asignar(ctx) {
  exigir(ctx);
  const calendario = calendarioExistente(ctx, Number(campoFormulario(ctx.peticion, 'idCalendario')));
  destino(ctx)[calendario.periodo] = calendario.idCalendario;
  avisar(ctx);
  return json(copia(calendario));
}

/** @param {Contexto} ctx */
function desasignar(ctx) {
  exigir(ctx);
  const periodo = Number(campoFormulario(ctx.peticion, 'periodo'));
  if (!Number.isInteger(periodo)) throw datosNoValidos('El año no es válido');
  delete destino(ctx)[periodo];
  avisar(ctx);
  return bool(true);
}

// ---- holiday export ----

/** @param {Contexto} ctx */
function exportarFiestas(ctx) {
  exigir(ctx);
  const calendario = calendarioExistente(ctx, parametroEntero(ctx.peticion, 'idCalendario'));
  return respuestaTexto(
    icalFiestas(calendario, ctx.estado.calendarios.fiestas.get(calendario.idCalendario) ?? []),
  );
}

/** The server mails the file to the person. @param {Contexto} ctx */
function enviarFiestas(ctx) {
  exigir(ctx);
  const calendario = calendarioExistente(ctx, parametroEntero(ctx.peticion, 'idCalendario'));
  const persona = ctx.estado.persona(parametroEntero(ctx.peticion, 'idPersonal'));
  if (!persona) throw datosNoValidos('No existe la persona');
  ctx.estado.correos.push({
    para: persona.email,
    asunto: `Fiestas del calendario ${calendario.nombre}`,
    instante: new Date(ctx.sim.reloj.ahora()).toISOString(),
  });
  return bool(true);
}

export function rutasCalendariosEdicion() {
  const r = new Enrutador('/QuorviaWeb/restkelo/org')
    .post('/calendario', nuevoCalendario)
    .put('/calendario', cambiarCalendario)
    .delete('/calendario/{id}', eliminarCalendario)
    .post('/asignacionesCalendario', asignar)
    .delete('/asignacionesCalendario', desasignar)
    .get('/fiestas/{idCalendario}/exportar', exportarFiestas)
    .post('/fiestas/{idCalendario}/exportar/email/{idPersonal}', enviarFiestas);
  for (const tipo of /** @type {('fiestas' | 'horarios')[]} */ (['fiestas', 'horarios'])) {
    r.post(`/${tipo}`, nuevasPartes(tipo));
    r.put(`/${tipo}`, cambiarPartes(tipo));
    r.delete(`/${tipo}/{ids}`, eliminarPartes(tipo));
  }
  return r;
}
