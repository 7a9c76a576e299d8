// The calendar report: one calendar's holidays and schedules, then the year's working days and hours
// as the clock-in forecasts count them (a holiday or collective vacation day works no minutes; a dated
// schedule beats the principal one).

import { sumarDias } from './fechas.js';
import { diaSemana, esDiaDeFiesta, horarioDelDia } from './fichajeCalendario.js';

const DIAS = ['lunes', 'martes', 'miercoles', 'jueves', 'viernes', 'sabado', 'domingo'];

/** Hours and minutes of a count of minutes, "h:mm". */
const horas = (/** @type {number} */ minutos) =>
  `${Math.floor(minutos / 60)}:${String(minutos % 60).padStart(2, '0')}`;

/**
 * The working days and minutes of the calendar's year.
 * @param {number} anio @param {any[]} fiestas @param {any[]} horarios
 */
function totalesDelAnio(anio, fiestas, horarios) {
  let dias = 0;
  let minutos = 0;
  for (let fecha = `${anio}-01-01`; fecha.startsWith(String(anio)); fecha = sumarDias(fecha, 1)) {
    if (fiestas.some((f) => esDiaDeFiesta(f, fecha))) continue;
    const delDia = Number(horarioDelDia(horarios, fecha)?.[diaSemana(fecha)] ?? 0);
    if (delDia > 0) {
      dias++;
      minutos += delDia;
    }
  }
  return { dias, minutos };
}

/**
 * The report's title and table for the calendar the filter names ("idCalendario").
 * @param {import('./EstadoSimulador.js').EstadoSimulador} estado
 * @param {Map<string, string>} pares
 */
export function tablaCalendario(estado, pares) {
  const calendario = estado.calendario(Number(pares.get('idCalendario')));
  if (!calendario) throw new Error('El calendario del informe no existe');
  const fiestas = estado.calendarios.fiestas.get(calendario.idCalendario) ?? [];
  const horarios = estado.calendarios.horarios.get(calendario.idCalendario) ?? [];
  const ordenados = [...horarios].sort(
    (a, b) =>
      Number(b.principal) - Number(a.principal) || (a.fechaInicio ?? '').localeCompare(b.fechaInicio ?? ''),
  );
  const { dias, minutos } = totalesDelAnio(calendario.periodo, fiestas, horarios);
  const vacaciones = calendario.tipoVacaciones === 'NATURALES' ? 'naturales' : 'laborables';
  return {
    titulo: `Calendario - ${calendario.nombre} (${calendario.periodo})`,
    columnas: ['Concepto', 'Desde', 'Hasta', 'Detalle'],
    filas: [
      ...fiestas.map((f) => [
        f.descripcion,
        f.fechaInicio,
        f.fechaFin || f.fechaInicio,
        f.esVacacion ? 'Vacaciones' : 'Festivo',
      ]),
      ...ordenados.map((h) => [
        h.nombre,
        h.fechaInicio ?? '',
        h.fechaFin ?? '',
        `${h.principal ? 'Principal' : 'Auxiliar'}, ${horas(DIAS.reduce((s, d) => s + Number(h[d] ?? 0), 0))} h/semana`,
      ]),
      ['Días laborables', '', '', String(dias)],
      ['Horas laborables', '', '', horas(minutos)],
      ['Días de vacación', '', '', `${calendario.diasVacaciones ?? 0} ${vacaciones}`],
    ],
  };
}
