import { translate } from '../kelo/i18n/KeloI18n';
import type { PruebaPresencia } from './entidades/PruebaPresencia';
import { TipoPruebaPresencia } from './entidades/TipoPruebaPresencia';
import { Ubicacion } from './entidades/Ubicacion';

/** What a location belongs to. */
export const TipoUbicacion = {
  CENTRO_TRABAJO: 'CENTRO_TRABAJO',
  CLIENTE: 'CLIENTE',
  OTROS: 'OTROS',
} as const;
export type TipoUbicacion = (typeof TipoUbicacion)[keyof typeof TipoUbicacion];

/** A work centre set makes it a work centre's, else a client makes it a client's, else neither. */
export function tipoDeUbicacion(ubicacion: Pick<Ubicacion, 'idCentroTrabajo' | 'idCliente'>): TipoUbicacion {
  if (ubicacion.idCentroTrabajo > 0) return TipoUbicacion.CENTRO_TRABAJO;
  if (ubicacion.idCliente > 0) return TipoUbicacion.CLIENTE;
  return TipoUbicacion.OTROS;
}

/** The location to send: the form's name and description, and only the owner its kind names. */
export function ubicacionGuardada(base: Ubicacion, formulario: Ubicacion, tipo: TipoUbicacion): Ubicacion {
  const ubicacion = new Ubicacion(base);
  ubicacion.nombre = formulario.nombre;
  ubicacion.descripcion = formulario.descripcion;
  ubicacion.idCentroTrabajo = tipo === TipoUbicacion.CENTRO_TRABAJO ? formulario.idCentroTrabajo : 0;
  ubicacion.idCliente = tipo === TipoUbicacion.CLIENTE ? formulario.idCliente : 0;
  return ubicacion;
}

const cuatro = (n: number) => n.toFixed(4);

/** A check as the locations screen lists it. */
export function lineaPruebaPresencia(prueba: PruebaPresencia): string {
  switch (prueba.tipoPruebaPresencia) {
    case TipoPruebaPresencia.GPS: {
      const { latitud, longitud, radio } = prueba;
      const completa = [latitud, longitud, radio].every((v) => typeof v === 'number' && Number.isFinite(v));
      const posicion = completa ? `Lat. ${cuatro(latitud)} Lon. ${cuatro(longitud)} Rad. ${radio}` : '0 , 0';
      return `${translate('COORDENADAS_GPS')}: ${posicion}`;
    }
    case TipoPruebaPresencia.IP_DINAMICA:
      return `${translate('DIRECCION_IP_DINAMICA')}: ${prueba.valor}`;
    case TipoPruebaPresencia.IP_ESTATICA:
      return `${translate('DIRECCION_IP_ESTATICA')}: ${prueba.valor}`;
    default:
      return `${prueba.tipoPruebaPresencia}: ${prueba.valor}`;
  }
}
