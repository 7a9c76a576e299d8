/** Which activities the time sheets offer for an entry. */
export const ActividadPropuesta = {
  A_DEPARTAMENTO_DE_USUARIO: 'A_DEPARTAMENTO_DE_USUARIO',
  A_DEPARTAMENTO_DE_CENTRO_DE_COSTE: 'A_DEPARTAMENTO_DE_CENTRO_DE_COSTE',
  A_DEPARTAMENTO_DE_USUARIO_Y_DE_CENTRO_DE_COSTE: 'A_DEPARTAMENTO_DE_USUARIO_Y_DE_CENTRO_DE_COSTE',
  TODAS: 'TODAS',
} as const;
export type ActividadPropuesta = (typeof ActividadPropuesta)[keyof typeof ActividadPropuesta];
