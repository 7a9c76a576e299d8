/**
 * The validation state of a workday, an integer the server decides: -1 rejected, 0 open (the user's to
 * change), 1 validated by the user, 2 to 9 further steps under way, 10 fully validated.
 */
export type EstadoJornada = number;

export const EstadoJornada = {
  RECHAZADA: -1,
  ABIERTA: 0,
  VALIDADA_POR_USUARIO: 1,
  VALIDADA: 10,
} as const;

/** A state the server may answer: a whole number from -1 to 10. */
export function esEstadoJornada(valor: unknown): valor is EstadoJornada {
  return Number.isInteger(valor) && (valor as number) >= -1 && (valor as number) <= 10;
}

/** The text key of a state in the user's own view or in a validator's; nothing for an unknown state. */
export function claveEstadoJornada(estado: EstadoJornada, modoValidacion: boolean): string | undefined {
  if (!esEstadoJornada(estado)) return undefined;
  if (estado === EstadoJornada.RECHAZADA) return 'JORNADA_RECHAZADA_POR_SUPERVISOR';
  if (estado === EstadoJornada.ABIERTA) return 'PENDIENTE_DE_VALIDAR_POR_EL_USUARIO';
  if (estado === EstadoJornada.VALIDADA) return modoValidacion ? 'JORNADA_VALIDADA' : 'JORNADA_REGISTRADA';
  return modoValidacion ? 'JORNADA_EN_PROCESO_DE_VALIDACION' : 'PENDIENTE_DE_VALIDAR_POR_EL_SUPERVISOR';
}
