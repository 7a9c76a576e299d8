import { KeloObject } from '../kelo/util/KeloObject';
import { Calendario } from '../server/registros/organizacion/Calendario';
import { Fiesta } from '../server/registros/organizacion/Fiesta';
import { Horario } from '../server/registros/organizacion/Horario';
import type { Datos } from '../server/registros/organizacion/Datos';
import { LogicaCalendario } from './LogicaCalendario';

/** The weekday fields of a schedule, Monday first, as the schedule grid shows them. */
export const DIAS_HORARIO = [
  'lunes',
  'martes',
  'miercoles',
  'jueves',
  'viernes',
  'sabado',
  'domingo',
] as const;

/** Minutes of a day at most: a schedule above it is refused. */
export const MINUTOS_DIA = 24 * 60;

/** A refusal of the editor: the message key and its arguments. */
export interface AvisoCalendario {
  clave: string;
  args: unknown[];
}

/** The year's working days (days with minutes) and their hours. */
export interface TotalesCalendario {
  diasLaborables: number;
  horasLaborables: number;
}

/** Hours as the grid shows them: minutes / 60 rounded to hundredths. */
export const minutosAHoras = (minutos: number): number => LogicaCalendario.convertirMinutosAHoras(minutos);

/** Minutes as they are stored: hours × 60 rounded to whole minutes. */
export const horasAMinutos = (horas: number): number => Math.round((Number(horas) || 0) * 60);

/**
 * The totals of a calendar's year from its holidays and schedules. The hours are the sum of the days'
 * minutes turned into hours once, so that rounding each day does not drift the year's total.
 */
export function totalesCalendario(
  anio: number,
  fiestas: readonly Datos<Fiesta>[],
  horarios: readonly Datos<Horario>[],
): TotalesCalendario {
  const minutos =
    LogicaCalendario.getMinutosTrabajo(new Date(anio, 0, 1), new Date(anio, 11, 31), fiestas, horarios, []) ??
    [];
  return {
    diasLaborables: minutos.filter((m) => m > 0).length,
    horasLaborables: minutosAHoras(minutos.reduce((suma, m) => suma + m, 0)),
  };
}

/** The default principal schedule: eight hours Monday to Friday, no dates, no hours set. */
export function horarioPrincipalPorDefecto(idCalendario = 0): Horario {
  return new Horario({
    principal: true,
    idCalendario,
    lunes: 480,
    martes: 480,
    miercoles: 480,
    jueves: 480,
    viernes: 480,
  });
}

/** Holidays by start date. */
export const ordenarFiestas = <T extends Datos<Fiesta>>(fiestas: readonly T[]): T[] =>
  [...fiestas].sort((a, b) => (a.fechaInicio ?? '').localeCompare(b.fechaInicio ?? ''));

/** The principal schedule first, then by start date, undated first. */
export const ordenarHorarios = <T extends Datos<Horario>>(horarios: readonly T[]): T[] =>
  [...horarios].sort(
    (a, b) =>
      Number(!!b.principal) - Number(!!a.principal) ||
      (a.fechaInicio ?? '').localeCompare(b.fechaInicio ?? ''),
  );

const enAnio = (fecha: string | null | undefined, anio: number) => !fecha || fecha.startsWith(`${anio}-`);

/** Why a holiday's dates are refused: outside the year, or an end not after the start. */
export function avisoFiesta(fiesta: Datos<Fiesta>, anio: number): AvisoCalendario | undefined {
  const { fechaInicio = '', fechaFin = '' } = fiesta;
  if (!enAnio(fechaInicio, anio) || !enAnio(fechaFin, anio))
    return { clave: 'LA_FECHA_DEBE_ESTAR_DENTRO_DEL_ANIO_X', args: [anio] };
  if (fechaInicio && fechaFin && fechaFin <= fechaInicio)
    return { clave: 'LA_FECHA_DE_FIN_DEBE_SER_POSTERIOR_A_LA_FECHA_DE_INICIO', args: [] };
  return undefined;
}

/** Why a schedule row is refused: dates outside the year, a start after the end, a day above 24 hours. */
export function avisoHorario(horario: Datos<Horario>, anio: number): AvisoCalendario | undefined {
  const { fechaInicio = '', fechaFin = '' } = horario;
  if (!enAnio(fechaInicio, anio) || !enAnio(fechaFin, anio))
    return { clave: 'LA_FECHA_DEBE_ESTAR_DENTRO_DEL_ANIO_X', args: [anio] };
  if (fechaInicio && fechaFin && fechaInicio > fechaFin)
    return { clave: 'LA_FECHA_DE_INICIO_NO_PUEDE_SER_POSTERIOR_A_LA_FECHA_DE_FIN', args: [] };
  if (DIAS_HORARIO.some((d) => !(Number(horario[d] ?? 0) >= 0 && Number(horario[d] ?? 0) <= MINUTOS_DIA)))
    return { clave: 'UN_DIA_NO_PUEDE_TENER_MAS_DE_24_HORAS', args: [] };
  return undefined;
}

/** The checks before a calendar is saved, in order; the first refusal, or nothing. */
export function avisoAntesDeGuardar(
  calendario: { nombre: string; periodo: number },
  fiestas: readonly Datos<Fiesta>[],
  horarios: readonly Datos<Horario>[],
): AvisoCalendario | undefined {
  if (!calendario.nombre.trim()) return { clave: 'EL_CAMPO_X_ES_OBLIGATORIO', args: ['NOMBRE'] };
  if (!(calendario.periodo > 0)) return { clave: 'EL_CAMPO_X_ES_OBLIGATORIO', args: ['ANIO'] };
  if (horarios.filter((h) => h.principal).length !== 1)
    return { clave: 'EL_CALENDARIO_DEBE_TENER_UN_HORARIO_PRINCIPAL', args: [] };
  const auxiliares = horarios.filter((h) => !h.principal);
  if (auxiliares.some((h) => !h.fechaInicio || !h.fechaFin))
    return { clave: 'LOS_HORARIOS_AUXILIARES_DEBEN_TENER_UNA_FECHA_DE_INICIO_Y_UNA_FECHA_DE_FIN', args: [] };
  const avisos = [
    ...horarios.map((h) => avisoHorario(h, calendario.periodo)),
    ...fiestas.map((f) => avisoFiesta(f, calendario.periodo)),
  ];
  return avisos.find((a) => a !== undefined);
}

/**
 * The last day for the previous year's vacation: the chosen day of the chosen month of the year after the
 * calendar's, clamped to that month's length (31 with February gives its last day).
 */
export function fechaCaducidadVacaciones(anioCalendario: number, dia: number, mes: number): string {
  const anio = anioCalendario + 1;
  const ultimo = new Date(anio, mes, 0).getDate();
  const d = Math.min(Math.max(1, Math.trunc(dia)), ultimo);
  return `${anio}-${String(mes).padStart(2, '0')}-${String(d).padStart(2, '0')}`;
}

/** The day and month an expiry date shows, 1 January when there is none. */
export function diaMesCaducidad(fechaVacaciones: string | null | undefined): { dia: number; mes: number } {
  const partes = /^\d{4}-(\d{2})-(\d{2})$/.exec(fechaVacaciones ?? '');
  return partes ? { dia: Number(partes[2]), mes: Number(partes[1]) } : { dia: 1, mes: 1 };
}

/** A date of one year on the same month and day of another; 29 February of a year that has none is 1 March. */
export function moverAlAnio(fecha: string | null | undefined, anios: number): string {
  const partes = /^(\d{4})-(\d{2})-(\d{2})$/.exec(fecha ?? '');
  if (!partes) return fecha ?? '';
  const dia = new Date(Number(partes[1]) + anios, Number(partes[2]) - 1, Number(partes[3]));
  const dos = (n: number) => String(n).padStart(2, '0');
  return `${dia.getFullYear()}-${dos(dia.getMonth() + 1)}-${dos(dia.getDate())}`;
}

/** What a copy of a calendar takes: its name and year, and the holidays it starts from. */
export interface OpcionesDuplicado {
  nombre: string;
  anio: number;
  /** The holidays to copy (this calendar's, or another calendar's of the new year, as they are). */
  fiestas: readonly Datos<Fiesta>[];
}

/**
 * The copy of a calendar for a year: its fields with the expiry moved by as many years, its holidays and
 * every schedule as new records with their dates moved to the new year.
 */
export function duplicado(
  calendario: Datos<Calendario>,
  horarios: readonly Datos<Horario>[],
  { nombre, anio, fiestas }: OpcionesDuplicado,
): { calendario: Calendario; fiestas: Fiesta[]; horarios: Horario[] } {
  const anios = anio - Number(calendario.periodo ?? anio);
  const mover = (f: string | null | undefined) =>
    moverAlAnio(f, anio - Number((f ?? '').slice(0, 4) || anio));
  return {
    calendario: new Calendario({
      nombre,
      periodo: anio,
      descripcion: calendario.descripcion ?? '',
      diasVacaciones: calendario.diasVacaciones ?? 0,
      tipoVacaciones: calendario.tipoVacaciones,
      fechaVacaciones: calendario.fechaVacaciones
        ? moverAlAnio(calendario.fechaVacaciones, anios)
        : undefined,
      region: calendario.region,
      localidad: calendario.localidad,
    }),
    fiestas: fiestas.map(
      (f) =>
        new Fiesta({
          descripcion: f.descripcion ?? '',
          esVacacion: !!f.esVacacion,
          fechaInicio: mover(f.fechaInicio),
          fechaFin: mover(f.fechaFin),
        }),
    ),
    horarios: horarios.map((h) => {
      const copia = new Horario({ ...h, idHorario: 0, idCalendario: 0 });
      copia.fechaInicio = mover(h.fechaInicio);
      copia.fechaFin = mover(h.fechaFin);
      return copia;
    }),
  };
}

/** The file name of a calendar's exported holidays, with the characters file systems refuse as "_". */
export function nombreArchivoFiestas(nombre: string, anio: number, porDefecto: string): string {
  return `fiestas-${(nombre.trim() || porDefecto).replace(/[\\/:*?"<>|]/g, '_')}-${anio}.ics`;
}

/**
 * A grid's rows when a new version of its calendar arrives while the user edits it: rows the user did
 * not change take the new version (or go, when it is gone), rows the user changed keep the user's
 * version (one deleted meanwhile becomes a new row, so that saving creates it again), rows the user added
 * stay, rows added elsewhere join, and the user's deletions of rows that still exist stay deleted.
 */
export function fusionarFilasEnCaliente<T extends object>(
  campoId: keyof T,
  formulario: readonly T[],
  anterior: readonly T[],
  nueva: readonly T[],
  borradas: readonly T[],
): { filas: T[]; borradas: T[] } {
  const id = (r: T) => Number(r[campoId] ?? 0);
  const porId = (lista: readonly T[]) => new Map(lista.filter((r) => id(r) > 0).map((r) => [id(r), r]));
  const antes = porId(anterior);
  const ahora = porId(nueva);
  const vistas = new Set([...formulario, ...borradas].map(id));
  const filas: T[] = [];
  for (const fila of formulario) {
    const i = id(fila);
    const previa = antes.get(i);
    const nuevaVersion = ahora.get(i);
    if (i <= 0) filas.push(fila);
    else if (previa && KeloObject.deepEqual(fila, previa)) {
      if (nuevaVersion) filas.push(nuevaVersion);
    } else filas.push(nuevaVersion ? fila : { ...fila, [campoId]: 0 });
  }
  for (const [i, r] of ahora) if (!vistas.has(i)) filas.push(r);
  return { filas, borradas: borradas.filter((r) => ahora.has(id(r))) };
}
