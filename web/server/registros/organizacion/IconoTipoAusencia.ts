/** The icon an absence type is shown with. */
export const IconoTipoAusencia = {
  VACACION: 'VACACION',
  ENFERMEDAD: 'ENFERMEDAD',
  BAJA: 'BAJA',
  MATERNIDAD: 'MATERNIDAD',
  MATRIMONIO: 'MATRIMONIO',
  MUDANZA: 'MUDANZA',
  DOCUMENTOS: 'DOCUMENTOS',
} as const;
export type IconoTipoAusencia = (typeof IconoTipoAusencia)[keyof typeof IconoTipoAusencia];
