// The stand-in server: turns each HTTP request into a handler call with its context (parsed
// request, session, session user), applies the session rules the client relies on, logs every
// request with its secrets masked, and answers the simulated outages that tests switch on.

import { Enrutador } from './Enrutador.js';
import { EstadoSimulador } from './EstadoSimulador.js';
import { Reloj } from './Reloj.js';
import { RegistroPeticiones } from './RegistroPeticiones.js';
import { Sesiones } from './Sesiones.js';
import { CanalWebSocket } from './CanalWebSocket.js';
import { archivosFixtures, cargarFixtures } from './fixtures.js';
import { cargarEstado, guardarEstado, huellaFixtures } from './EstadoGuardado.js';
import { anioLocal, fechaLocal } from './fechas.js';
import { COOKIE_SESION } from './cookies.js';
import { CuerpoNoJson, interpretarCuerpo, leerCookies, leerCuerpo, tipoDeContenido } from './peticion.js';
import { Codigo, ErrorServidor, datosNoValidos, html, registroError } from './respuestas.js';
import { rutasAuth } from '../rutas/auth.js';
import { rutasSSO } from '../rutas/sso.js';
import { rutasCore } from '../rutas/core.js';
import { rutasCoreEdicion } from '../rutas/coreEdicion.js';
import { rutasImportaciones } from '../rutas/importaciones.js';
import { rutasDelegados } from '../rutas/delegados.js';
import { rutasEmpresa } from '../rutas/empresa.js';
import { rutasHistoricos } from '../rutas/historicos.js';

import { rutasControlApi, rutasCoreProgramas } from '../rutas/coreProgramas.js';
import { rutasCorePersonal } from '../rutas/corePersonal.js';
import { rutasOrganizacion } from '../rutas/organizacion.js';
import { rutasAusencias } from '../rutas/ausencias.js';
import { rutasOrganizacionDeshabilitado } from '../rutas/organizacionDeshabilitado.js';
import { rutasOrganizacionEdicion } from '../rutas/organizacionEdicion.js';
import { rutasCalendariosEdicion } from '../rutas/calendariosEdicion.js';
import { rutasHorasHorarioEdicion } from '../rutas/horasHorarioEdicion.js';
import { RegistroCambios } from './RegistroCambios.js';
import { rutasTiempos } from '../rutas/tiempos.js';
import { Tiempos } from './Tiempos.js';
import { Gastos } from './Gastos.js';
import { rutasFichaje } from '../rutas/fichaje.js';
import { rutasJornadas } from '../rutas/fichajeJornadas.js';
import { rutasControlFichaje } from '../rutas/controlFichaje.js';
import { Fichajes } from './Fichajes.js';
import { rutasGastos } from '../rutas/gastos.js';
import { rutasJustificantesGastos } from '../rutas/justificantesGastos.js';
import { rutasRecursos } from '../rutas/recursos.js';
import { rutasControl } from '../rutas/control.js';
import { rutasSubidaQR } from '../rutas/subidaQR.js';
import { SubidasQR } from './SubidasQR.js';
import { rutasControlEdicion } from '../rutas/controlEdicion.js';
import { rutasControlGastos } from '../rutas/controlGastos.js';
import { rutasControlMapas, rutasMapas } from '../rutas/mapas.js';
import { rutasControlIA, rutasIA } from '../rutas/ia.js';
import { rutasControlInformes, rutasInformes } from '../rutas/informes.js';
import { rutasAuditoria, rutasControlAuditoria } from '../rutas/auditoria.js';
import { rutasInformesProgramados } from '../rutas/informesProgramados.js';
import { Informes } from './Informes.js';

/**
 * @typedef {object} Contexto
 * @property {import('./peticion.js').Peticion} peticion
 * @property {Simulador} sim
 * @property {EstadoSimulador} estado
 * @property {Sesiones} sesiones
 * @property {string} origen the server's base URL as the client reached it
 * @property {import('./Sesiones.js').Sesion | undefined} sesion the request's session, checked when the route needs one
 * @property {any} usuario the session user
 * @property {string[]} cookies Set-Cookie values of the answer
 */

/**
 * @typedef {object} Fallo
 * @property {number} status
 * @property {'estado' | 'cerrar'} modo answer with the status, or drop the connection unanswered
 * @property {number | null} hasta simulator-clock instant at which it ends
 * @property {number | null} restantes requests still to fail
 */

const HOST_VALIDO = /^[A-Za-z0-9.[\]:-]+$/;
const PAGINA_503 = '<!DOCTYPE html><html><body><h1>503 Service Unavailable</h1></body></html>';

export class Simulador {
  /** @type {Fallo | null} */ fallo = null;
  /** @type {{redirectTo: string, restantes: number | null} | null} */ activacion = null;
  /** How the maps script answers: 'normal', 'error' (fails to load) or 'vacio' (defines nothing). */
  modoMapas = 'normal';
  /** The AI stand-in's session of each user session (by cookie value): the selected context. */
  /** @type {Map<string, {contexto: string | null, preguntas: number}>} */ sesionesIA = new Map();
  /** How many of the next AI questions are answered with a stream cut midway. */
  controlIA = { cortes: 0 };

  /**
   * @param {{fixtures?: string, reloj?: string | number, eco?: boolean, estado?: string}} [opciones] eco
   *   prints each logged request; estado is the file the state is kept in between runs
   */
  constructor(opciones = {}) {
    this.carpetaFixtures = opciones.fixtures;
    this.archivoEstado = opciones.estado;
    /** @type {ReturnType<typeof setTimeout> | undefined} */
    this.guardadoPendiente = undefined;
    this.eco = Boolean(opciones.eco);
    this.reloj = new Reloj(opciones.reloj);
    this.registro = new RegistroPeticiones();
    this.canal = new CanalWebSocket(this);
    this.puerto = 0;
    this.estado = this.crearEstado();
    this.sesiones = this.crearSesiones();
    this.subidasQR = new SubidasQR(this.reloj);
    this.enrutador = new Enrutador()
      .incluir(rutasAuth())
      .incluir(rutasSSO())
      .incluir(rutasCore())
      .incluir(rutasSubidaQR())
      .incluir(rutasCoreEdicion())
      .incluir(rutasImportaciones())
      .incluir(rutasEmpresa())
      .incluir(rutasHistoricos())
      .incluir(rutasDelegados())
      .incluir(rutasCoreProgramas())
      .incluir(rutasCorePersonal())
      .incluir(rutasOrganizacion())
      .incluir(rutasAusencias())
      .incluir(rutasOrganizacionDeshabilitado())
      .incluir(rutasOrganizacionEdicion())
      .incluir(rutasCalendariosEdicion())
      .incluir(rutasHorasHorarioEdicion())
      .incluir(rutasTiempos())
      .incluir(rutasFichaje())
      .incluir(rutasJornadas())
      .incluir(rutasGastos())
      .incluir(rutasJustificantesGastos())
      .incluir(rutasRecursos())
      .incluir(rutasMapas())
      .incluir(rutasIA())
      .incluir(rutasInformes())
      .incluir(rutasAuditoria())
      .incluir(rutasInformesProgramados());
    this.control = rutasControl()
      .incluir(rutasControlFichaje())
      .incluir(rutasControlEdicion())
      .incluir(rutasControlGastos())
      .incluir(rutasControlMapas())
      .incluir(rutasControlApi())
      .incluir(rutasControlIA())
      .incluir(rutasControlInformes())
      .incluir(rutasControlAuditoria());
    /** What the kept state was made from: a state kept for other fixtures or another year is not taken. */
    this.huella = '';
    if (this.archivoEstado) {
      this.huella = huellaFixtures(archivosFixtures(this.carpetaFixtures), anioLocal(this.reloj.ahora()));
      const motivo = cargarEstado(this, this.archivoEstado, this.huella);
      if (motivo) console.log(`simulador: el estado de ${this.archivoEstado} ${motivo}: se empieza de nuevo`);
    }
  }

  /** Writes the kept state soon after a change; many requests in a row write it once. */
  programarGuardado() {
    if (!this.archivoEstado || this.guardadoPendiente) return;
    this.guardadoPendiente = setTimeout(() => this.guardar(), 300);
    this.guardadoPendiente.unref?.();
  }

  /** Writes the kept state now, if the simulator keeps one; a failure is told and changes nothing. */
  guardar() {
    clearTimeout(this.guardadoPendiente);
    this.guardadoPendiente = undefined;
    if (!this.archivoEstado) return;
    try {
      guardarEstado(this, this.archivoEstado, this.huella);
    } catch (e) {
      console.error(`simulador: no se ha podido guardar el estado: ${/** @type {Error} */ (e).message}`);
    }
  }

  crearEstado() {
    const ahora = this.reloj.ahora();
    const estado = new EstadoSimulador(cargarFixtures(this.carpetaFixtures, anioLocal(ahora)));
    // The workday register, whose demo history ends the day before the clock's date.
    estado.fichajes = new Fichajes(estado, fechaLocal(ahora));
    // The time sheets, with the demo history of entries up to the day before.
    estado.reglasTiempos = new Tiempos(estado, fechaLocal(ahora));
    // The expense notes' rules, over the state's expense data.
    estado.reglasGastos = new Gastos(estado, () => this.reloj.ahora());
    // The change log of the simulator's own writes, per record.
    estado.cambios = new RegistroCambios(() => this.reloj.ahora());
    // The report server's generations.
    estado.informes = new Informes(estado, () => this.reloj.ahora());
    return estado;
  }

  crearSesiones() {
    const sesiones = new Sesiones(this.estado, this.reloj);
    sesiones.on('cambio', (sesion) => this.canal.alCambiarSesion(sesion));
    return sesiones;
  }

  /** Reloads the demo company and forgets every session, token, socket and outage. */
  cargar() {
    this.estado = this.crearEstado();
    this.sesiones = this.crearSesiones();
    this.subidasQR = new SubidasQR(this.reloj);
    this.fallo = null;
    this.activacion = null;
    this.modoMapas = 'normal';
    this.sesionesIA = new Map();
    this.controlIA = { cortes: 0 };
    this.canal.cerrarTodas();
    this.programarGuardado();
  }

  hoy() {
    return fechaLocal(this.reloj.ahora());
  }

  /** Whether an outage applies to this request; counts it when it does. */
  falloActivo() {
    const f = this.fallo;
    if (!f) return null;
    if ((f.hasta !== null && this.reloj.ahora() >= f.hasta) || f.restantes === 0) {
      this.fallo = null;
      return null;
    }
    if (f.restantes !== null) f.restantes--;
    return f;
  }

  /** @param {import('node:http').IncomingMessage} req */
  origenDe(req) {
    const host = req.headers.host;
    return host && HOST_VALIDO.test(host) ? `http://${host}` : `http://127.0.0.1:${this.puerto}`;
  }

  /**
   * The session rules: no session or an expired one answers ERROR_SESION; a locked one
   * ERROR_SESION_BLOQUEADA, one displaced by another sign-in ERROR_OTRA_SESION (routes that unlock
   * or log out accept both); a disabled user loses the session. Each accepted call keeps it alive.
   * @param {Contexto} ctx
   * @param {import('./Enrutador.js').OpcionesRuta} opciones
   */
  exigirSesion(ctx, opciones) {
    const sesion = this.sesiones.buscar(ctx.peticion.cookies[COOKIE_SESION]);
    if (!sesion || sesion.estado === 'CERRADA') {
      throw new ErrorServidor(
        Codigo.ERROR_SESION,
        sesion?.motivo === 'CADUCADA' ? 'La sesión ha caducado' : 'No hay ninguna sesión iniciada',
      );
    }
    if (!opciones.admiteBloqueada) {
      if (sesion.estado === 'BLOQUEADA')
        throw new ErrorServidor(Codigo.ERROR_SESION_BLOQUEADA, 'La sesión está bloqueada');
      if (sesion.estado === 'OTRA_SESION') {
        throw new ErrorServidor(Codigo.ERROR_OTRA_SESION, 'Se ha iniciado otra sesión con su cuenta');
      }
    }
    const usuario = this.estado.persona(sesion.idPersonal);
    if (!usuario || !this.estado.activa(usuario, this.hoy())) {
      this.sesiones.cambiar(sesion, 'CERRADA', 'CERRADA');
      throw new ErrorServidor(Codigo.ERROR_SESION, 'El usuario de la sesión ya no está habilitado');
    }
    if (sesion.estado === 'ACTIVA') this.sesiones.tocar(sesion);
    if (opciones.modulo && !this.estado.tieneModulo(usuario, opciones.modulo)) {
      throw new ErrorServidor(
        Codigo.ERROR_PERMISOS,
        `El módulo ${opciones.modulo} no está activado para el usuario`,
      );
    }
    ctx.sesion = sesion;
    ctx.usuario = usuario;
  }

  /**
   * @param {import('node:http').IncomingMessage} req
   * @param {import('node:http').ServerResponse} res
   */
  async manejar(req, res) {
    const url = new URL(req.url ?? '/', 'http://simulador');
    const esControl = url.pathname.startsWith('/__sim/');
    /** @type {Contexto} */
    const ctx = {
      peticion: {
        metodo: req.method ?? 'GET',
        ruta: url.pathname,
        query: url.searchParams,
        cabeceras: req.headers,
        cookies: leerCookies(req.headers.cookie),
        tipo: tipoDeContenido(req.headers['content-type']),
        cuerpo: undefined,
        params: {},
      },
      sim: this,
      estado: this.estado,
      sesiones: this.sesiones,
      origen: this.origenDe(req),
      sesion: undefined,
      usuario: undefined,
      cookies: [],
    };
    /** @type {import('./RegistroPeticiones.js').EntradaRegistro | undefined} */
    let entrada;
    /** @type {import('./respuestas.js').Respuesta} */
    let respuesta;
    try {
      const bruto = await leerCuerpo(req);
      try {
        ctx.peticion.cuerpo = interpretarCuerpo(bruto, ctx.peticion.tipo);
      } finally {
        if (!esControl) {
          entrada = this.registro.anotar({
            instante: this.reloj.ahora(),
            metodo: ctx.peticion.metodo,
            ruta: ctx.peticion.ruta,
            query: ctx.peticion.query,
            cabeceras: req.headers,
            cuerpo: ctx.peticion.cuerpo ?? (bruto.length ? `(${bruto.length} bytes)` : undefined),
          });
        }
      }
      const fallo = esControl ? null : this.falloActivo();
      if (fallo?.modo === 'cerrar') {
        if (entrada) entrada.status = 0;
        req.socket.destroy();
        return;
      }
      respuesta = fallo
        ? html(PAGINA_503, fallo.status)
        : await this.despachar(ctx, esControl ? this.control : this.enrutador);
    } catch (e) {
      respuesta = this.respuestaDeError(e);
    }
    if (entrada) {
      entrada.status = respuesta.status;
      if (this.eco) console.log(`${entrada.metodo} ${entrada.ruta} ${entrada.status}`);
    }
    if (!esControl || ctx.peticion.metodo !== 'GET') this.programarGuardado();
    const cabeceras = { 'Cache-Control': 'no-store', ...respuesta.cabeceras };
    if (ctx.cookies.length) Object.assign(cabeceras, { 'Set-Cookie': ctx.cookies });
    res.writeHead(respuesta.status, cabeceras);
    if (respuesta.flujo) await this.enviarFlujo(res, respuesta.flujo);
    else res.end(respuesta.cuerpo);
  }

  /**
   * A streamed body, piece by piece with a pause between pieces; a cut one drops the connection after its
   * last piece instead of ending the body.
   * @param {import('node:http').ServerResponse} res
   * @param {import('./respuestas.js').Flujo} flujo
   */
  async enviarFlujo(res, flujo) {
    for (const pieza of flujo.piezas) {
      if (res.destroyed) return;
      res.write(pieza);
      await new Promise((r) => setTimeout(r, flujo.pausaMs));
    }
    if (flujo.cortar) res.destroy();
    else res.end();
  }

  /**
   * @param {Contexto} ctx
   * @param {Enrutador} enrutador
   */
  async despachar(ctx, enrutador) {
    const { metodo, ruta } = ctx.peticion;
    const encontrada = enrutador.buscar(metodo, ruta);
    if (!encontrada) throw new ErrorServidor(Codigo.ERROR, `No existe el recurso ${metodo} ${ruta}`, 404);
    if ('metodosPermitidos' in encontrada) {
      throw new ErrorServidor(Codigo.ERROR, `Método ${metodo} no admitido en ${ruta}`, 405);
    }
    ctx.peticion.params = encontrada.params;
    const { opciones, manejador } = encontrada.ruta;
    if (ctx.peticion.cuerpo instanceof CuerpoNoJson && !opciones.cuerpoLibre)
      throw datosNoValidos('El cuerpo de la petición no es un JSON válido');
    if (!opciones.publica) this.exigirSesion(ctx, opciones);
    return manejador(ctx);
  }

  /** @param {unknown} e @returns {import('./respuestas.js').Respuesta} */
  respuestaDeError(e) {
    if (e instanceof ErrorServidor) return registroError(e);
    if (e instanceof URIError)
      return registroError(new ErrorServidor(Codigo.ERROR_DATOS, 'Ruta mal codificada'));
    console.error('simulador: error interno', e);
    return registroError(
      new ErrorServidor(
        Codigo.ERROR_INTERNO,
        `Error interno del simulador: ${/** @type {Error} */ (e)?.message}`,
      ),
    );
  }
}
