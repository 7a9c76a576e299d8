import { translate } from '../../kelo/i18n/KeloI18n';

/** How a location is recognised; also how a mark's location was recognised. */
export const TipoPruebaPresencia = {
  GPS: 'GPS',
  IP_ESTATICA: 'IP_ESTATICA',
  IP_DINAMICA: 'IP_DINAMICA',
  RED: 'RED',
  MAC: 'MAC',
  UUID: 'UUID',
  TOKEN: 'TOKEN',
} as const;
export type TipoPruebaPresencia = (typeof TipoPruebaPresencia)[keyof typeof TipoPruebaPresencia];

/** The text shown for a detection method. */
export function textoMetodoDeteccion(tipo: string | null | undefined): string {
  switch (tipo) {
    case TipoPruebaPresencia.IP_DINAMICA:
      return translate('DIRECCION_IP_DINAMICA');
    case TipoPruebaPresencia.IP_ESTATICA:
      return translate('DIRECCION_IP_ESTATICA');
    case TipoPruebaPresencia.GPS:
      return 'GPS';
    default:
      return translate('DESCONOCIDO');
  }
}
