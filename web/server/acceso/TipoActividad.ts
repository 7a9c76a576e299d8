/** The company's line of business (company field `tipoActividad`). */
export const TipoActividad = {
  OTROS: 'OTROS',
  AUDITORIA: 'AUDITORIA',
  CONSULTORIA: 'CONSULTORIA',
  INGENIERIA: 'INGENIERIA',
} as const;
export type TipoActividad = (typeof TipoActividad)[keyof typeof TipoActividad];
