// Server sessions and the credentials that lead to them: remember-me tokens (rotated on every
// restore, single use), one-time WebSocket tickets, and pending single sign-ons. Only digests of
// tokens and tickets are kept, as a real server keeps them.

import { createHash, randomBytes } from 'node:crypto';
import { EventEmitter } from 'node:events';

/** @typedef {'ACTIVA' | 'BLOQUEADA' | 'OTRA_SESION' | 'CERRADA'} EstadoSesionServidor */

/**
 * @typedef {object} Sesion
 * @property {string} id the cookie value
 * @property {string} ref a short public reference (for the test controls), never the cookie
 * @property {number} idPersonal
 * @property {EstadoSesionServidor} estado
 * @property {string} motivo why it is not active ('', 'CADUCADA', 'CERRADA', 'BLOQUEADA', 'OTRA_SESION')
 * @property {number} creada
 * @property {number} ultimoUso
 * @property {string} locale
 * @property {string} programaCliente
 * @property {boolean} modoSoporte
 * @property {string} emailSoporte the staff member behind a support session
 * @property {string | null} token digest of the remember-me token issued to this session
 */

/** @param {string} secreto */
const digerir = (secreto) => createHash('sha256').update(secreto).digest('hex');
const aleatorio = () => randomBytes(32).toString('base64url');

export class Sesiones extends EventEmitter {
  /**
   * @param {import('./EstadoSimulador.js').EstadoSimulador} estado
   * @param {import('./Reloj.js').Reloj} reloj
   */
  constructor(estado, reloj) {
    super();
    this.estado = estado;
    this.reloj = reloj;
    /** @type {Map<string, Sesion>} */
    this.sesiones = new Map();
    /** @type {Map<string, {idPersonal: number, estado: 'VIGENTE' | 'USADO' | 'REVOCADO', expira: number, recordar: boolean}>} */
    this.tokens = new Map();
    /** @type {Map<string, {idSesion: string, expira: number}>} */
    this.tickets = new Map();
    /** @type {Map<string, {proveedor: string, email: string, recordar: boolean, locale: string, search: string, expira: number}>} */
    this.inicios = new Map();
  }

  get config() {
    return this.estado.servicio;
  }

  /**
   * Opens a session. With single sessions per account, a new sign-in takes over: the user's
   * other active sessions turn to "another session" (support sessions never take over).
   * @param {{idPersonal: number, locale: string, programaCliente: string, modoSoporte?: boolean, emailSoporte?: string}} datos
   * @param {Sesion} [reemplaza] the session the same client held before, closed now
   * @returns {Sesion}
   */
  crear(datos, reemplaza) {
    if (reemplaza) this.cambiar(reemplaza, 'CERRADA', 'CERRADA');
    const ahora = this.reloj.ahora();
    const id = aleatorio();
    /** @type {Sesion} */
    const sesion = {
      id,
      ref: digerir(id).slice(0, 10),
      idPersonal: datos.idPersonal,
      estado: 'ACTIVA',
      motivo: '',
      creada: ahora,
      ultimoUso: ahora,
      locale: datos.locale,
      programaCliente: datos.programaCliente,
      modoSoporte: Boolean(datos.modoSoporte),
      emailSoporte: datos.emailSoporte ?? '',
      token: null,
    };
    if (this.config.sesionUnica && !sesion.modoSoporte) this.desplazarOtras(sesion);
    this.sesiones.set(id, sesion);
    return sesion;
  }

  /** @param {Sesion} sesion */
  desplazarOtras(sesion) {
    for (const otra of this.sesiones.values()) {
      if (
        otra !== sesion &&
        otra.idPersonal === sesion.idPersonal &&
        otra.estado === 'ACTIVA' &&
        !otra.modoSoporte
      ) {
        this.cambiar(otra, 'OTRA_SESION', 'OTRA_SESION');
      }
    }
  }

  /**
   * The session of a cookie value, after applying the idle timeout.
   * @param {string | undefined} id
   * @returns {Sesion | undefined}
   */
  buscar(id) {
    const sesion = id ? this.sesiones.get(id) : undefined;
    if (!sesion) return undefined;
    const limite = this.config.minutosInactividad * 60_000;
    if (sesion.estado !== 'CERRADA' && this.reloj.ahora() - sesion.ultimoUso > limite) {
      this.cambiar(sesion, 'CERRADA', 'CADUCADA');
    }
    return sesion;
  }

  /** @param {Sesion} sesion */
  tocar(sesion) {
    sesion.ultimoUso = this.reloj.ahora();
  }

  /**
   * @param {Sesion} sesion
   * @param {EstadoSesionServidor} estado
   * @param {string} motivo
   */
  cambiar(sesion, estado, motivo) {
    if (sesion.estado === estado) return;
    sesion.estado = estado;
    sesion.motivo = estado === 'ACTIVA' ? '' : motivo;
    this.emit('cambio', sesion);
  }

  /** Logout: the session ends and its remember-me token stops working. @param {Sesion} sesion */
  cerrar(sesion) {
    if (sesion.token) {
      const token = this.tokens.get(sesion.token);
      if (token?.estado === 'VIGENTE') token.estado = 'REVOCADO';
    }
    this.cambiar(sesion, 'CERRADA', 'CERRADA');
  }

  /** The user regains a locked session; with single sessions the others are displaced again. @param {Sesion} sesion */
  desbloquear(sesion) {
    this.cambiar(sesion, 'ACTIVA', '');
    this.tocar(sesion);
    if (this.config.sesionUnica && !sesion.modoSoporte) this.desplazarOtras(sesion);
  }

  /** @param {(s: Sesion) => boolean} filtro */
  filtrar(filtro) {
    return [...this.sesiones.values()].filter((s) => s.estado !== 'CERRADA' && filtro(s));
  }

  // Remember-me tokens

  /**
   * Issues a token. A remember-me token lives for days; the token of a sign-on callback only for
   * the minutes it takes to come back from the provider. A token issued without remember-me
   * grants no new token when it is restored.
   * @param {number} idPersonal
   * @param {{recordar: boolean, sesion?: Sesion, retornoSSO?: boolean}} opciones `sesion`: the
   *   session the token belongs to (revoked on its logout)
   */
  emitirToken(idPersonal, { recordar, sesion, retornoSSO = false }) {
    const token = aleatorio();
    const vida = retornoSSO
      ? this.config.minutosTokenSSO * 60_000
      : this.config.diasTokenRecordar * 86_400_000;
    this.tokens.set(digerir(token), {
      idPersonal,
      estado: 'VIGENTE',
      expira: this.reloj.ahora() + vida,
      recordar,
    });
    if (sesion) sesion.token = digerir(token);
    return token;
  }

  /**
   * Takes a token for a restore: it must be current, unused and belong to the person; it is
   * spent at once, so a second restore with it fails.
   * @param {number} idPersonal
   * @param {string} token
   * @returns {{recordar: boolean} | null}
   */
  canjearToken(idPersonal, token) {
    const registro = this.tokens.get(digerir(token));
    if (!registro || registro.estado !== 'VIGENTE' || registro.idPersonal !== idPersonal) return null;
    registro.estado = 'USADO';
    if (registro.expira < this.reloj.ahora()) return null;
    return { recordar: registro.recordar };
  }

  /**
   * Whether a token is current and belongs to the person, without spending it: the clock-out at the
   * end of the desktop session presents the token the next restore will spend.
   * @param {number} idPersonal
   * @param {string} token
   */
  tokenVigente(idPersonal, token) {
    const registro = this.tokens.get(digerir(token));
    return (
      registro?.estado === 'VIGENTE' &&
      registro.idPersonal === idPersonal &&
      registro.expira >= this.reloj.ahora()
    );
  }

  /** Revokes every current token of a person. @param {number} idPersonal */
  revocarTokens(idPersonal) {
    let n = 0;
    for (const t of this.tokens.values()) {
      if (t.idPersonal === idPersonal && t.estado === 'VIGENTE') {
        t.estado = 'REVOCADO';
        n++;
      }
    }
    return n;
  }

  // WebSocket tickets

  /** @param {Sesion} sesion */
  emitirTicket(sesion) {
    const ticket = aleatorio();
    this.tickets.set(digerir(ticket), {
      idSesion: sesion.id,
      expira: this.reloj.ahora() + this.config.segundosTicket * 1000,
    });
    return ticket;
  }

  /**
   * A ticket opens one socket: it is removed on first use, valid or not.
   * @param {string} ticket
   * @returns {Sesion | null} the active session it was issued to
   */
  canjearTicket(ticket) {
    const clave = digerir(ticket);
    const registro = this.tickets.get(clave);
    this.tickets.delete(clave);
    if (!registro || registro.expira < this.reloj.ahora()) return null;
    const sesion = this.buscar(registro.idSesion);
    return sesion?.estado === 'ACTIVA' ? sesion : null;
  }

  // Single sign-on

  /**
   * @param {{proveedor: string, email: string, recordar: boolean, locale: string, search: string}} datos
   * @returns {string} the state that names the sign-on on the provider's pages
   */
  iniciarSSO(datos) {
    const estado = aleatorio();
    this.inicios.set(digerir(estado), { ...datos, expira: this.reloj.ahora() + 10 * 60_000 });
    return estado;
  }

  /** @param {string} estado */
  verSSO(estado) {
    const inicio = this.inicios.get(digerir(estado));
    return inicio && inicio.expira >= this.reloj.ahora() ? inicio : undefined;
  }

  /** Ends a pending sign-on; its state cannot be used again. @param {string} estado */
  terminarSSO(estado) {
    const inicio = this.verSSO(estado);
    this.inicios.delete(digerir(estado));
    return inicio;
  }

  /** @param {Sesion} s */
  describir(s) {
    const persona = this.estado.persona(s.idPersonal);
    return {
      ref: s.ref,
      email: persona?.email ?? '',
      estado: s.estado,
      motivo: s.motivo,
      creada: new Date(s.creada).toISOString(),
      ultimoUso: new Date(s.ultimoUso).toISOString(),
      locale: s.locale,
      programaCliente: s.programaCliente,
      modoSoporte: s.modoSoporte,
      emailSoporte: s.emailSoporte,
      recuerda: Boolean(s.token),
    };
  }
}
