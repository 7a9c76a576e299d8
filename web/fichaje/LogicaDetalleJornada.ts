import { translate } from '../kelo/i18n/KeloI18n';
import { TipoDia } from '../organizacion/entidades/TipoDia';
import { EstadoJornada } from './entidades/EstadoJornada';
import { Ficha } from './entidades/Ficha';
import type { JornadaDetallada } from './entidades/JornadaDetallada';

/** What the editor's summary shows, in minutes; entry and exit are blank (undefined) when not set. */
export interface ResumenDetalle {
  entrada?: number;
  salida?: number;
  /** The latest time, 0 when it is the entry itself. */
  ultima: number;
  jornada: number;
  descansos: number;
}

/** One of the editor's two buttons: its text key, whether it works and whether it warns. */
export interface BotonDetalle {
  clave: string;
  activo: boolean;
  alerta?: boolean;
}

export interface BotonesDetalle {
  validar?: BotonDetalle;
  borrar?: BotonDetalle;
}

/** Which person, date and mode an editor's route state names: "v" or "u", "/", the person, "/", the date. */
export interface DestinoDetalle {
  modoValidacion: boolean;
  idPersonal: number;
  fecha: string;
}

const FECHA = /^\d{4}-\d{2}-\d{2}$/;

/** The workday an absence covers whole has nothing to register. */
export const ausenciaTodoElDia = (jornada: JornadaDetallada) => !!jornada.ausencia?.todoElDia;

/**
 * Marks with a time first, by time, then those without; each takes its kind from its place: the first,
 * third... are entries, the others exits.
 */
export function ordenarFichas(fichas: readonly Ficha[]): Ficha[] {
  const conHora = fichas.filter((f) => f.hora >= 0).sort((a, b) => a.hora - b.hora);
  const sinHora = fichas.filter((f) => !(f.hora >= 0));
  return [...conHora, ...sinHora].map((f, i) => {
    f.esEntrada = i % 2 === 0;
    return f;
  });
}

/**
 * A new row: a local key below every key present (never above -1), an entry unless the latest mark is one,
 * and a time after the latest when the asked time would not come after it.
 */
export function nuevaFila(fichas: readonly Ficha[], idJornada: number, hora = -1): Ficha {
  const clave = Math.min(0, ...fichas.map((f) => f.idFicha)) - 1;
  const ultima = fichas.reduce<Ficha | undefined>((u, f) => (!u || f.hora > u.hora ? f : u), undefined);
  const nueva = new Ficha({ idFicha: clave, idJornada, hora, esEntrada: !ultima || !ultima.esEntrada });
  if (hora >= 0 && ultima && ultima.hora >= hora) nueva.hora = ultima.hora + 1;
  return nueva;
}

/** The marks a register not yet stored starts from: one per scheduled time. */
export function registroSugerido(jornada: JornadaDetallada): Ficha[] {
  const previstas = (jornada.horarioPrevisto ?? []).filter((p) => p.hora >= 0);
  return [...previstas]
    .sort((a, b) => a.hora - b.hora)
    .map(
      (p, i) =>
        new Ficha({ idFicha: -(i + 1), idJornada: jornada.idJornada, hora: p.hora, esEntrada: p.esEntrada }),
    );
}

/** Entry, exit, breaks and worked time of the marks (in order) of a workday. */
export function resumenDetalle(jornada: JornadaDetallada, fichas: readonly Ficha[]): ResumenDetalle {
  if (ausenciaTodoElDia(jornada)) return { ultima: 0, jornada: 0, descansos: 0 };
  const horas = fichas.map((f) => f.hora).filter((h) => h >= 0);
  if (!horas.length) return { ultima: 0, jornada: 0, descansos: 0 };
  const entrada = Math.min(...horas);
  const mayor = Math.max(...horas);
  const ultima = mayor === entrada ? 0 : mayor;
  const ultimaSalida =
    fichas.length >= 2 ? fichas[fichas.length - (fichas.length % 2 === 0 ? 1 : 2)] : undefined;
  let descansos = 0;
  for (let i = 1; i + 1 < fichas.length; i += 2) {
    const salida = fichas[i].hora;
    const vuelta = fichas[i + 1].hora;
    if (salida > 0 && vuelta > 0) descansos += vuelta - salida;
  }
  return {
    entrada,
    salida: ultimaSalida && ultimaSalida.hora >= 0 ? ultimaSalida.hora : undefined,
    ultima,
    descansos,
    jornada: ultima > 0 ? ultima - entrada - descansos : 0,
  };
}

/** The editor only shows: a workday not open, someone else's, a validator's view, or a day of absence. */
export function esSoloLectura(
  jornada: JornadaDetallada,
  idUsuario: number | undefined,
  modoValidacion: boolean,
): boolean {
  return (
    jornada.estado !== EstadoJornada.ABIERTA ||
    jornada.idPersonal !== idUsuario ||
    modoValidacion ||
    ausenciaTodoElDia(jornada)
  );
}

/** The validate side and the delete side by state and mode. */
export function botonesDetalle(
  jornada: JornadaDetallada,
  modoValidacion: boolean,
  filas: number,
): BotonesDetalle {
  const b = (clave: string, activo = true, alerta = false): BotonDetalle => ({ clave, activo, alerta });
  const estado = jornada.estado;
  if (ausenciaTodoElDia(jornada)) return { validar: b('CERRAR') };
  if (modoValidacion) {
    if (estado <= EstadoJornada.ABIERTA)
      return { validar: b('VALIDAR', false), borrar: b('RECLAMAR', true, true) };
    if (estado >= EstadoJornada.VALIDADA)
      return { validar: b('ANULAR_VALIDACION'), borrar: b('RECHAZAR', false) };
    return { validar: b('VALIDAR'), borrar: b('RECHAZAR') };
  }
  if (estado === EstadoJornada.RECHAZADA) return { validar: b('CORREGIR'), borrar: b('ELIMINAR', false) };
  if (estado === EstadoJornada.ABIERTA) {
    const cerrar = !jornada.esRegistro && filas % 2 === 1;
    return { validar: b(cerrar ? 'CERRAR' : 'VALIDAR'), borrar: b('ELIMINAR') };
  }
  if (estado >= EstadoJornada.VALIDADA) return {};
  return { validar: b('EDITAR___'), borrar: b('ELIMINAR', false) };
}

/** Whether the validate side validates (or else invalidates) the workday. */
export function validaAlPulsar(estado: number, modoValidacion: boolean): boolean {
  return modoValidacion ? estado !== EstadoJornada.VALIDADA : estado <= EstadoJornada.ABIERTA;
}

/** A recent comment as a menu line: runs of white space as one blank, trimmed, at most 80 characters. */
export function lineaObservacion(texto: string): string {
  const limpio = texto.replace(/\s+/g, ' ').trim();
  return limpio.length > 80 ? `${limpio.slice(0, 80)}…` : limpio;
}

/** The kind of day: the absence's type (with its hours when part of the day), a day off or a normal one. */
export function textoTipoJornada(jornada: JornadaDetallada): string {
  const ausencia = jornada.ausencia;
  if (ausencia) {
    const nombre = ausencia.getNombreTipoAusencia();
    if (ausencia.todoElDia) return nombre;
    const horas = Math.round((ausencia.minutos / 60) * 100) / 100;
    return `${nombre} (${horas}H)`;
  }
  return translate((jornada.horasCalendario ?? 0) <= 0 ? 'NO_LABORAL' : TipoDia.NORMAL);
}

/** The route state's person, date and mode; none for any other text. */
export function leerDestino(estado: string | undefined): DestinoDetalle | undefined {
  const partes = (estado ?? '').split('/');
  if (partes.length !== 3) return undefined;
  const [modo, persona, fecha] = partes;
  const idPersonal = Number(persona);
  if (!Number.isInteger(idPersonal) || idPersonal <= 0 || !FECHA.test(fecha)) return undefined;
  return { modoValidacion: modo === 'v', idPersonal, fecha };
}

export const escribirDestino = (d: DestinoDetalle) =>
  `${d.modoValidacion ? 'v' : 'u'}/${d.idPersonal}/${d.fecha}`;
