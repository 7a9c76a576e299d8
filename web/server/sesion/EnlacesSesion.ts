import { getPlatform } from '../../boot/plataforma';
import type { AccionStore } from '../registros/StoreCompartido';

/** The answer of a restored login: the remember-me data as the server sends it. */
export interface RespuestaLogin {
  uri: string;
  yqid: string;
  /** The next remember-me token, when the server grants one. */
  rmt?: string;
}

/**
 * What the session logic and the WebSocket ask of the parts that sit around them: the main element, the
 * login service, the store's synchronisation, the clock-in logic and the panel windows. Each part
 * registers its own operations when its module loads; until then the defaults below apply.
 */
export interface EnlacesSesion {
  /** The main element's start sequence from the session activation on; it shows the login when there is no session. */
  inicializarAplicacion(): unknown;
  /** The session logic's interruption flag: true while it has not started (`LogicaSesion.SesionInterrumpida`). */
  sesionInterrumpida(): boolean;
  /** With a message shows the main element's wait frame, without hides it. */
  mostrarEspera(mensaje?: string): void;
  /** The login service's restore of a remembered session; failures are thrown, never shown. */
  restaurarSesion(yqid: string, rmt: string, locale: string): Promise<RespuestaLogin | undefined>;
  /** The session came back: the WebSocket, once the session has started it, reconnects at once. */
  reanudarWebSocket(): void;
  /** Reloads the clock-in state after the session came back. */
  actualizarEstadoFichaje(): Promise<unknown>;
  /** Starts keeping the session-end clock-out armed as the user's settings ask (the main window, once the session has started). */
  iniciarSalidaCierreSesion(): void;
  /** Starts the daily reminder to log one's hours (the main window, once the session has started). */
  iniciarRecordatorio(): void;
  /** Stops the daily reminder (the session ended). */
  pararRecordatorio(): void;
  /** Refreshes the session-end clock-out request after a new remember-me token. */
  actualizarSalidaCierreSesion(): Promise<unknown>;
  /** The store's incremental synchronisation with the server. */
  sincronizarStore(): Promise<unknown>;
  /** Applies a store action pushed by the server. */
  aplicarAccionSincronizacion(accion: AccionStore, idAccion?: number): unknown;
  /** Applies a bare notice pushed by the server (only the notice types act). */
  aplicarAviso(tipo: string): unknown;
  /** Applies every notice that may have been missed while disconnected. */
  aplicarAvisosTrasReconectar(): unknown;
  /** Removes the saved store. */
  removeCache(): void;
  /** Closes every panel window of the program. */
  cerrarVentanasPanel(): Promise<unknown>;
  recargarPagina(): void;
}

const nada = () => Promise.resolve(undefined);

const porDefecto: EnlacesSesion = {
  inicializarAplicacion: () => undefined,
  sesionInterrumpida: () => true,
  mostrarEspera: () => undefined,
  restaurarSesion: () => Promise.reject(new Error('Servicio de inicio de sesión no registrado')),
  reanudarWebSocket: () => undefined,
  actualizarEstadoFichaje: nada,
  iniciarSalidaCierreSesion: () => undefined,
  iniciarRecordatorio: () => undefined,
  pararRecordatorio: () => undefined,
  actualizarSalidaCierreSesion: nada,
  sincronizarStore: nada,
  aplicarAccionSincronizacion: () => undefined,
  aplicarAviso: () => undefined,
  aplicarAvisosTrasReconectar: () => undefined,
  removeCache: () => undefined,
  cerrarVentanasPanel: async () => getPlatform().windowManager?.closePanelWindows(),
  recargarPagina: () => globalThis.location?.reload(),
};

/** The operations in use; read them at the moment of use, as registration may come later. */
export const enlacesSesion: EnlacesSesion = { ...porDefecto };

/** Puts the given operations in place of the current ones. */
export function registrarEnlacesSesion(enlaces: Partial<EnlacesSesion>): void {
  Object.assign(enlacesSesion, enlaces);
}
