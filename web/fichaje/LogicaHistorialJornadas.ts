import { KeloDate } from '../kelo/util/KeloDate';
import { EstadoJornada } from './entidades/EstadoJornada';
import { JornadaDetallada } from './entidades/JornadaDetallada';
import { fichasCoherentes, type MarcaHora } from './entidades/Ficha';
import { translate } from '../kelo/i18n/KeloI18n';

/** What the register's route state holds; nothing for a part it does not give. */
export interface EstadoRutaRegistro {
  fecha?: Date;
  idPersonal?: number;
}

/** A date part "yyyyMMdd" that names a real day; nothing else. */
function fechaDeRuta(texto: string | undefined): Date | undefined {
  const partes = /^(\d{4})(\d{2})(\d{2})$/.exec(texto ?? '');
  if (!partes) return undefined;
  const [anio, mes, dia] = partes.slice(1).map(Number);
  const fecha = new Date(anio, mes - 1, dia);
  return fecha.getFullYear() === anio && fecha.getMonth() === mes - 1 && fecha.getDate() === dia
    ? fecha
    : undefined;
}

const aRuta = (fecha: Date) => KeloDate.toString(fecha).replaceAll('-', '');

/**
 * The rules of the workday register's period grid that need no screen: its route state, the cells a day
 * shows, and which days a block toggle or a save changes.
 */
export class LogicaHistorialJornadas {
  /** Own mode: the pivot "yyyyMMdd"; validation: "v/", the date and, with a person, "/" and the id. */
  static estadoRuta(modoValidacion: boolean, pivote: Date, idPersonal = 0): string {
    if (!modoValidacion) return aRuta(pivote);
    return `v/${aRuta(pivote)}${idPersonal > 0 ? `/${idPersonal}` : ''}`;
  }

  /** A leading "v" part is dropped; a date that is not a real day and a person id not above 0 are ignored. */
  static leerEstadoRuta(estado: string | undefined, modoValidacion: boolean): EstadoRutaRegistro {
    const partes = (estado ?? '').split('/');
    if (partes[0] === 'v') partes.shift();
    const fecha = fechaDeRuta(partes[0]);
    const id = Number(partes[1]);
    const idPersonal = modoValidacion && Number.isInteger(id) && id > 0 ? id : undefined;
    return { ...(fecha ? { fecha } : {}), ...(idPersonal ? { idPersonal } : {}) };
  }

  /** The two states the toggles move between: own mode 0 and 1, validation mode 1 and 10. */
  static estadosConmutables(modoValidacion: boolean): [EstadoJornada, EstadoJornada] {
    return modoValidacion
      ? [EstadoJornada.VALIDADA_POR_USUARIO, EstadoJornada.VALIDADA]
      : [EstadoJornada.ABIERTA, EstadoJornada.VALIDADA_POR_USUARIO];
  }

  /** One empty workday per day of the period, while the real ones load. */
  static jornadasVacias(desde: Date, hasta: Date, idPersonal: number): JornadaDetallada[] {
    const dias = Math.max(0, KeloDate.diffDays(desde, hasta) + 1);
    return Array.from(
      { length: dias },
      (_, i) => new JornadaDetallada({ idPersonal, fecha: KeloDate.toString(KeloDate.addDays(desde, i)) }),
    );
  }

  /**
   * The times a day's cells show, in time order: a stored workday's marks; for a register group's workday not
   * stored yet outside validation, unless an absence takes the whole day, the scheduled times (a suggestion);
   * otherwise none. Scheduled entries without a time are left out.
   */
  static marcasDia(jornada: JornadaDetallada, esRegistro: boolean, modoValidacion: boolean): MarcaHora[] {
    const ordenar = (marcas: readonly MarcaHora[]) => [...marcas].sort((a, b) => a.hora - b.hora);
    if (jornada.idJornada > 0) return ordenar(jornada.fichas ?? []);
    const ausenciaTotal = jornada.ausencia?.todoElDia === true;
    if (esRegistro && !modoValidacion && !ausenciaTotal)
      return ordenar((jornada.horarioPrevisto ?? []).filter((f) => f.hora >= 0));
    return [];
  }

  /** The number of mark rows: the day with most marks, and never fewer than 2. */
  static filas(jornadas: readonly JornadaDetallada[], esRegistro: boolean, modoValidacion: boolean): number {
    return Math.max(
      2,
      ...jornadas.map((j) => LogicaHistorialJornadas.marcasDia(j, esRegistro, modoValidacion).length),
    );
  }

  /** A day the block toggle may change: stored, or with foreseen work. */
  static enBloque(jornada: JornadaDetallada): boolean {
    return jornada.idJornada > 0 || jornada.horasCalendario > 0;
  }

  /**
   * What the block toggle does now: nothing (hidden) before the period has ended or while no day is in one of
   * the two states; "validar" while some day it may change is not validated, else "anular".
   */
  static accionBloque(
    estados: readonly EstadoJornada[],
    jornadas: readonly JornadaDetallada[],
    [noValidado, validado]: [EstadoJornada, EstadoJornada],
    ultimoDia: Date,
    hoy = KeloDate.today(),
  ): 'validar' | 'anular' | undefined {
    if (KeloDate.clearTime(ultimoDia) > KeloDate.clearTime(hoy)) return undefined;
    if (!estados.some((e) => e === noValidado || e === validado)) return undefined;
    const alguno = jornadas.some((j, i) => LogicaHistorialJornadas.enBloque(j) && estados[i] !== validado);
    return alguno ? 'validar' : 'anular';
  }

  /** The states after the block toggle: every day it may change validated, or every validated one not. */
  static aplicarBloque(
    accion: 'validar' | 'anular',
    estados: readonly EstadoJornada[],
    jornadas: readonly JornadaDetallada[],
    [noValidado, validado]: [EstadoJornada, EstadoJornada],
  ): EstadoJornada[] {
    return estados.map((estado, i) => {
      if (accion === 'validar') return LogicaHistorialJornadas.enBloque(jornadas[i]) ? validado : estado;
      return estado === validado ? noValidado : estado;
    });
  }

  /** The days whose state moved to validated and those moved back, against the states as loaded. */
  static cambios(
    jornadas: readonly JornadaDetallada[],
    estados: readonly EstadoJornada[],
    [, validado]: [EstadoJornada, EstadoJornada],
  ): { aValidar: JornadaDetallada[]; aDesvalidar: JornadaDetallada[] } {
    const aValidar: JornadaDetallada[] = [];
    const aDesvalidar: JornadaDetallada[] = [];
    jornadas.forEach((jornada, i) => {
      const antes = jornada.estado;
      const ahora = estados[i];
      if (ahora === antes) return;
      if (ahora === validado) aValidar.push(jornada);
      else if (antes === validado) aDesvalidar.push(jornada);
    });
    return { aValidar, aDesvalidar };
  }
}

/** What a save of the grid's states needs from the screen: the questions, the progress and the failures. */
export interface DialogoGuardado {
  /** Asked before un-validating; false cancels. */
  confirmarAnulacion(varias: boolean): Promise<boolean>;
  /** A stored day to validate whose marks do not pair up: the save is cancelled. */
  incoherente(fecha: string): Promise<void>;
  progreso(porcentaje: number): void;
}

/** The outcome of a save: "sin_cambios" and "cancelado" sent nothing. */
export type ResultadoGuardado = 'sin_cambios' | 'cancelado' | 'guardado';

/**
 * Saves the grid's states for a group: creates the days to validate that are not stored yet (a register
 * group's with its scheduled marks), then validates and un-validates in one request. Any failure rejects,
 * possibly after some days were created: the caller reloads the period so that a retry does not create
 * them twice.
 */
export async function guardarEstados(
  idGrupo: number,
  esRegistro: boolean,
  jornadas: readonly JornadaDetallada[],
  estados: readonly EstadoJornada[],
  conmutables: [EstadoJornada, EstadoJornada],
  dialogo: DialogoGuardado,
  servicio: Pick<typeof import('./ServicioFichaje').ServicioFichaje, 'nuevaJornada' | 'validarJornadas'>,
): Promise<ResultadoGuardado> {
  const { aValidar, aDesvalidar } = LogicaHistorialJornadas.cambios(jornadas, estados, conmutables);
  if (!aValidar.length && !aDesvalidar.length) return 'sin_cambios';
  if (aDesvalidar.length && !(await dialogo.confirmarAnulacion(aDesvalidar.length > 1))) return 'cancelado';
  const incoherente = aValidar.find((j) => j.idJornada > 0 && !fichasCoherentes(j.fichas));
  if (incoherente) {
    await dialogo.incoherente(incoherente.fecha);
    return 'cancelado';
  }
  const nuevas = aValidar.filter((j) => !(j.idJornada > 0));
  const total = nuevas.length + 1;
  let creadas = 0;
  dialogo.progreso(0);
  const ids = await Promise.all(
    aValidar.map(async (jornada) => {
      if (jornada.idJornada > 0) return jornada.idJornada;
      const fichas = esRegistro
        ? jornada.horarioPrevisto
            .filter((f) => f.hora >= 0)
            .map((f) => ({ hora: f.hora, esEntrada: f.esEntrada }))
        : [];
      const nueva = new JornadaDetallada({
        ...jornada,
        idJornada: 0,
        estado: EstadoJornada.ABIERTA,
        esRegistro,
        fichas,
      });
      const respuesta = await servicio.nuevaJornada(nueva, undefined, true);
      const id = Number(respuesta?.idJornada);
      if (!(id > 0)) throw new Error(translate('NO_SE_HA_PODIDO_CREAR_LA_JORNADA'));
      dialogo.progreso((++creadas / total) * 100);
      return id;
    }),
  );
  const respuesta = await servicio.validarJornadas(
    idGrupo,
    ids,
    aDesvalidar.map((j) => j.idJornada),
    undefined,
    true,
  );
  if (!Array.isArray(respuesta) || respuesta.length < 2)
    console.warn('Respuesta de validarJornadas no válida:', respuesta);
  dialogo.progreso(100);
  return 'guardado';
}
