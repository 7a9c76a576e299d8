import { KeloDate } from '../kelo/util/KeloDate';
import { Formato } from '../server/preferencias/Formato';
import type { Datos } from '../server/registros/organizacion/Datos';
import { ParteTiempo } from './entidades/ParteTiempo';

/** Minutes one person may book on one day, over all entries. */
export const MINUTOS_DIA = 1440;

/** What picks an entry's line. */
export interface SeleccionLinea {
  idCentroCoste: number;
  idActividad: number;
  idEtiqueta: number;
}

/** The line an entry belongs to: its cost centre, activity and tag. */
export function claveLinea(s: SeleccionLinea): string {
  return `${s.idCentroCoste}|${s.idActividad}|${s.idEtiqueta}`;
}

/** The entries grouped by line, the groups and their entries in the order of first appearance. */
export function agruparPorLinea<P extends SeleccionLinea>(partes: readonly P[]): Map<string, P[]> {
  const grupos = new Map<string, P[]>();
  for (const parte of partes) {
    const clave = claveLinea(parte);
    const grupo = grupos.get(clave);
    if (grupo) grupo.push(parte);
    else grupos.set(clave, [parte]);
  }
  return grupos;
}

/** Every day from the first to the last, both included, as the server writes dates. */
export function diasDelRango(desde: Date, hasta: Date): string[] {
  const dias: string[] = [];
  for (let d = KeloDate.clearTime(desde); d <= hasta; d = KeloDate.addDays(d, 1))
    dias.push(KeloDate.formatDateWS(d));
  return dias;
}

/** Normal plus extra minutes. */
export const totalParte = (p: Pick<ParteTiempo, 'duracion' | 'duracionExtra'>): number =>
  (p.duracion || 0) + (p.duracionExtra || 0);

/** What a committed cell value leads to. */
export type CambioCelda =
  /** The day would pass its minutes: the cell goes back, with a warning. */
  | { tipo: 'excede' }
  /** The line cannot hold entries yet: the cell goes back silently. */
  | { tipo: 'sinSeleccion' }
  /** The rounded value is what is stored: the cell shows it. */
  | { tipo: 'igual'; minutos: number }
  | { tipo: 'guardar'; minutos: number };

/**
 * A typed value of a cell, rounded by the company's step, against the minutes of the same day in the
 * other lines and the entry the cell holds.
 */
export function cambioCelda(
  tecleados: number,
  redondeo: number,
  minutosRestoDia: number,
  parte: Pick<ParteTiempo, 'duracion' | 'duracionExtra'>,
  conSeleccion: boolean,
): CambioCelda {
  const minutos = Formato.redondearPartes(tecleados, redondeo);
  if (minutos > MINUTOS_DIA - minutosRestoDia) return { tipo: 'excede' };
  if (!conSeleccion) return { tipo: 'sinSeleccion' };
  return minutos === totalParte(parte) ? { tipo: 'igual', minutos } : { tipo: 'guardar', minutos };
}

/** The request that stores an entry of a cell, or none. */
export type OperacionParte = 'nuevo' | 'cambiar' | 'borrar' | 'nada';

/**
 * How an entry is stored: a new one with minutes, or with a description (so that what was typed in the
 * detail is not lost), is created; a stored one left without minutes or description is deleted.
 */
export function operacionParte(
  p: Pick<ParteTiempo, 'idParteTiempo' | 'duracion' | 'duracionExtra' | 'descripcion'>,
): OperacionParte {
  const total = totalParte(p);
  const conDescripcion = !!p.descripcion?.trim();
  if (!p.idParteTiempo) return total > 0 || conDescripcion ? 'nuevo' : 'nada';
  return total <= 0 && !conDescripcion ? 'borrar' : 'cambiar';
}

/** A copy that can change without touching the entry. */
export const copiaParte = (p: ParteTiempo): ParteTiempo => new ParteTiempo(p.obj() as Datos<ParteTiempo>);

/** The empty entry that takes the place of a deleted one in its cell. */
export function parteVacio(p: ParteTiempo): ParteTiempo {
  const { fecha, idPersonal, idCentroCoste, idActividad, idEtiqueta } = p;
  return new ParteTiempo({ fecha, idPersonal, idCentroCoste, idActividad, idEtiqueta });
}

/** Totals of the grid: per line, per day, and of the period. */
export interface TotalesRejilla {
  filas: number[];
  dias: number[];
  total: number;
}

/** Sums lines of cells (one entry per day, in the same day order). */
export function totalesRejilla(
  lineas: readonly (readonly ParteTiempo[])[],
  numeroDias: number,
): TotalesRejilla {
  const dias = new Array<number>(numeroDias).fill(0);
  const filas = lineas.map((celdas) => {
    let suma = 0;
    celdas.forEach((parte, i) => {
      const minutos = totalParte(parte);
      suma += minutos;
      dias[i] = (dias[i] ?? 0) + minutos;
    });
    return suma;
  });
  return { filas, dias, total: dias.reduce((a, b) => a + b, 0) };
}

/** Minutes of a day in every line but one. */
export function minutosRestoDia(
  lineas: readonly (readonly ParteTiempo[])[],
  indiceLinea: number,
  indiceDia: number,
): number {
  return lineas.reduce(
    (suma, celdas, i) =>
      i === indiceLinea ? suma : suma + totalParte(celdas[indiceDia] ?? { duracion: 0, duracionExtra: 0 }),
    0,
  );
}

/** One line of the grid: its running key, its choices, the choices its stored entries have, its cells. */
export interface EstadoLinea {
  clave: number;
  /** 0: every client; -1: without client. */
  idCliente: number;
  seleccion: SeleccionLinea;
  /** The combination the stored entries last had. */
  guardada: SeleccionLinea;
  /** One entry per day of the period. */
  celdas: ParteTiempo[];
}

/**
 * A line over its entries (all of one combination): the selection of the first entry, or for an empty
 * line the initial cost centre, no activity and the default tag; each day gets its entry, or a new one.
 */
export function crearLinea(
  clave: number,
  dias: readonly string[],
  idPersonal: number,
  partes: readonly ParteTiempo[],
  idCentroCosteInicial: number,
  idEtiquetaPorDefecto: number,
  clienteDe: (idCentroCoste: number) => number,
): EstadoLinea {
  const primero = partes[0];
  const seleccion: SeleccionLinea = primero
    ? {
        idCentroCoste: primero.idCentroCoste,
        idActividad: primero.idActividad,
        idEtiqueta: primero.idEtiqueta,
      }
    : { idCentroCoste: idCentroCosteInicial || 0, idActividad: 0, idEtiqueta: idEtiquetaPorDefecto || 0 };
  const porFecha = new Map(partes.map((p) => [p.fecha, p]));
  const celdas = dias.map(
    (fecha) => porFecha.get(fecha) ?? new ParteTiempo({ fecha, idPersonal, ...seleccion }),
  );
  return {
    clave,
    idCliente: seleccion.idCentroCoste > 0 ? clienteDe(seleccion.idCentroCoste) : 0,
    seleccion,
    guardada: { ...seleccion },
    celdas,
  };
}

/** The line's cells with the combination given. */
export function conSeleccion(celdas: readonly ParteTiempo[], s: SeleccionLinea): ParteTiempo[] {
  return celdas.map((parte) => {
    const copia = copiaParte(parte);
    Object.assign(copia, {
      idCentroCoste: s.idCentroCoste,
      idActividad: s.idActividad,
      idEtiqueta: s.idEtiqueta,
    });
    return copia;
  });
}

/** Another line already has the combination. */
export function existeOtraLinea(
  lineas: readonly EstadoLinea[],
  propia: EstadoLinea,
  s: SeleccionLinea,
): boolean {
  const clave = claveLinea(s);
  return lineas.some((l) => l !== propia && claveLinea(l.seleccion) === clave);
}

/** The line's cost centre may not change while stored entries sit on a closed or blocked one. */
export function motivoNoModificable(
  linea: EstadoLinea,
  centro: { cerrado: boolean; bloqueado: boolean } | undefined,
): 'CERRADO' | 'BLOQUEADO' | undefined {
  if (!linea.seleccion.idCentroCoste || !centro) return undefined;
  if (!linea.celdas.some((p) => p.idParteTiempo > 0)) return undefined;
  if (centro.cerrado) return 'CERRADO';
  return centro.bloqueado ? 'BLOQUEADO' : undefined;
}

/** The cost centre a new line starts with: the nearest line's above it that is assigned and open. */
export function centroCosteNuevaLinea(lineas: readonly EstadoLinea[], abiertos: ReadonlySet<number>): number {
  for (let i = lineas.length - 1; i >= 0; i--) {
    const id = lineas[i]!.seleccion.idCentroCoste;
    if (id > 0 && abiertos.has(id)) return id;
  }
  return 0;
}

/**
 * The lines after a reload of their entries: each line with its cost centre and activity takes the
 * group of its stored combination, day by day, except the cells `conservar` names (those holding text
 * the user is typing), which keep their entry; lines without them are left alone. The groups no line
 * took are given back, to become new lines.
 */
export function repartirRecarga(
  lineas: readonly EstadoLinea[],
  grupos: ReadonlyMap<string, ParteTiempo[]>,
  dias: readonly string[],
  conservar: (linea: EstadoLinea, dia: number) => boolean,
): { lineas: EstadoLinea[]; sobrantes: ParteTiempo[][] } {
  const tomados = new Set<string>();
  const nuevas = lineas.map((linea) => {
    if (!(linea.seleccion.idCentroCoste > 0 && linea.seleccion.idActividad > 0)) return linea;
    const clave = claveLinea(linea.guardada);
    tomados.add(clave);
    const porFecha = new Map((grupos.get(clave) ?? []).map((p) => [p.fecha, p]));
    const celdas = dias.map((fecha, i) => {
      const anterior = linea.celdas[i];
      if (anterior && conservar(linea, i)) return anterior;
      return (
        porFecha.get(fecha) ??
        (anterior?.idParteTiempo === 0 && anterior.fecha === fecha ? anterior : undefined) ??
        new ParteTiempo({ fecha, idPersonal: anterior?.idPersonal ?? 0, ...linea.seleccion })
      );
    });
    return { ...linea, celdas };
  });
  const sobrantes = [...grupos].filter(([clave]) => !tomados.has(clave)).map(([, grupo]) => grupo);
  return { lineas: nuevas, sobrantes };
}
