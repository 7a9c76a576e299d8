import { KeloObject } from '../../kelo/util/KeloObject';
import { TipoPruebaPresencia } from './TipoPruebaPresencia';

/** A presence check of a location: a network address, or a circle around a position. */
export class PruebaPresencia {
  idPruebaPresencia = 0;
  idUbicacion = 0;
  tipoPruebaPresencia: TipoPruebaPresencia = TipoPruebaPresencia.IP_ESTATICA;
  /** The network address, for the address checks. */
  valor = '';
  latitud = 0;
  longitud = 0;
  /** Metres. */
  radio = 0;

  constructor(datos?: Partial<PruebaPresencia> | null) {
    if (datos) Object.assign(this, KeloObject.deepClone({ ...datos }));
  }

  /** Set, and within the ranges of latitude and longitude. */
  getCoordenadasDefinidas(): boolean {
    const { latitud, longitud } = this;
    if (latitud === 0 && longitud === 0) return false;
    return latitud >= -90 && latitud <= 90 && longitud >= -180 && longitud <= 180;
  }
}
