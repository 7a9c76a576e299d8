/** Result codes of the service: 100 is success, 200 and up are errors (their meaning is the server's). */
export const CodigoResultado = {
  OK: 100,
  /** Generic error; also every error record that the client makes itself. */
  ERROR: 200,
  ERROR_PERMISOS: 201,
  /** No valid session (closed or expired). */
  ERROR_SESION: 202,
  ERROR_CONEXION_BD: 203,
  ERROR_BD: 204,
  ERROR_INTERNO: 205,
  ERROR_DATOS: 206,
  ERROR_LOGICA: 207,
  ERROR_TECNICO: 208,
  ERROR_ARCHIVOS: 209,
  ERROR_LIMITE: 210,
  ERROR_PARAMETRIZACION: 211,
  /** Another session of the same account took over. */
  ERROR_OTRA_SESION: 212,
  ERROR_SESION_BLOQUEADA: 213,
  ERROR_SERVIDOR_NO_RESPONDE: 214,
  ERROR_COMUNICACIONES: 215,
  ERROR_CACHE: 217,
  ERROR_CONFLICTO: 218,
  ERROR_AUDITORIA_NO_ABIERTA: 219,
  /** A second authentication factor is required or was wrong. */
  ERROR_SEGUNDO_FACTOR: 220,
} as const;
export type CodigoResultado = (typeof CodigoResultado)[keyof typeof CodigoResultado];
