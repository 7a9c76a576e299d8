import { translate } from '../kelo/i18n/KeloI18n';
import { KeloLogger } from '../kelo/logger/KeloLogger';
import { KeloDate } from '../kelo/util/KeloDate';
import type { KeloDateInput } from '../kelo/util/KeloDateText';
import { makeDate } from '../kelo/util/KeloDateText';
import { Ausencia } from '../server/registros/organizacion/Ausencia';
import { Calendario } from '../server/registros/organizacion/Calendario';
import type { Datos } from '../server/registros/organizacion/Datos';
import { diaDe } from '../server/registros/organizacion/dias';
import { EstadoAusencia } from '../server/registros/organizacion/EstadoAusencia';
import { Fiesta } from '../server/registros/organizacion/Fiesta';
import { Horario } from '../server/registros/organizacion/Horario';
import { TipoAusencia } from '../server/registros/organizacion/TipoAusencia';
import { TipoVacaciones } from '../server/registros/organizacion/TipoVacaciones';
import { coreSlice, type DatosCalendario } from '../server/store/slices/coreSlice';
import { store, type EstadoStore } from '../server/store/store';
import { InfoTipoDia } from './entidades/InfoTipoDia';
import { TipoDia } from './entidades/TipoDia';
import { ServicioOrganizacion } from './ServicioOrganizacion';

const logger = new KeloLogger('logic.LogicaCalendario');

const core = coreSlice.actions;
type Estado = Pick<EstadoStore, 'organizacion'>;
type DatosAusencia = Datos<Ausencia>;

const CAMPOS_DIA = ['domingo', 'lunes', 'martes', 'miercoles', 'jueves', 'viernes', 'sabado'] as const;
const DIAS = ['DOMINGO', 'LUNES', 'MARTES', 'MIERCOLES', 'JUEVES', 'VIERNES', 'SABADO'];
const MESES = [
  'ENERO', 'FEBRERO', 'MARZO', 'ABRIL', 'MAYO', 'JUNIO',
  'JULIO', 'AGOSTO', 'SEPTIEMBRE', 'OCTUBRE', 'NOVIEMBRE', 'DICIEMBRE',
]; // prettier-ignore

/** Months of margin around a requested range when the absence cache widens. */
const MESES_MARGEN_AUSENCIAS = 2;

const estado = () => store.getState();
const dia = (valor: KeloDateInput) => KeloDate.dateWithoutTime(valor);

/** The days of a range, first day first; none when a date is missing or the range is inverted. */
function diasDe(desde: KeloDateInput, hasta: KeloDateInput): Date[] | undefined {
  const primero = dia(desde);
  const ultimo = dia(hasta);
  if (!primero || !ultimo) return undefined;
  const dias: Date[] = [];
  for (let d = primero; d <= ultimo; d = KeloDate.addDays(d, 1)) dias.push(d);
  return dias;
}

/** The part of a range inside each year it touches. */
function tramosPorAnio(desde: Date, hasta: Date): { anio: number; desde: Date; hasta: Date }[] {
  const tramos = [];
  for (let anio = desde.getFullYear(); anio <= hasta.getFullYear(); anio++) {
    tramos.push({
      anio,
      desde: anio === desde.getFullYear() ? desde : makeDate(anio, 0, 1),
      hasta: anio === hasta.getFullYear() ? hasta : makeDate(anio, 11, 31),
    });
  }
  return tramos;
}

/** A holiday or a range of collective vacation days that falls on the day. */
function esDiaDeFiesta(fiesta: Datos<Fiesta>, hoy: string): boolean {
  const inicio = diaDe(fiesta.fechaInicio);
  if (!inicio) return false;
  const fin = diaDe(fiesta.fechaFin);
  return inicio === hoy || (inicio <= hoy && fin !== undefined && fin >= hoy);
}

/** The granted absence of the day: requested and rejected ones never count; one without end runs on. */
function ausenciaDelDia(ausencias: readonly DatosAusencia[], hoy: string): DatosAusencia | undefined {
  return ausencias.find((a) => {
    const inicio = diaDe(a.fechaInicio);
    if (!inicio || a.estado !== EstadoAusencia.CONCEDIDO) return false;
    const fin = diaDe(a.fechaFin);
    return inicio === hoy || (inicio <= hoy && (fin === undefined || fin >= hoy));
  });
}

/**
 * The schedule of the day: a dated one valid that day beats the principal one; among dated ones the first
 * listed wins; a schedule neither principal nor dated is never used.
 */
function horarioDelDia(horarios: readonly Datos<Horario>[], hoy: string): Datos<Horario> | undefined {
  let elegido: Datos<Horario> | undefined;
  for (const horario of horarios) {
    const inicio = diaDe(horario.fechaInicio);
    const fin = diaDe(horario.fechaFin);
    if (!horario.principal && !inicio && !fin) continue;
    if ((inicio && inicio > hoy) || (fin && fin < hoy)) continue;
    if (!elegido || (elegido.principal && !horario.principal)) elegido = horario;
  }
  return elegido;
}

/** The session user's id, or nothing before the session is loaded. */
function idUsuario(): number | undefined {
  const id = estado().sesion.usuario?.idPersonal;
  return typeof id === 'number' && id > 0 ? id : undefined;
}

const esUsuario = (idPersonal?: number) => !idPersonal || idPersonal === idUsuario();

/**
 * Turns a person's calendar (holidays and schedules), validity window and absences into working minutes
 * per day and day types. The calendars, holidays, schedules and the session user's absences are cached in
 * the store's `core` slice; what is not cached is asked of the organisation service.
 */
export class LogicaCalendario {
  // Working minutes

  /**
   * Minutes per day of the range: 0 outside the validity window, on holidays and without a schedule;
   * a granted absence takes its minutes off (all of them for a whole-day absence). Nothing for a range
   * without both dates.
   */
  static getMinutosTrabajo(
    desde: KeloDateInput,
    hasta: KeloDateInput,
    fiestas: readonly Datos<Fiesta>[],
    horarios: readonly Datos<Horario>[],
    ausencias: readonly DatosAusencia[],
    alta?: KeloDateInput,
    baja?: KeloDateInput,
  ): number[] | undefined {
    const dias = diasDe(desde, hasta);
    if (!dias) return undefined;
    const primerDia = diaDe(alta);
    const ultimoDia = diaDe(baja);
    return dias.map((fecha) => {
      const hoy = diaDe(fecha) as string;
      if ((primerDia && hoy < primerDia) || (ultimoDia && hoy > ultimoDia)) return 0;
      if (fiestas.some((f) => esDiaDeFiesta(f, hoy))) return 0;
      const horario = horarioDelDia(horarios, hoy);
      const minutos = horario ? Number(horario[CAMPOS_DIA[fecha.getDay()]] ?? 0) || 0 : 0;
      const ausencia = ausenciaDelDia(ausencias, hoy);
      return ausencia ? new Ausencia(ausencia).getDescontarMinutosAusencia(minutos) : minutos;
    });
  }

  /** Hours per day rounded to hundredths, or nothing when the minutes are. */
  static getHorasTrabajo(
    ...argumentos: Parameters<typeof LogicaCalendario.getMinutosTrabajo>
  ): number[] | null {
    const minutos = LogicaCalendario.getMinutosTrabajo(...argumentos);
    return minutos ? minutos.map(LogicaCalendario.convertirMinutosAHoras) : null;
  }

  static convertirMinutosAHoras(minutos: number): number {
    return Math.round((minutos / 60) * 100) / 100;
  }

  /** The session user's minutes on one day, within their validity window; 0 when there is no single value. */
  static async getMinutosTrabajoEnFecha(fecha: KeloDateInput): Promise<number> {
    const d = dia(fecha);
    if (!d) return 0;
    const calendario = await LogicaCalendario.getCalendario(d.getFullYear());
    const [fiestas, horarios] = calendario
      ? await Promise.all([
          LogicaCalendario.getFiestas(calendario.idCalendario),
          LogicaCalendario.getHorarios(calendario.idCalendario),
        ])
      : [[], []];
    const ausencias = await LogicaCalendario.getAusencias(d, d);
    const usuario = estado().sesion.usuario;
    const minutos = LogicaCalendario.getMinutosTrabajo(
      d,
      d,
      fiestas,
      horarios,
      ausencias,
      (usuario?.fechaAlta as string) || undefined,
      (usuario?.fechaBaja as string) || undefined,
    );
    return minutos?.length === 1 ? minutos[0] : 0;
  }

  /** The session user's minutes per day, year by year with each year's calendar, within their validity window. */
  static async getMinutosTrabajoUsuario(desde: KeloDateInput, hasta: KeloDateInput): Promise<number[]> {
    const usuario = estado().sesion.usuario;
    return LogicaCalendario.minutosPorAnios(
      desde,
      hasta,
      (periodo) => LogicaCalendario.getCalendario(periodo),
      () => LogicaCalendario.getAusencias(desde, hasta),
      (usuario?.fechaAlta as string) || undefined,
      (usuario?.fechaBaja as string) || undefined,
    );
  }

  /** Any person's minutes per day (the session user's without a person), without a validity window. */
  static getMinutosTrabajoDe(
    desde: KeloDateInput,
    hasta: KeloDateInput,
    idPersonal?: number,
  ): Promise<number[]> {
    return LogicaCalendario.minutosPorAnios(
      desde,
      hasta,
      (periodo) => LogicaCalendario.getCalendarioDe(idPersonal ?? 0, periodo),
      () => LogicaCalendario.getAusenciasDe(idPersonal ?? 0, desde, hasta),
    );
  }

  private static async minutosPorAnios(
    desde: KeloDateInput,
    hasta: KeloDateInput,
    calendarioDe: (periodo: number) => Promise<Calendario | undefined>,
    leerAusencias: () => Promise<DatosAusencia[]>,
    alta?: string,
    baja?: string,
  ): Promise<number[]> {
    const primero = dia(desde);
    const ultimo = dia(hasta);
    if (!primero || !ultimo || ultimo < primero) return [];
    const ausencias = await leerAusencias();
    const partes: number[][] = [];
    for (const tramo of tramosPorAnio(primero, ultimo)) {
      const calendario = await calendarioDe(tramo.anio);
      if (!calendario) {
        partes.push(new Array<number>(KeloDate.diffDays(tramo.desde, tramo.hasta) + 1).fill(0));
        continue;
      }
      const [fiestas, horarios] = await Promise.all([
        LogicaCalendario.getFiestas(calendario.idCalendario),
        LogicaCalendario.getHorarios(calendario.idCalendario),
      ]);
      partes.push(
        LogicaCalendario.getMinutosTrabajo(
          tramo.desde,
          tramo.hasta,
          fiestas,
          horarios,
          ausencias,
          alta,
          baja,
        ) ?? [],
      );
    }
    return partes.flat();
  }

  // Day types

  /**
   * What each day of the range is for the person: its schedule's minutes decide between a normal day and
   * a rest day, a holiday of the calendar overrides them, and a granted absence that falls on a working
   * day (or that charges vacation in calendar days) overrides that; a year without calendar is outside it.
   */
  static async getTiposDia(
    desde: KeloDateInput,
    hasta: KeloDateInput,
    idPersonal?: number,
  ): Promise<InfoTipoDia[]> {
    const primero = dia(desde);
    const ultimo = dia(hasta);
    if (!primero || !ultimo || ultimo < primero) return [];
    const minutos: number[] = [];
    const fuera: boolean[] = [];
    const vacaciones: (TipoVacaciones | undefined)[] = [];
    const fiestas: Fiesta[] = [];
    for (const tramo of tramosPorAnio(primero, ultimo)) {
      const calendario = await LogicaCalendario.getCalendarioDe(idPersonal ?? 0, tramo.anio);
      const dias = KeloDate.diffDays(tramo.desde, tramo.hasta) + 1;
      fuera.push(...new Array<boolean>(dias).fill(!calendario));
      vacaciones.push(...new Array<TipoVacaciones | undefined>(dias).fill(calendario?.tipoVacaciones));
      if (!calendario) {
        minutos.push(...new Array<number>(dias).fill(0));
        continue;
      }
      const [propias, horarios] = await Promise.all([
        LogicaCalendario.getFiestas(calendario.idCalendario),
        LogicaCalendario.getHorarios(calendario.idCalendario),
      ]);
      minutos.push(...(LogicaCalendario.getMinutosTrabajo(tramo.desde, tramo.hasta, [], horarios, []) ?? []));
      fiestas.push(...propias.map((f) => new Fiesta(f)));
    }
    const ausencias = (await LogicaCalendario.getAusenciasDe(idPersonal ?? 0, primero, ultimo)).map(
      (a) => new Ausencia(a),
    );
    return (diasDe(primero, ultimo) ?? []).map((fecha, i) => {
      if (fuera[i]) return { tipo: TipoDia.FUERA_CALENDARIO, descripcion: '' };
      const info: InfoTipoDia = {
        tipo: minutos[i] > 0 ? TipoDia.NORMAL : TipoDia.FIN_SEMANA,
        descripcion: '',
      };
      const fiesta = fiestas.find((f) => f.fechaCoincide(fecha));
      if (fiesta) Object.assign(info, { tipo: TipoDia.FESTIVO, descripcion: fiesta.descripcion, fiesta });
      for (const ausencia of ausencias) {
        if (ausencia.estado !== EstadoAusencia.CONCEDIDO || !ausencia.fechaCoincide(fecha)) continue;
        const tipo = LogicaCalendario.getTipoAusencia(ausencia.idTipoAusencia);
        const laborable = info.tipo !== TipoDia.FESTIVO && info.tipo !== TipoDia.FIN_SEMANA;
        if (!laborable && !(tipo?.descuentaVacaciones && vacaciones[i] === TipoVacaciones.NATURALES))
          continue;
        info.tipo = ausencia.todoElDia ? TipoDia.AUSENCIA : TipoDia.AUSENCIA_PARCIAL;
        info.descripcion = tipo?.nombre ?? '';
        info.ausencia = ausencia;
        info.minutosCompensados = tipo?.compensaHoras
          ? ausencia.todoElDia
            ? minutos[i]
            : Math.min(ausencia.minutos, minutos[i])
          : undefined;
        if (info.minutosCompensados === undefined) delete info.minutosCompensados;
      }
      if (info.tipo !== TipoDia.FESTIVO) delete info.fiesta;
      return info;
    });
  }

  // Calendars, holidays and schedules

  /** The session user's calendar of a year; an answer is cached, no answer is asked again next time. */
  static async getCalendario(periodo: number): Promise<Calendario | undefined> {
    const guardado = estado().core.calendarios[periodo];
    if (guardado) return new Calendario(guardado);
    const idPersonal = idUsuario();
    if (!idPersonal) return undefined;
    const calendario = await ServicioOrganizacion.getCalendarioPersonal(idPersonal, periodo);
    if (!calendario) return undefined;
    store.dispatch(core.addCalendario({ ...calendario, periodo: calendario.periodo ?? periodo }));
    return new Calendario(calendario);
  }

  /** The company's calendar of a year; that the server has none is cached too. */
  static async getCalendarioEmpresa(periodo: number, forzar = false): Promise<Calendario | undefined> {
    const guardados = estado().core.calendariosEmpresa;
    if (!forzar && Object.hasOwn(guardados, periodo)) {
      const guardado = guardados[periodo];
      return guardado ? new Calendario(guardado) : undefined;
    }
    const calendario: DatosCalendario | null =
      (await ServicioOrganizacion.getCalendarioAsignadoAEmpresa(periodo)) ?? null;
    store.dispatch(core.setCalendarioEmpresa({ periodo, calendario }));
    return calendario ? new Calendario(calendario) : undefined;
  }

  /** A person's calendar of a year: the session user's from the cache, anybody else's from the server. */
  static async getCalendarioDe(idPersonal: number, periodo: number): Promise<Calendario | undefined> {
    if (esUsuario(idPersonal)) return LogicaCalendario.getCalendario(periodo);
    const calendario = await ServicioOrganizacion.getCalendarioPersonal(idPersonal, periodo);
    return calendario ? new Calendario(calendario) : undefined;
  }

  static async getFiestas(idCalendario: number): Promise<Datos<Fiesta>[]> {
    const guardadas = estado().core.fiestas[idCalendario];
    if (guardadas) return guardadas;
    const fiestas = (await ServicioOrganizacion.getFiestas(idCalendario)) ?? [];
    store.dispatch(core.setFiestas({ idCalenario: idCalendario, fiestas }));
    return fiestas;
  }

  static async getHorarios(idCalendario: number): Promise<Datos<Horario>[]> {
    const guardados = estado().core.horarios[idCalendario];
    if (guardados) return guardados;
    const horarios = (await ServicioOrganizacion.getHorarios(idCalendario)) ?? [];
    store.dispatch(core.setHorarios({ idCalenario: idCalendario, horarios }));
    return horarios;
  }

  /** A holiday of the session user's calendar of that year falls on the day. */
  static async esFiesta(fecha: KeloDateInput): Promise<boolean> {
    const d = dia(fecha);
    if (!d) return false;
    const calendario = await LogicaCalendario.getCalendario(d.getFullYear());
    if (!calendario) return false;
    return (await LogicaCalendario.getFiestas(calendario.idCalendario)).some((f) =>
      new Fiesta(f).fechaCoincide(d),
    );
  }

  // Absences

  /**
   * The session user has an absence on the day (with `todoElDia`, a whole-day one). A rejected request is
   * no absence: it must not keep anybody from clocking in; a requested one still counts.
   */
  static async esAusencia(fecha: KeloDateInput, todoElDia = true): Promise<boolean> {
    const ausencias = (await LogicaCalendario.getAusencias(fecha, fecha)).filter(
      (a) => a.estado !== EstadoAusencia.RECHAZADO,
    );
    if (!ausencias.length) return false;
    return !todoElDia || ausencias[0].todoElDia;
  }

  /**
   * The session user's absences that overlap the range, from the cache. A range outside the cached window
   * widens it, with two months of margin on the side it grows; a failed fetch leaves the cache as it was
   * and gives none.
   */
  static async getAusencias(desde: KeloDateInput, hasta: KeloDateInput): Promise<Ausencia[]> {
    const primero = dia(desde);
    const ultimo = dia(hasta);
    const idPersonal = idUsuario();
    if (!primero || !ultimo || !idPersonal) return [];
    const { primerFechaAusencias, ultimaFechaAusencias } = estado().core;
    const inicio = dia(primerFechaAusencias);
    const fin = dia(ultimaFechaAusencias);
    const ventana = inicio && fin ? { inicio, fin } : undefined;
    const antes = !ventana || primero < ventana.inicio;
    const despues = !ventana || ultimo > ventana.fin;
    if (antes || despues) {
      const pedirDesde =
        antes || !ventana ? KeloDate.subtractMonths(primero, MESES_MARGEN_AUSENCIAS) : ventana.fin;
      const pedirHasta =
        despues || !ventana ? KeloDate.addMonths(ultimo, MESES_MARGEN_AUSENCIAS) : ventana.inicio;
      if (!(await LogicaCalendario.traerAusencias(idPersonal, pedirDesde, pedirHasta, ventana))) return [];
    }
    return estado()
      .core.ausencias.map((a) => new Ausencia(a))
      .filter((a) => Ausencia.fechaCoincide(a, primero, ultimo));
  }

  /** Fetches a window of absences into the cache, merged with the cached one; false when the fetch failed. */
  private static async traerAusencias(
    idPersonal: number,
    desde: Date,
    hasta: Date,
    ventana: { inicio: Date; fin: Date } | undefined,
  ): Promise<boolean> {
    let traidas: DatosAusencia[];
    try {
      traidas = (await ServicioOrganizacion.getAusencias(idPersonal, desde, hasta)) ?? [];
    } catch (error) {
      logger.error('No se han podido leer las ausencias.', error);
      return false;
    }
    const conId = traidas.filter(
      (a): a is DatosAusencia & { idAusencia: number } => typeof a.idAusencia === 'number',
    );
    if (!ventana) {
      store.dispatch(
        core.setAusencias({
          primerFecha: KeloDate.toString(desde),
          ultimaFecha: KeloDate.toString(hasta),
          ausencias: conId,
        }),
      );
      return true;
    }
    const nuevas = new Map(conId.map((a) => [a.idAusencia, a]));
    const cacheadas = estado().core.ausencias.filter((a) => !nuevas.has(a.idAusencia));
    store.dispatch(
      core.updateAusencias({
        primerFecha: KeloDate.toString(desde < ventana.inicio ? desde : ventana.inicio),
        ultimaFecha: KeloDate.toString(hasta > ventana.fin ? hasta : ventana.fin),
        ausencias: [...cacheadas, ...conId],
      }),
    );
    return true;
  }

  /** A person's absences: the session user's from the cache, anybody else's from the server (none on failure). */
  static async getAusenciasDe(
    idPersonal: number,
    desde: KeloDateInput,
    hasta: KeloDateInput,
  ): Promise<Ausencia[]> {
    if (esUsuario(idPersonal)) return LogicaCalendario.getAusencias(desde, hasta);
    try {
      const ausencias = await ServicioOrganizacion.getAusencias(idPersonal, desde, hasta);
      return (ausencias ?? []).map((a) => new Ausencia(a));
    } catch (error) {
      logger.error('No se han podido leer las ausencias de la persona.', error);
      return [];
    }
  }

  /**
   * Whether the server may have split or re-charged the absence across vacation years: its end changed,
   * or, new, its type charges vacation.
   */
  static ausenciaRepartida(ausencia: Datos<Ausencia>, anterior?: Datos<Ausencia> | null): boolean {
    if (anterior)
      return (
        !!ausencia.fechaFin && !!anterior.fechaFin && diaDe(ausencia.fechaFin) !== diaDe(anterior.fechaFin)
      );
    return LogicaCalendario.getTipoAusencia(Number(ausencia.idTipoAusencia))?.descuentaVacaciones === true;
  }

  /** Reads again the session user's absences of the absence's dates into the cache; none on failure. */
  static async recargarAusenciasRepartidas(ausencia: Datos<Ausencia>): Promise<Ausencia[]> {
    const idPersonal = idUsuario();
    if (!ausencia.fechaInicio || !ausencia.fechaFin || !idPersonal) return [];
    let traidas: DatosAusencia[];
    try {
      traidas =
        (await ServicioOrganizacion.getAusencias(idPersonal, ausencia.fechaInicio, ausencia.fechaFin)) ?? [];
    } catch (error) {
      logger.error('No se han podido volver a leer las ausencias.', error);
      return [];
    }
    for (const traida of traidas) {
      if (typeof traida.idAusencia !== 'number') continue;
      const registro = traida as DatosAusencia & { idAusencia: number };
      const cacheada = estado().core.ausencias.some((a) => a.idAusencia === registro.idAusencia);
      store.dispatch(cacheada ? core.updateAusencia(registro) : core.addAusencia(registro));
    }
    return traidas.map((a) => new Ausencia(a));
  }

  // Absence types

  static getTiposAusencia(state?: Estado): TipoAusencia[] {
    return (state ?? estado()).organizacion.tiposAusencia.map((t) => new TipoAusencia(t));
  }

  static getTipoAusencia(id: number, state?: Estado): TipoAusencia | undefined {
    if (!(id > 0)) return undefined;
    const tipo = (state ?? estado()).organizacion.tiposAusencia.find((t) => t.idTipoAusencia === id);
    return tipo ? new TipoAusencia(tipo) : undefined;
  }

  static getNombreTipoAusencia(id: number, state?: Estado): string {
    return LogicaCalendario.getTipoAusencia(id, state)?.nombre ?? '';
  }

  // Day and month names

  static getDiaSemanaTexto(fecha: KeloDateInput): string {
    const d = dia(fecha);
    return d ? translate(DIAS[d.getDay()]) : '';
  }

  static getNombreMesAbreviado(fecha: KeloDateInput): string {
    const d = dia(fecha);
    return d ? translate(`${MESES[d.getMonth()]}_AB`) : '';
  }

  static getNombreMes(fecha: KeloDateInput): string {
    const d = dia(fecha);
    return d ? LogicaCalendario.getNombreMesPorNumero(d.getMonth() + 1) : '';
  }

  static getNombreMesPorNumero(n: number): string {
    return Number.isInteger(n) && n >= 1 && n <= 12 ? translate(MESES[n - 1]) : '';
  }

  /**
   * The time between each entry and its exit: the sum over the pairs (0, 1), (2, 3)… of the field's
   * difference, a pair with a negative value skipped and a last unpaired item ignored.
   */
  static acumularTiempoEntradaSalida<T>(lista: readonly T[], campo: keyof T): number {
    let total = 0;
    for (let i = 0; i + 1 < lista.length; i += 2) {
      const entrada = Number(lista[i][campo]);
      const salida = Number(lista[i + 1][campo]);
      if (entrada >= 0 && salida >= 0) total += salida - entrada;
    }
    return total;
  }
}
