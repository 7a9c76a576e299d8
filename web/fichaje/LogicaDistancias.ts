import { translate } from '../kelo/i18n/KeloI18n';

type Parte = string | null | undefined;

/** A work centre's postal address: the street, postcode, province and country that are given. */
export function direccionPostal(centro: {
  direccion?: Parte;
  CP?: Parte;
  provincia?: Parte;
  pais?: Parte;
}): string {
  return [centro.direccion, centro.CP, centro.provincia, centro.pais]
    .map((parte) => (parte ?? '').trim())
    .filter(Boolean)
    .join(', ');
}

/** The distance to claim: one way, or there and back, in km with two decimals. */
export function distanciaTotal(kmIda: number, idaYVuelta: boolean): number {
  return Math.round(kmIda * (idaYVuelta ? 2 : 1) * 100) / 100;
}

/** What the user reads when no route could be had: the provider's quota, or addresses to make precise. */
export function mensajeFalloRuta(error: unknown): string {
  const texto = error instanceof Error ? error.message : String(error ?? '');
  if (texto.includes('OVER_QUERY_LIMIT'))
    return `${translate('SE_HA_SUPERADO_EL_LIMITE_DE_BUSQUEDAS')}. ${translate('SERVICIO_TEMPORALMENTE_INHABILITADO')}`;
  return [
    `${translate('VAYA_NO_LO_VEO_CLARO')}.`,
    `${translate('REVISA_LOS_PARAMETROS_DE_ORIGEN_Y_DESTINO')}.`,
    translate('PUEDE_QUE_SEA_NECESARIO_SER_MAS_PRECISO'),
  ].join('\n');
}

/** The zoom a geocoded origin is shown at: a street (a text with a number) closer than a town. */
export const zoomDireccion = (texto: string) => (/\d/.test(texto) ? 16 : 12);
