// Test controls under "/__sim/": the clock, sessions and tokens, outages, the server version,
// the session activation, the WebSocket, the request log and the change log. They are never
// logged and never affected by a simulated outage. Bodies are JSON objects.

import { Enrutador } from '../lib/Enrutador.js';
import { datosNoValidos, json } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

/** @param {Contexto} ctx @returns {any} */
function cuerpo(ctx) {
  const c = ctx.peticion.cuerpo;
  if (c === undefined) return {};
  if (ctx.peticion.tipo !== 'application/json' || !c || typeof c !== 'object' || Array.isArray(c)) {
    throw datosNoValidos('Los controles reciben un objeto JSON');
  }
  return c;
}

/** The person named by `email`, or none when it is absent. @param {Contexto} ctx @param {any} datos */
function personaOpcional(ctx, datos) {
  if (datos.email === undefined) return undefined;
  const persona = ctx.estado.personaPorEmail(String(datos.email));
  if (!persona) throw datosNoValidos(`No existe la persona ${datos.email}`);
  return persona;
}

/** @param {unknown} v @param {string} nombre */
function numeroOpcional(v, nombre) {
  if (v === undefined || v === null) return null;
  if (typeof v !== 'number' || !Number.isFinite(v) || v < 0)
    throw datosNoValidos(`${nombre} debe ser un número positivo`);
  return v;
}

/** @param {Contexto} ctx */
function reloj(ctx) {
  const d = cuerpo(ctx);
  const r = ctx.sim.reloj;
  try {
    if (d.tiempoReal) r.tiempoReal();
    if (d.instante !== undefined) r.fijar(d.instante, Boolean(d.corre));
    if (d.avanzarMs !== undefined) r.avanzar(Number(d.avanzarMs));
  } catch (e) {
    throw datosNoValidos(/** @type {Error} */ (e).message);
  }
  return json(r.describir());
}

/** @param {Contexto} ctx @param {'caducar' | 'bloquear'} accion */
function cambiarSesiones(ctx, accion) {
  const d = cuerpo(ctx);
  const persona = personaOpcional(ctx, d);
  const codigo = d.codigo ?? 213;
  if (accion === 'bloquear' && codigo !== 212 && codigo !== 213) throw datosNoValidos('codigo es 212 o 213');
  const afectadas = ctx.sesiones.filtrar((s) => !persona || s.idPersonal === persona.idPersonal);
  for (const s of afectadas) {
    if (accion === 'caducar') ctx.sesiones.cambiar(s, 'CERRADA', 'CADUCADA');
    else if (codigo === 212) ctx.sesiones.cambiar(s, 'OTRA_SESION', 'OTRA_SESION');
    else ctx.sesiones.cambiar(s, 'BLOQUEADA', 'BLOQUEADA');
  }
  return json({ afectadas: afectadas.length });
}

/** @param {Contexto} ctx */
function fallo(ctx) {
  const d = cuerpo(ctx);
  const status = d.status ?? 503;
  if (!Number.isInteger(status) || status < 400 || status > 599)
    throw datosNoValidos('status debe ser 4xx o 5xx');
  const modo = d.modo ?? 'estado';
  if (modo !== 'estado' && modo !== 'cerrar') throw datosNoValidos('modo es "estado" o "cerrar"');
  const ms = numeroOpcional(d.ms, 'ms');
  ctx.sim.fallo = {
    status,
    modo,
    hasta: ms === null ? null : ctx.sim.reloj.ahora() + ms,
    restantes: numeroOpcional(d.peticiones, 'peticiones'),
  };
  const cerrados = d.cerrarWebSocket ? ctx.sim.canal.cerrar(undefined, 4002, 'Servidor no disponible') : 0;
  return json({ ...ctx.sim.fallo, cerrados });
}

/** @param {Contexto} ctx */
function mensajeWs(ctx) {
  const d = cuerpo(ctx);
  if (!d.mensaje || typeof d.mensaje !== 'object') throw datosNoValidos('Falta mensaje');
  return json({ enviados: ctx.sim.canal.difundir(d.mensaje, personaOpcional(ctx, d)?.idPersonal) });
}

/** A run of "progress" messages, the last one with `finish`. @param {Contexto} ctx */
function progresoWs(ctx) {
  const d = cuerpo(ctx);
  const total = d.total ?? 3;
  if (!Number.isInteger(total) || total < 1 || total > 1000)
    throw datosNoValidos('total debe estar entre 1 y 1000');
  const destino = personaOpcional(ctx, d)?.idPersonal;
  let enviados = 0;
  for (let value = 1; value <= total; value++) {
    const finish = value === total;
    enviados = ctx.sim.canal.difundir(
      {
        accion: 'progress',
        datos: {
          message: finish
            ? (d.mensajeFinal ?? 'Terminado')
            : `${d.mensaje ?? 'Procesando'} ${value}/${total}`,
          value,
          total,
          finish,
          code: finish ? (d.codigo ?? 100) : 100,
        },
        scope: 'PRIVADO',
        codigo: 100,
      },
      destino,
    );
  }
  return json({ enviados });
}

/** @param {Contexto} ctx */
function accion(ctx) {
  const d = cuerpo(ctx);
  if (typeof d.accion !== 'string' || !/^\w+\/\w+$/.test(d.accion))
    throw datosNoValidos('accion es "slice/nombre"');
  const scope = d.scope ?? 'EMPRESA';
  const persona = personaOpcional(ctx, d);
  if (scope === 'PRIVADO' && !persona) throw datosNoValidos('Una acción PRIVADO necesita email');
  const registrada = ctx.estado.agregarAccion({
    accion: d.accion,
    payload: d.payload,
    scope,
    idPersonal: persona?.idPersonal,
  });
  const enviados =
    d.difundir === false
      ? 0
      : ctx.sim.canal.difundir(
          {
            accion: d.accion,
            datos: registrada.payload,
            scope,
            aplicar: true,
            idAccion: registrada.idAccion,
            codigo: 100,
          },
          scope === 'PRIVADO' ? persona?.idPersonal : undefined,
        );
  return json({ idAccion: registrada.idAccion, enviados });
}

export function rutasControl() {
  const publica = { publica: true };
  const r = new Enrutador('/__sim');
  r.get(
    '/estado',
    (/** @type {Contexto} */ ctx) =>
      json({
        reloj: ctx.sim.reloj.describir(),
        version: ctx.estado.version,
        fallo: ctx.sim.fallo,
        activacion: ctx.sim.activacion,
        ultimaAccion: ctx.estado.ultimaAccion,
        sesiones: ctx.sesiones.filtrar(() => true).map((s) => ctx.sesiones.describir(s)),
        websocket: ctx.sim.canal.describir(),
      }),
    publica,
  )
    .get('/reloj', (/** @type {Contexto} */ ctx) => json(ctx.sim.reloj.describir()), publica)
    .post('/reloj', reloj, publica)
    .get(
      '/sesiones',
      (/** @type {Contexto} */ ctx) =>
        json(ctx.sesiones.filtrar(() => true).map((s) => ctx.sesiones.describir(s))),
      publica,
    )
    .post('/sesiones/caducar', (/** @type {Contexto} */ ctx) => cambiarSesiones(ctx, 'caducar'), publica)
    .post('/sesiones/bloquear', (/** @type {Contexto} */ ctx) => cambiarSesiones(ctx, 'bloquear'), publica)
    .post(
      '/tokens/revocar',
      (/** @type {Contexto} */ ctx) => {
        const persona = personaOpcional(ctx, cuerpo(ctx));
        if (!persona) throw datosNoValidos('Falta email');
        return json({ revocados: ctx.sesiones.revocarTokens(persona.idPersonal) });
      },
      publica,
    )
    .post('/fallo', fallo, publica)
    .delete(
      '/fallo',
      (/** @type {Contexto} */ ctx) => {
        ctx.sim.fallo = null;
        return json({ fallo: null });
      },
      publica,
    )
    .post(
      '/version',
      (/** @type {Contexto} */ ctx) => {
        const { version } = cuerpo(ctx);
        if (typeof version !== 'string' || !version.trim()) throw datosNoValidos('Falta version');
        ctx.estado.version = version.trim();
        return json({ version: ctx.estado.version });
      },
      publica,
    )
    .post(
      '/activacion',
      (/** @type {Contexto} */ ctx) => {
        const d = cuerpo(ctx);
        if (typeof d.redirectTo !== 'string' || !d.redirectTo) throw datosNoValidos('Falta redirectTo');
        ctx.sim.activacion = { redirectTo: d.redirectTo, restantes: numeroOpcional(d.veces, 'veces') };
        return json(ctx.sim.activacion);
      },
      publica,
    )
    .delete(
      '/activacion',
      (/** @type {Contexto} */ ctx) => {
        ctx.sim.activacion = null;
        return json({ activacion: null });
      },
      publica,
    )
    .get('/ws', (/** @type {Contexto} */ ctx) => json(ctx.sim.canal.describir()), publica)
    .post('/ws/mensaje', mensajeWs, publica)
    .post('/ws/progreso', progresoWs, publica)
    .post(
      '/ws/cerrar',
      (/** @type {Contexto} */ ctx) => {
        const d = cuerpo(ctx);
        const codigo = d.codigo ?? 4000;
        if (!Number.isInteger(codigo) || codigo < 4000 || codigo > 4999)
          throw datosNoValidos('codigo entre 4000 y 4999');
        return json({ cerrados: ctx.sim.canal.cerrar(personaOpcional(ctx, d)?.idPersonal, codigo) });
      },
      publica,
    )
    .get(
      '/peticiones',
      (/** @type {Contexto} */ ctx) =>
        json(ctx.sim.registro.leer(Number(ctx.peticion.query.get('desde') ?? 0) || 0)),
      publica,
    )
    .delete(
      '/peticiones',
      (/** @type {Contexto} */ ctx) => {
        ctx.sim.registro.vaciar();
        return json({ peticiones: [] });
      },
      publica,
    )
    .get('/acciones', (/** @type {Contexto} */ ctx) => json(ctx.estado.acciones), publica)
    .post('/acciones', accion, publica)
    .get('/correos', (/** @type {Contexto} */ ctx) => json(ctx.estado.correos), publica)
    .post(
      '/reiniciar',
      (/** @type {Contexto} */ ctx) => {
        ctx.sim.cargar();
        ctx.sim.registro.vaciar();
        return json({ reiniciado: true });
      },
      publica,
    );
  return r;
}
