import { translate } from '../kelo/i18n/KeloI18n';
import { KeloFormat } from '../kelo/util/KeloFormat';
import type { Ficha } from './entidades/Ficha';
import { TipoPruebaPresencia, textoMetodoDeteccion } from './entidades/TipoPruebaPresencia';
import type { UbicacionDetallada } from './entidades/UbicacionDetallada';
import { distanciaMetros } from './mapas/distanciaGps';
import type { PosicionMapa } from './mapas/MapasGoogle';

/** A row of the marks map: the mark and its number in time order, from 1. */
export interface FilaDetalleFicha {
  numero: number;
  ficha: Ficha;
}

export const tienePosicion = (f: Pick<Ficha, 'latitud' | 'longitud'>) => f.latitud !== 0 || f.longitud !== 0;

/** The marks in time order (by hour; marks without one by when they were registered), numbered. */
export function filasDetalleFichas(fichas: readonly Ficha[]): FilaDetalleFicha[] {
  const clave = (f: Ficha) => (f.hora >= 0 ? f.hora : Number.MAX_SAFE_INTEGER);
  return [...fichas]
    .sort((a, b) => clave(a) - clave(b) || a.instante.localeCompare(b.instante))
    .map((ficha, i) => ({ numero: i + 1, ficha }));
}

/** When the server registered the mark, with its zone's hours when they are not 0 ("(+1)", "(-3)"). */
export function textoFichaje(ficha: Pick<Ficha, 'instante' | 'zonaHoraria'>): string {
  if (!ficha.instante) return '';
  const momento = KeloFormat.formatDateTime(ficha.instante);
  const zona = Number(ficha.zonaHoraria) || 0;
  return zona ? `${momento} (${zona > 0 ? '+' : ''}${zona})` : momento;
}

export function textoCoordenadas(ficha: Pick<Ficha, 'latitud' | 'longitud'>): string {
  return tienePosicion(ficha) ? `${ficha.latitud.toFixed(5)}, ${ficha.longitud.toFixed(5)}` : '';
}

/** The location recognised and how, or "unknown". */
export function textoUbicacion(
  ficha: Pick<Ficha, 'idUbicacion' | 'metodoDeteccion'>,
  ubicaciones: readonly UbicacionDetallada[],
): string {
  const ubicacion =
    ficha.idUbicacion > 0 ? ubicaciones.find((u) => u.idUbicacion === ficha.idUbicacion) : undefined;
  if (!ubicacion) return translate('DESCONOCIDA');
  return `${ubicacion.nombre} (${textoMetodoDeteccion(ficha.metodoDeteccion)})`;
}

/** Some location already has a static-address check of exactly that address. */
export function direccionConocida(direccion: string, ubicaciones: readonly UbicacionDetallada[]): boolean {
  return ubicaciones.some((u) =>
    u.pruebasPresencia.some(
      (p) => p.tipoPruebaPresencia === TipoPruebaPresencia.IP_ESTATICA && p.valor === direccion,
    ),
  );
}

/** The location whose GPS check's circle holds the mark's position, if any. */
export function ubicacionQueContiene(
  ficha: Pick<Ficha, 'latitud' | 'longitud'>,
  ubicaciones: readonly UbicacionDetallada[],
): UbicacionDetallada | undefined {
  if (!tienePosicion(ficha)) return undefined;
  return ubicaciones.find((u) =>
    u.pruebasPresencia.some(
      (p) =>
        p.tipoPruebaPresencia === TipoPruebaPresencia.GPS &&
        p.getCoordenadasDefinidas() &&
        distanciaMetros(p, ficha) <= p.radio,
    ),
  );
}

/**
 * The tooltip of a position inside a location's circle that was recognised another way (or not at all):
 * the location the position belongs to now, and why the mark may still read unknown.
 */
export function avisoUbicacionPosterior(nombre: string): string {
  return (
    `${translate('ACTUALMENTE_ESTA_UBICACION_ESTA_ETIQUETADA_COMO_X', nombre)}.\n` +
    `${translate('SI_LA_UBICACION_APARECE_COMO_DESCONOCIDA_ES_PORQUE_SE_HA_REGISTRADO_EN_FECHA_POSTERIOR_A_ESTE_FICHAJE')}.`
  );
}

/**
 * Where the map first looks: the middle of the box holding the marks' positions or, when no mark has one,
 * of the locations' positioned checks; none when there is neither.
 */
export function centroInicial(
  fichas: readonly Pick<Ficha, 'latitud' | 'longitud'>[],
  ubicaciones: readonly UbicacionDetallada[],
): PosicionMapa | undefined {
  let puntos = fichas.filter(tienePosicion);
  if (!puntos.length) puntos = ubicaciones.flatMap((u) => u.pruebasPresencia.filter(tienePosicion));
  if (!puntos.length) return undefined;
  const lats = puntos.map((p) => p.latitud);
  const lngs = puntos.map((p) => p.longitud);
  return {
    lat: (Math.min(...lats) + Math.max(...lats)) / 2,
    lng: (Math.min(...lngs) + Math.max(...lngs)) / 2,
  };
}

/** The positions of the locations' positioned checks. */
export function posicionesUbicaciones(ubicaciones: readonly UbicacionDetallada[]): PosicionMapa[] {
  return ubicaciones.flatMap((u) =>
    u.pruebasPresencia.filter(tienePosicion).map((p) => ({ lat: p.latitud, lng: p.longitud })),
  );
}
