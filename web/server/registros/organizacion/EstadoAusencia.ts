/** The state of an absence request. */
export const EstadoAusencia = {
  SOLICITADO: 'SOLICITADO',
  RECHAZADO: 'RECHAZADO',
  CONCEDIDO: 'CONCEDIDO',
} as const;
export type EstadoAusencia = (typeof EstadoAusencia)[keyof typeof EstadoAusencia];
