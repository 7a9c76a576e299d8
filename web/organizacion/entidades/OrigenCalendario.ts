/** Where the calendar that applies to a person comes from. */
export const OrigenCalendario = {
  SIN_DEFINIR: 'SIN_DEFINIR',
  ASIGNACION_DIRECTA: 'ASIGNACION_DIRECTA',
  HEREDADO_DE_EMPRESA: 'HEREDADO_DE_EMPRESA',
  HEREDADO_DE_CENTRO_DE_TRABAJO: 'HEREDADO_DE_CENTRO_DE_TRABAJO',
} as const;
export type OrigenCalendario = (typeof OrigenCalendario)[keyof typeof OrigenCalendario];
