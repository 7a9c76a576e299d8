/** The session's state as the server reports it, or as a REST error reveals it. */
export const EstadoSesion = {
  ACTIVA: 'ACTIVA',
  CERRADA: 'CERRADA',
  BLOQUEADA: 'BLOQUEADA',
  DESCONOCIDO: 'DESCONOCIDO',
} as const;
export type EstadoSesion = (typeof EstadoSesion)[keyof typeof EstadoSesion];

/** The WebSocket's state, kept in the `sesion` slice (`conexion`). */
export const EstadoConexion = {
  DESCONECTADO: 'DESCONECTADO',
  CONECTANDO: 'CONECTANDO',
  CONECTADO: 'CONECTADO',
  ERROR: 'ERROR',
} as const;
export type EstadoConexion = (typeof EstadoConexion)[keyof typeof EstadoConexion];
