// The service's WebSocket: a socket opens with a one-time ticket of an active session; the
// client pings, sends store actions and notices (with an `idRespuesta` when it wants an answer),
// and the server pushes actions, notices and progress messages. A session that ends or is
// locked loses its sockets.

import { WebSocketServer } from 'ws';
import { Codigo } from './respuestas.js';
import { EstadoSimulador } from './EstadoSimulador.js';

export const RUTA_WS = '/QuorviaWeb/quorviaEndpoint';
const AMBITOS = new Set(['PRIVADO', 'AUDITORIA', 'EMPRESA', 'SINCRONIZACION']);
/** Notices: bare message types that make open screens reload. */
const AVISOS = new Set([
  'tiempos/refreshPartesTiempo',
  'tiempos/refreshPresupuestos',
  'tiempos/refreshEquipos',
  'fichaje/refreshJornadas',
  'gastos/refreshNotasGastos',
  'core/refreshAusenciasSupervisadas',
  'core/refreshLogo',
]);
const SLICES = new Set([
  'sesion',
  'core',
  'organizacion',
  'tiempos',
  'fichaje',
  'estadoFichaje',
  'preferencias',
  'gastos',
]);

/**
 * @typedef {object} Conexion
 * @property {import('ws').WebSocket} ws
 * @property {import('./Sesiones.js').Sesion} sesion
 * @property {number} abierta
 * @property {number} pings
 * @property {string | null} ultimoPing
 * @property {any[]} recibidos the client's messages, for the tests
 */

export class CanalWebSocket {
  /** @param {import('./Simulador.js').Simulador} sim */
  constructor(sim) {
    this.sim = sim;
    this.servidor = new WebSocketServer({ noServer: true });
    /** @type {Set<Conexion>} */
    this.conexiones = new Set();
  }

  /**
   * @param {import('node:http').IncomingMessage} req
   * @param {import('node:stream').Duplex} socket
   * @param {Buffer} cabeza
   */
  aceptar(req, socket, cabeza) {
    const url = new URL(req.url ?? '/', 'http://simulador');
    const sim = this.sim;
    const entrada = sim.registro.anotar({
      instante: sim.reloj.ahora(),
      metodo: 'GET',
      ruta: url.pathname,
      query: url.searchParams,
      cabeceras: req.headers,
      cuerpo: undefined,
    });
    /** @param {number} status @param {string} texto */
    const rechazar = (status, texto) => {
      entrada.status = status;
      socket.end(`HTTP/1.1 ${status} ${texto}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n`);
    };
    const fallo = sim.falloActivo();
    if (fallo?.modo === 'cerrar') {
      entrada.status = 0;
      socket.destroy();
      return;
    }
    if (fallo) return rechazar(fallo.status, 'Service Unavailable');
    if (url.pathname !== RUTA_WS) return rechazar(404, 'Not Found');
    const sesion = sim.sesiones.canjearTicket(url.searchParams.get('ticket') ?? '');
    if (!sesion) return rechazar(401, 'Unauthorized');
    entrada.status = 101;
    this.servidor.handleUpgrade(req, socket, cabeza, (ws) => this.abrir(ws, sesion));
  }

  /**
   * @param {import('ws').WebSocket} ws
   * @param {import('./Sesiones.js').Sesion} sesion
   */
  abrir(ws, sesion) {
    /** @type {Conexion} */
    const conexion = {
      ws,
      sesion,
      abierta: this.sim.reloj.ahora(),
      pings: 0,
      ultimoPing: null,
      recibidos: [],
    };
    this.conexiones.add(conexion);
    ws.on('message', (datos) => this.recibir(conexion, datos.toString()));
    ws.on('close', () => this.conexiones.delete(conexion));
    ws.on('error', () => this.conexiones.delete(conexion));
  }

  /** @param {Conexion} conexion @param {unknown} mensaje */
  enviar(conexion, mensaje) {
    if (conexion.ws.readyState === conexion.ws.OPEN) conexion.ws.send(JSON.stringify(mensaje));
  }

  /**
   * @param {Conexion} conexion
   * @param {string} texto
   */
  recibir(conexion, texto) {
    let mensaje;
    try {
      mensaje = JSON.parse(texto);
    } catch {
      return;
    }
    if (!mensaje || typeof mensaje !== 'object' || typeof mensaje.accion !== 'string') return;
    const sesion = this.sim.sesiones.buscar(conexion.sesion.id);
    if (sesion?.estado !== 'ACTIVA') {
      conexion.ws.close(4001, 'Sesión no activa');
      return;
    }
    if (mensaje.accion === '_ping') {
      conexion.pings++;
      conexion.ultimoPing = new Date(this.sim.reloj.ahora()).toISOString();
      return;
    }
    conexion.recibidos.push(mensaje);
    const respuesta = this.atender(conexion, mensaje);
    if (mensaje.idRespuesta !== undefined)
      this.enviar(conexion, { ...respuesta, idRespuesta: mensaje.idRespuesta });
  }

  /**
   * A store action is recorded in the change log and pushed to its scope (the company, or the
   * user's own sockets for PRIVADO); a notice is passed on as it is. Company-wide changes need
   * an administrator.
   * @param {Conexion} conexion
   * @param {any} mensaje
   */
  atender(conexion, mensaje) {
    const { accion, datos, scope = 'EMPRESA' } = mensaje;
    const usuario = this.sim.estado.persona(conexion.sesion.idPersonal);
    if (!AMBITOS.has(scope))
      return { accion, codigo: Codigo.ERROR_DATOS, mensaje: `Ámbito desconocido: ${scope}` };
    const [slice, nombre] = accion.split('/');
    if (!SLICES.has(slice) || !nombre) {
      return { accion, codigo: Codigo.ERROR_DATOS, mensaje: `Acción desconocida: ${accion}` };
    }
    if (scope !== 'PRIVADO' && !EstadoSimulador.rolCumple(usuario?.rol, 'L_ADMIN')) {
      return {
        accion,
        codigo: Codigo.ERROR_PERMISOS,
        mensaje: 'No tiene permiso para difundir cambios a la empresa',
      };
    }
    const destino = scope === 'PRIVADO' ? conexion.sesion.idPersonal : undefined;
    if (AVISOS.has(accion)) {
      this.difundir({ accion, datos: datos ?? null, scope, codigo: Codigo.OK }, destino, conexion);
      return { accion, datos: datos ?? null, scope, codigo: Codigo.OK };
    }
    const registrada = this.sim.estado.agregarAccion({ accion, payload: datos, scope, idPersonal: destino });
    const empujada = {
      accion,
      datos: registrada.payload,
      scope,
      aplicar: true,
      idAccion: registrada.idAccion,
      codigo: Codigo.OK,
    };
    this.difundir(empujada, destino, conexion);
    return empujada;
  }

  /**
   * Sends a message to the active sockets, all of them or those of one person.
   * @param {unknown} mensaje
   * @param {number} [idPersonal]
   * @param {Conexion} [excepto]
   * @returns {number} how many sockets got it
   */
  difundir(mensaje, idPersonal, excepto) {
    let n = 0;
    for (const c of this.conexiones) {
      if (c === excepto || c.sesion.estado !== 'ACTIVA') continue;
      if (idPersonal !== undefined && c.sesion.idPersonal !== idPersonal) continue;
      this.enviar(c, mensaje);
      n++;
    }
    return n;
  }

  /**
   * @param {number} [idPersonal] only this person's sockets
   * @param {number} [codigo]
   * @param {string} [motivo]
   */
  cerrar(idPersonal, codigo = 4000, motivo = 'Cerrado por el servidor') {
    let n = 0;
    for (const c of [...this.conexiones]) {
      if (idPersonal !== undefined && c.sesion.idPersonal !== idPersonal) continue;
      c.ws.close(codigo, motivo);
      this.conexiones.delete(c);
      n++;
    }
    return n;
  }

  cerrarTodas() {
    for (const c of this.conexiones) c.ws.terminate();
    this.conexiones.clear();
  }

  /** A session that stops being active loses its sockets. @param {import('./Sesiones.js').Sesion} sesion */
  alCambiarSesion(sesion) {
    if (sesion.estado === 'ACTIVA') return;
    for (const c of [...this.conexiones]) {
      if (c.sesion === sesion) {
        c.ws.close(4001, 'Sesión no activa');
        this.conexiones.delete(c);
      }
    }
  }

  describir() {
    return [...this.conexiones].map((c) => ({
      email: this.sim.estado.persona(c.sesion.idPersonal)?.email ?? '',
      sesion: c.sesion.ref,
      abierta: new Date(c.abierta).toISOString(),
      pings: c.pings,
      ultimoPing: c.ultimoPing,
      recibidos: c.recibidos,
    }));
  }

  cerrarServidor() {
    this.cerrarTodas();
    this.servidor.close();
  }
}
