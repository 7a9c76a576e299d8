// The demo company's calendars, built year by year from templates: each template gives the
// fixed holidays ("MM-dd"), the holidays counted from Easter Sunday, and the schedules, so that
// every year of the configured range has its calendar, holidays and schedules with stable ids
// (calendar id = template id × 10000 + year).

import { domingoDePascua, sumarDias } from './fechas.js';

/**
 * @typedef {object} Calendarios
 * @property {any[]} calendarios
 * @property {Map<number, any[]>} fiestas by calendar id
 * @property {Map<number, any[]>} horarios by calendar id
 * @property {Map<string, number>} idPorPlantilla "CLAVE:year" to calendar id
 */

/** Fills a template text with its year ("{periodo}") and the next one ("{siguiente}"). */
const rellenar = (/** @type {string | undefined} */ texto, /** @type {number} */ periodo) =>
  texto === undefined
    ? ''
    : texto.replaceAll('{periodo}', String(periodo)).replaceAll('{siguiente}', String(periodo + 1));

/**
 * @param {{periodos: {desde: number, hasta: number}, plantillas: any[]}} definicion
 * @returns {Calendarios}
 */
export function generarCalendarios(definicion) {
  /** @type {Calendarios} */
  const resultado = { calendarios: [], fiestas: new Map(), horarios: new Map(), idPorPlantilla: new Map() };
  const { desde, hasta } = definicion.periodos;
  for (const plantilla of definicion.plantillas) {
    for (let periodo = desde; periodo <= hasta; periodo++) {
      const idCalendario = plantilla.id * 10000 + periodo;
      resultado.idPorPlantilla.set(`${plantilla.clave}:${periodo}`, idCalendario);
      resultado.calendarios.push({
        idCalendario,
        nombre: rellenar(plantilla.nombre, periodo),
        descripcion: rellenar(plantilla.descripcion, periodo),
        periodo,
        diasVacaciones: plantilla.diasVacaciones ?? 0,
        tipoVacaciones: plantilla.tipoVacaciones ?? 'LABORABLES',
        fechaVacaciones: rellenar(plantilla.fechaVacaciones, periodo) || undefined,
        region: plantilla.region,
        localidad: plantilla.localidad,
      });
      const pascua = domingoDePascua(periodo);
      const fiestas = (plantilla.fiestas ?? []).map((/** @type {any} */ f, /** @type {number} */ i) => ({
        idFiesta: idCalendario * 100 + i + 1,
        fechaInicio: f.pascua !== undefined ? sumarDias(pascua, f.pascua) : `${periodo}-${f.dia}`,
        fechaFin: f.hasta ? `${periodo}-${f.hasta}` : '',
        descripcion: f.descripcion,
        idCalendario,
        esVacacion: Boolean(f.esVacacion),
      }));
      fiestas.sort((/** @type {any} */ a, /** @type {any} */ b) =>
        a.fechaInicio.localeCompare(b.fechaInicio),
      );
      resultado.fiestas.set(idCalendario, fiestas);
      resultado.horarios.set(
        idCalendario,
        (plantilla.horarios ?? []).map((/** @type {any} */ h, /** @type {number} */ i) => ({
          idHorario: idCalendario * 10 + i + 1,
          nombre: h.nombre,
          lunes: h.lunes ?? 0,
          martes: h.martes ?? 0,
          miercoles: h.miercoles ?? 0,
          jueves: h.jueves ?? 0,
          viernes: h.viernes ?? 0,
          sabado: h.sabado ?? 0,
          domingo: h.domingo ?? 0,
          fechaInicio: h.desde ? `${periodo}-${h.desde}` : '',
          fechaFin: h.hasta ? `${periodo}-${h.hasta}` : '',
          idCalendario,
          idHoraHorario: h.idHoraHorario ?? 0,
          principal: Boolean(h.principal),
        })),
      );
    }
  }
  return resultado;
}

/**
 * @typedef {object} Asignaciones who uses which calendar, year by year
 * @property {Record<number, number> | null} empresa year to calendar id
 * @property {Record<number, Record<number, number>>} centrosTrabajo work centre id to (year to calendar id)
 * @property {Record<number, Record<number, number>>} personal person id to (year to calendar id)
 */

/**
 * The assignments of the fixtures, which name templates, turned into calendar ids for every year the
 * templates were built for, so that each year can then be assigned on its own.
 * @param {{empresa?: string | null, centrosTrabajo?: Record<string, string>, personal?: Record<string, string>} | undefined} definicion
 * @param {Calendarios} calendarios
 * @returns {Asignaciones}
 */
export function asignacionesPorAnio(definicion, calendarios) {
  const porAnio = (/** @type {string | null | undefined} */ clave) => {
    /** @type {Record<number, number>} */
    const anios = {};
    for (const [claveAnio, id] of calendarios.idPorPlantilla) {
      const [plantilla, periodo] = claveAnio.split(':');
      if (plantilla === clave) anios[Number(periodo)] = id;
    }
    return anios;
  };
  const porEntidad = (/** @type {Record<string, string> | undefined} */ mapa) =>
    Object.fromEntries(Object.entries(mapa ?? {}).map(([id, clave]) => [id, porAnio(clave)]));
  return {
    empresa: porAnio(definicion?.empresa),
    centrosTrabajo: porEntidad(definicion?.centrosTrabajo),
    personal: porEntidad(definicion?.personal),
  };
}

/** @param {string} texto */
const textoIcal = (texto) => texto.replace(/[\\;,]/g, (c) => `\\${c}`).replace(/\r?\n/g, '\\n');

/** @param {string} fecha "yyyy-MM-dd" */
const diaIcal = (fecha) => fecha.replaceAll('-', '');

/**
 * The calendar's holidays as an iCalendar file: one all-day event per holiday or range, whose end is the
 * day after its last one, as the format counts it.
 * @param {any} calendario @param {any[]} fiestas
 */
export function icalFiestas(calendario, fiestas) {
  const siguiente = (/** @type {string} */ fecha) => {
    const d = new Date(`${fecha}T00:00:00Z`);
    d.setUTCDate(d.getUTCDate() + 1);
    return d.toISOString().slice(0, 10);
  };
  const eventos = fiestas.flatMap((f) => [
    'BEGIN:VEVENT',
    `UID:fiesta-${f.idFiesta}@quorvia`,
    `DTSTAMP:${diaIcal(f.fechaInicio)}T000000Z`,
    `DTSTART;VALUE=DATE:${diaIcal(f.fechaInicio)}`,
    `DTEND;VALUE=DATE:${diaIcal(siguiente(f.fechaFin || f.fechaInicio))}`,
    `SUMMARY:${textoIcal(f.descripcion ?? '')}`,
    'TRANSP:TRANSPARENT',
    'END:VEVENT',
  ]);
  return [
    'BEGIN:VCALENDAR',
    'VERSION:2.0',
    'PRODID:-//Quorvia//Fiestas//ES',
    `X-WR-CALNAME:${textoIcal(calendario.nombre ?? '')}`,
    ...eventos,
    'END:VCALENDAR',
    '',
  ].join('\r\n');
}

/**
 * The public holidays of a country and year offered for import, from their definitions ("MM-dd" or days
 * from Easter Sunday, and the regions they apply to when not the whole country).
 * @param {any[]} definiciones @param {string} pais @param {number} anio
 */
export function festivosImportables(definiciones, pais, anio) {
  const pascua = domingoDePascua(anio);
  return definiciones
    .map((f) => ({
      periodo: anio,
      fecha: f.pascua !== undefined ? sumarDias(pascua, f.pascua) : `${anio}-${f.dia}`,
      nombre: f.nombre,
      nacional: !f.region,
      local: false,
      pais,
      ...(f.region ? { region: [...f.region] } : {}),
    }))
    .sort((a, b) => a.fecha.localeCompare(b.fecha));
}
