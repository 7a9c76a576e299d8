/** How minutes are shown and typed; HORA_DE_FIN is shown and typed as HORAS_Y_MINUTOS. */
export const FormatoTiempo = {
  HORAS: 'HORAS',
  MINUTOS: 'MINUTOS',
  HORAS_Y_MINUTOS: 'HORAS_Y_MINUTOS',
  HORA_DE_FIN: 'HORA_DE_FIN',
} as const;
export type FormatoTiempo = (typeof FormatoTiempo)[keyof typeof FormatoTiempo];

/** The format minutes are written and read in: HORA_DE_FIN as hours and minutes. */
export function formatoEscrito(formato: string): FormatoTiempo {
  return formato === FormatoTiempo.HORA_DE_FIN || !(formato in FormatoTiempo)
    ? FormatoTiempo.HORAS_Y_MINUTOS
    : (formato as FormatoTiempo);
}
