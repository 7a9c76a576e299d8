import type { AccionStore } from '../registros/StoreCompartido';

/** Who a message is meant for. */
export const AmbitoMensajeWs = {
  PRIVADO: 'PRIVADO',
  AUDITORIA: 'AUDITORIA',
  EMPRESA: 'EMPRESA',
  SINCRONIZACION: 'SINCRONIZACION',
} as const;
export type AmbitoMensajeWs = (typeof AmbitoMensajeWs)[keyof typeof AmbitoMensajeWs];

/** One message of the WebSocket, a JSON text either way. */
export interface MensajeWs {
  /** A store action type ("slice/action"), a notice type, "progress", or "_ping" from the client. */
  accion: string;
  datos?: unknown;
  scope?: AmbitoMensajeWs;
  /** Further parameters, client to server. */
  parametros?: unknown;
  /** The client request a server message answers. */
  idRespuesta?: number;
  /** Server messages: a store action to apply. */
  aplicar?: boolean;
  /** Server messages: the result code; absent or 100 is success. */
  codigo?: number | null;
  /** Server messages: the id of the applied action in the server's action list. */
  idAccion?: number;
  /** Server messages: the error text that goes with an error code. */
  mensaje?: string;
}

/** A pushed message as a store action. */
export interface AccionWs extends AccionStore {
  scope: AmbitoMensajeWs;
}

/** What a "progress" message carries. */
export interface DatosProgreso {
  message?: string;
  value?: number;
  total?: number;
  finish?: boolean;
  code?: number;
}
