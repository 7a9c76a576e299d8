import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';
import type { TipoPruebaPresencia } from './TipoPruebaPresencia';

/** Minutes of a day: marks of a workday that runs past midnight count on from 1440. */
export const MINUTOS_DIA = 1440;

/**
 * A clock mark: an entry or an exit at a minute counted from the start of its workday's date. A mark not
 * yet stored carries 0 or a negative local id; one sent with `hora` -1 is stamped by the server.
 */
export class Ficha extends Entidad {
  idFicha = 0;
  idJornada = 0;
  /** When the server registered it, without zone; empty for typed marks. */
  instante = '';
  /** Hours to add to `instante` for the wall-clock time in the person's zone. */
  zonaHoraria = 0;
  /** Minutes from the start of the workday's date, 0 to 2879; -1 = not set. */
  hora = -1;
  /** 0 or less: unknown location. */
  idUbicacion = 0;
  metodoDeteccion?: TipoPruebaPresencia;
  esEntrada = false;
  direccionRed = '';
  /** Both 0: no position. */
  latitud = 0;
  longitud = 0;
  /** Metres. */
  precision = 0;

  constructor(datos?: Datos<Ficha> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idFicha;
  }

  override setId(id: number): void {
    this.idFicha = id;
  }
}

/** The part of a mark the rules of a mark list read. */
export type MarcaHora = Pick<Ficha, 'hora' | 'esEntrada'>;

/**
 * Coherent marks alternate entry and exit from an entry, with strictly increasing minutes, and end with an
 * exit; no marks are coherent.
 */
export function fichasCoherentes(fichas: readonly MarcaHora[] | null | undefined): boolean {
  let anterior = -1;
  let entradaAnterior = false;
  for (const ficha of fichas ?? []) {
    if (!(ficha.hora > anterior) || ficha.esEntrada === entradaAnterior) return false;
    anterior = ficha.hora;
    entradaAnterior = ficha.esEntrada;
  }
  return !entradaAnterior;
}

/** The last mark is an entry: the person is present. */
export function presenteSegunFichas(fichas: readonly MarcaHora[] | null | undefined): boolean {
  return !!fichas?.length && fichas[fichas.length - 1].esEntrada === true;
}

/** The marks by ascending minute (a new list). */
export function fichasOrdenadas<T extends MarcaHora>(fichas: readonly T[]): T[] {
  return [...fichas].sort((a, b) => a.hora - b.hora);
}
