/** The progress of the audit engagement linked to a budget. */
export interface EstadoEncargo {
  referenciasTotales: number;
  referenciasRealizadas: number;
  referenciasVerificadas: number;
}
