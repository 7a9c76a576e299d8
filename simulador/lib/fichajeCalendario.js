// What a person's calendar foresees for one date, as the clock-in service adds it to a workday:
// the working minutes of the schedule that applies, the scheduled entries and exits of its
// schedule-hours set, whether the date is a holiday, and the granted absence that covers it.

import { copia } from './copia.js';

const CAMPOS_DIA = ['domingo', 'lunes', 'martes', 'miercoles', 'jueves', 'viernes', 'sabado'];

/** @param {string} fecha "yyyy-MM-dd" */
export const diaSemana = (fecha) => CAMPOS_DIA[new Date(`${fecha}T00:00:00Z`).getUTCDay()];

/**
 * The schedule of the day: a dated one valid that day beats the principal one; among dated ones
 * the first listed wins (the calendar logic of the client picks the same).
 * @param {any[]} horarios @param {string} fecha
 */
export function horarioDelDia(horarios, fecha) {
  /** @type {any} */
  let elegido;
  for (const h of horarios) {
    if (!h.principal && !h.fechaInicio && !h.fechaFin) continue;
    if ((h.fechaInicio && h.fechaInicio > fecha) || (h.fechaFin && h.fechaFin < fecha)) continue;
    if (!elegido || (elegido.principal && !h.principal)) elegido = h;
  }
  return elegido;
}

/** @param {any} fiesta @param {string} fecha */
export const esDiaDeFiesta = (fiesta, fecha) =>
  fiesta.fechaInicio <= fecha && fecha <= (fiesta.fechaFin || fiesta.fechaInicio);

/**
 * @param {import('./EstadoSimulador.js').EstadoSimulador} estado
 * @param {any} persona
 * @param {string} fecha
 * @returns {{horasCalendario: number, horarioPrevisto: {hora: number, esEntrada: boolean, _id: number}[], esFiesta: boolean, ausencia: any}}
 */
export function previsionDia(estado, persona, fecha) {
  const ausencia =
    estado.ausencias.find(
      (/** @type {any} */ a) =>
        a.idPersonal === persona.idPersonal &&
        a.estado === 'CONCEDIDO' &&
        a.fechaInicio <= fecha &&
        (a.fechaFinIndefinida || fecha <= (a.fechaFin || a.fechaInicio)),
    ) ?? null;
  const calendario = estado.calendarioPersonal(persona, Number(fecha.slice(0, 4)));
  const activo =
    !(persona.fechaAlta && fecha < persona.fechaAlta) && !(persona.fechaBaja && fecha > persona.fechaBaja);
  if (!calendario || !activo)
    return { horasCalendario: 0, horarioPrevisto: [], esFiesta: false, ausencia: copia(ausencia) };
  const esFiesta = (estado.calendarios.fiestas.get(calendario.idCalendario) ?? []).some((f) =>
    esDiaDeFiesta(f, fecha),
  );
  const horario = horarioDelDia(estado.calendarios.horarios.get(calendario.idCalendario) ?? [], fecha);
  const campo = diaSemana(fecha);
  const minutos = esFiesta || !horario ? 0 : Number(horario[campo] ?? 0);
  const conjunto =
    minutos > 0
      ? estado.horaHorarios.find((/** @type {any} */ h) => h.idHoraHorario === horario.idHoraHorario)
      : undefined;
  const horarioPrevisto = (conjunto?.detalles ?? [])
    .filter((/** @type {any} */ linea) => Number(linea[campo]) >= 0)
    .map((/** @type {any} */ linea) => ({ hora: Number(linea[campo]), esEntrada: Boolean(linea.esEntrada) }))
    .sort((/** @type {any} */ a, /** @type {any} */ b) => a.hora - b.hora)
    .map((/** @type {any} */ ficha, /** @type {number} */ i) => ({ ...ficha, _id: i + 1 }));
  return { horasCalendario: minutos, horarioPrevisto, esFiesta, ausencia: copia(ausencia) };
}
