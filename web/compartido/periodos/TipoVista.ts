/** The period a time sheet or the workday register shows. */
export const TipoVista = {
  DIA: 'DIA',
  SEMANA: 'SEMANA',
  DOS_SEMANAS: 'DOS_SEMANAS',
  QUINCENA: 'QUINCENA',
  MES: 'MES',
} as const;
export type TipoVista = (typeof TipoVista)[keyof typeof TipoVista];

/** The views in their fixed order, shortest first: the order the period button cycles through. */
export const ORDEN_VISTAS: readonly TipoVista[] = [
  TipoVista.DIA,
  TipoVista.SEMANA,
  TipoVista.DOS_SEMANAS,
  TipoVista.QUINCENA,
  TipoVista.MES,
];

export function esTipoVista(valor: unknown): valor is TipoVista {
  return ORDEN_VISTAS.includes(valor as TipoVista);
}
