// The core service "/QuorviaWeb/restkelo/core": session activation, keep-alive, unlock and
// logout; the session user, the company, people, rights and modules; user options, tips and the
// change log; two-step verification; passwords.

import { Enrutador } from '../lib/Enrutador.js';
import { EstadoSimulador } from '../lib/EstadoSimulador.js';
import { COOKIE_SESION, borrarCookieSesion } from '../lib/cookies.js';
import { campoFormulario, cuerpoJson, parametroEntero } from '../lib/peticion.js';
import {
  Codigo,
  ErrorServidor,
  bool,
  datosNoValidos,
  entero,
  json,
  jsonOpcional,
  registroError,
  sinPermiso,
  texto,
} from '../lib/respuestas.js';
import { pasoDeCodigo } from '../lib/totp.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

const CODIGO_OPCION = /^[A-Z][A-Z0-9_]*$/;

/** A placeholder picture of the enrolment code; the secret is given as text beside it. */
const QR_SVG =
  '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 29 29">' +
  '<rect width="29" height="29" fill="#fff"/>' +
  '<path d="M1 1h7v7H1zM21 1h7v7h-7zM1 21h7v7H1z" fill="none" stroke="#000" stroke-width="1"/>' +
  '<path d="M3 3h3v3H3zM23 3h3v3h-3zM3 23h3v3H3zM10 2h2v2h-2zM14 4h2v2h-2zM11 9h3v2h-3zM16 12h4v2h-4zM10 15h2v4h-2zM14 20h3v2h-3zM22 13h2v2h-2zM19 17h2v2h-2zM23 21h3v3h-3zM12 25h2v2h-2zM17 24h2v2h-2z"/>' +
  '</svg>';

/** At least eight characters with letters and digits: the rule the server enforces alone. */
function comprobarFortaleza(/** @type {string} */ clave) {
  if (clave.length < 8 || !/[A-Za-zÀ-ÿ]/.test(clave) || !/\d/.test(clave)) {
    throw new ErrorServidor(
      Codigo.ERROR_LOGICA,
      'La clave debe tener al menos 8 caracteres e incluir letras y números',
    );
  }
}

/** @param {Contexto} ctx @param {string} clave */
function exigirClave(ctx, clave) {
  if (!ctx.estado.claveCorrecta(ctx.usuario.cuenta, clave))
    throw datosNoValidos('La clave indicada no es correcta');
}

/** Another person's account may be managed with ORG_PERSONAL over the people one administers. @param {Contexto} ctx @param {number} id */
function personaGestionable(ctx, id) {
  const persona = ctx.estado.persona(id);
  if (!persona) throw datosNoValidos(`No existe la persona ${id}`);
  if (
    !ctx.estado.tienePermiso(ctx.usuario, 'ORG_PERSONAL') ||
    !ctx.estado.puedeActuarSobre(ctx.usuario, id)
  ) {
    throw sinPermiso();
  }
  return persona;
}

// Session

/**
 * With an active session, the session user; otherwise a redirect to the login, which the
 * client shows. A test may ask for a redirect to another server instead.
 * @param {Contexto} ctx
 */
function activarSesion(ctx) {
  const { sim } = ctx;
  if (sim.activacion && sim.activacion.restantes !== 0) {
    if (sim.activacion.restantes !== null) sim.activacion.restantes--;
    return json({ redirectTo: sim.activacion.redirectTo });
  }
  const id = ctx.peticion.cookies[COOKIE_SESION];
  const sesion = ctx.sesiones.buscar(id);
  const usuario = sesion?.estado === 'ACTIVA' ? ctx.estado.persona(sesion.idPersonal) : undefined;
  if (sesion && usuario && ctx.estado.activa(usuario, sim.hoy())) {
    ctx.sesiones.tocar(sesion);
    return json(ctx.estado.publico(usuario));
  }
  if (id) ctx.cookies.push(borrarCookieSesion());
  return json({ redirectTo: `${ctx.origen}/login/qvkelo/` });
}

/** The session state as a JSON text, or the error record of the state that stops it. @param {Contexto} ctx */
function mantenerSesion(ctx) {
  try {
    ctx.sim.exigirSesion(ctx, {});
  } catch (e) {
    if (e instanceof ErrorServidor) return registroError(e);
    throw e;
  }
  return json('ACTIVA');
}

/** @param {Contexto} ctx */
function desbloquearSesion(ctx) {
  const sesion = /** @type {import('../lib/Sesiones.js').Sesion} */ (ctx.sesion);
  const email = campoFormulario(ctx.peticion, 'email').trim().toLowerCase();
  if (email !== ctx.usuario.email.toLowerCase()) return bool(false);
  if (sesion.estado !== 'ACTIVA') ctx.sesiones.desbloquear(sesion);
  return bool(true);
}

/** @param {Contexto} ctx */
function cerrarSesion(ctx) {
  ctx.sesiones.cerrar(/** @type {import('../lib/Sesiones.js').Sesion} */ (ctx.sesion));
  ctx.cookies.push(borrarCookieSesion());
  return bool(true);
}

// Rights

/** Another person's permissions and modules are read by whoever administers them with the given permission. */
function personaConsultable(
  /** @type {Contexto} */ ctx,
  /** @type {number} */ id,
  /** @type {string} */ permiso,
) {
  if (id === 0 || id === ctx.usuario.idPersonal) return ctx.usuario;
  const persona = ctx.estado.persona(id);
  if (!persona) throw datosNoValidos(`No existe la persona ${id}`);
  if (!ctx.estado.tienePermiso(ctx.usuario, permiso) || !ctx.estado.puedeActuarSobre(ctx.usuario, id))
    throw sinPermiso();
  return persona;
}

/** Rates are shown only to those allowed to see them. @param {Contexto} ctx @param {any} persona */
function personaVisible(ctx, persona) {
  const publico = ctx.estado.publico(persona);
  if (
    !ctx.estado.tienePermiso(ctx.usuario, 'ORG_MOSTRAR_TARIFAS') &&
    persona.idPersonal !== ctx.usuario.idPersonal
  ) {
    publico.tarifa = 0;
  }
  return publico;
}

// User options

/** @param {Contexto} ctx */
const opcionesDe = (ctx) => /** @type {any[]} */ (ctx.estado.opciones.get(ctx.usuario.idPersonal));

/** @param {any} opcion */
function validarOpcion(opcion) {
  if (
    !opcion ||
    typeof opcion !== 'object' ||
    !CODIGO_OPCION.test(opcion.codigo ?? '') ||
    !('valor' in opcion)
  ) {
    throw datosNoValidos('Una opción de usuario es {codigo, valor}');
  }
  return { codigo: opcion.codigo, valor: opcion.valor };
}

/** @param {Contexto} ctx @param {{codigo: string, valor: unknown}} opcion */
function guardarOpcion(ctx, opcion) {
  const lista = opcionesDe(ctx);
  const existente = lista.find((o) => o.codigo === opcion.codigo);
  if (existente) existente.valor = opcion.valor;
  else lista.push(opcion);
  return opcion;
}

// Two-step verification

/** @param {Contexto} ctx */
const segundoFactorDe = (ctx) =>
  /** @type {NonNullable<ReturnType<typeof ctx.estado.segundoFactor.get>>} */ (
    ctx.estado.segundoFactor.get(ctx.usuario.idPersonal)
  );

/** @param {Contexto} ctx */
function iniciarAlta(ctx) {
  const sf = segundoFactorDe(ctx);
  const { politica, activo } = ctx.estado.estadoSegundoFactor(ctx.usuario);
  if (politica === 'DESACTIVADO') {
    throw new ErrorServidor(Codigo.ERROR_LOGICA, 'La empresa no permite la verificación en dos pasos');
  }
  if (activo) throw new ErrorServidor(Codigo.ERROR_LOGICA, 'La verificación en dos pasos ya está activada');
  sf.secreto = ctx.estado.servicio.secretoSegundoFactor;
  sf.altaIniciada = true;
  return json({ secreto: sf.secreto, qr: QR_SVG });
}

/** @param {Contexto} ctx */
function confirmarAlta(ctx) {
  const sf = segundoFactorDe(ctx);
  const codigo = campoFormulario(ctx.peticion, 'codigo');
  if (!sf.altaIniciada) throw new ErrorServidor(Codigo.ERROR_LOGICA, 'No hay ninguna activación en curso');
  const paso = pasoDeCodigo(sf.secreto, codigo, ctx.sim.reloj.ahora());
  if (paso === null)
    throw new ErrorServidor(Codigo.ERROR_SEGUNDO_FACTOR, 'El código de verificación no es correcto');
  sf.activo = true;
  sf.altaIniciada = false;
  sf.ultimoPaso = paso;
  return json(ctx.estado.nuevosCodigosRecuperacion(ctx.usuario));
}

/** @param {Contexto} ctx */
function regenerarCodigos(ctx) {
  const clave = campoFormulario(ctx.peticion, 'clave');
  if (!segundoFactorDe(ctx).activo)
    throw new ErrorServidor(Codigo.ERROR_LOGICA, 'La verificación en dos pasos no está activada');
  exigirClave(ctx, clave);
  return json(ctx.estado.nuevosCodigosRecuperacion(ctx.usuario));
}

/** @param {Contexto} ctx */
function desactivar(ctx) {
  const clave = campoFormulario(ctx.peticion, 'clave');
  const sf = segundoFactorDe(ctx);
  if (!sf.activo)
    throw new ErrorServidor(Codigo.ERROR_LOGICA, 'La verificación en dos pasos no está activada');
  if (ctx.estado.estadoSegundoFactor(ctx.usuario).politica === 'OBLIGATORIO') {
    throw new ErrorServidor(Codigo.ERROR_LOGICA, 'La empresa obliga a usar la verificación en dos pasos');
  }
  exigirClave(ctx, clave);
  sf.activo = false;
  sf.codigos = [];
  return bool(true);
}

/** @param {Contexto} ctx */
function restablecer(ctx) {
  const persona = personaGestionable(ctx, parametroEntero(ctx.peticion, 'idPersonal'));
  const sf = /** @type {any} */ (ctx.estado.segundoFactor.get(persona.idPersonal));
  sf.activo = false;
  sf.altaIniciada = false;
  sf.codigos = [];
  return bool(true);
}

// Passwords

/** @param {Contexto} ctx */
function setClave(ctx) {
  const id = Number(campoFormulario(ctx.peticion, 'idPersonal'));
  const clave = campoFormulario(ctx.peticion, 'clave');
  const persona = personaGestionable(ctx, id);
  comprobarFortaleza(clave);
  persona.cuenta.clave = clave;
  return bool(true);
}

/** @param {Contexto} ctx */
function setClaveVerificada(ctx) {
  const id = Number(campoFormulario(ctx.peticion, 'idPersonal'));
  const actual = campoFormulario(ctx.peticion, 'claveActual');
  const clave = campoFormulario(ctx.peticion, 'clave');
  if (id !== ctx.usuario.idPersonal) throw sinPermiso('Solo puede cambiar su propia clave');
  if (!ctx.estado.claveCorrecta(ctx.usuario.cuenta, actual))
    throw datosNoValidos('La clave actual no es correcta');
  comprobarFortaleza(clave);
  ctx.usuario.cuenta.clave = clave;
  return bool(true);
}

/** @param {Contexto} ctx */
function setClaveAutomatica(ctx) {
  const persona = personaGestionable(ctx, parametroEntero(ctx.peticion, 'idPersonal'));
  ctx.estado.correos.push({
    para: persona.email,
    asunto: 'Nueva clave de acceso',
    instante: new Date(ctx.sim.reloj.ahora()).toISOString(),
  });
  return bool(true);
}

export function rutasCore() {
  const r = new Enrutador('/QuorviaWeb/restkelo/core');
  r.get('/activarSesion', activarSesion, { publica: true })
    .post('/mantenerSesion', mantenerSesion, { publica: true })
    .post('/desbloquearSesion', desbloquearSesion, { admiteBloqueada: true })
    .post('/cerrarSesion', cerrarSesion, { admiteBloqueada: true })
    .get('/version', (/** @type {Contexto} */ ctx) => texto(ctx.estado.version), { publica: true })
    .post('/wsTicket', (/** @type {Contexto} */ ctx) =>
      texto(ctx.sesiones.emitirTicket(/** @type {any} */ (ctx.sesion))),
    )
    .get('/usuario', (/** @type {Contexto} */ ctx) => json(ctx.estado.publico(ctx.usuario)))
    .get('/modoSoporte', (/** @type {Contexto} */ ctx) => bool(Boolean(ctx.sesion?.modoSoporte)));

  r.get('/empresa', (/** @type {Contexto} */ ctx) => json(ctx.estado.empresa))
    .get('/personalEmpresa', (/** @type {Contexto} */ ctx) =>
      json(ctx.estado.personas.map((p) => personaVisible(ctx, p))),
    )
    .get('/personalAdministrar', (/** @type {Contexto} */ ctx) =>
      json(ctx.estado.administrables(ctx.usuario)),
    )
    .get('/permisos/{idPersonal}', (/** @type {Contexto} */ ctx) =>
      json(
        ctx.estado.permisos(
          personaConsultable(ctx, parametroEntero(ctx.peticion, 'idPersonal'), 'ORG_PERMISO'),
        ),
      ),
    )
    .get('/modulos/{idPersonal}', (/** @type {Contexto} */ ctx) =>
      json(
        ctx.estado.modulos(
          personaConsultable(ctx, parametroEntero(ctx.peticion, 'idPersonal'), 'ORG_MODULO'),
        ),
      ),
    )
    .get('/modulosSesion', (/** @type {Contexto} */ ctx) => json(ctx.estado.modulos(ctx.usuario)))
    .get('/caracteristicasModulo/{modulo}', (/** @type {Contexto} */ ctx) => {
      const modulo = ctx.estado.modulosEmpresa.find(
        (/** @type {any} */ m) => m.tipoModulo === ctx.peticion.params.modulo,
      );
      return json(modulo ? modulo.caracteristicas : []);
    })
    .get('/usuariosModulo/{modulo}', (/** @type {Contexto} */ ctx) => {
      if (!EstadoSimulador.rolCumple(ctx.usuario.rol, 'MANAGER')) throw sinPermiso();
      const modulo = ctx.peticion.params.modulo;
      return json(
        ctx.estado.personas.filter((p) => ctx.estado.tieneModulo(p, modulo)).map((p) => p.idPersonal),
      );
    })
    .get('/camposExtra', (/** @type {Contexto} */ ctx) => json(ctx.estado.organizacion.camposExtra));

  r.get('/opcionUsuario', (/** @type {Contexto} */ ctx) => json(opcionesDe(ctx)))
    .get('/opcionUsuario/{codigo}', (/** @type {Contexto} */ ctx) =>
      jsonOpcional(opcionesDe(ctx).find((o) => o.codigo === ctx.peticion.params.codigo)),
    )
    .put('/opcionUsuario/{codigo}', (/** @type {Contexto} */ ctx) => {
      const opcion = validarOpcion(cuerpoJson(ctx.peticion, 'objeto'));
      if (opcion.codigo !== ctx.peticion.params.codigo) {
        throw datosNoValidos('El código de la opción no coincide con el de la ruta');
      }
      return json(guardarOpcion(ctx, opcion));
    })
    .put('/opcionUsuario', (/** @type {Contexto} */ ctx) => {
      const opciones = cuerpoJson(ctx.peticion, 'lista').map(validarOpcion);
      return json(opciones.map((/** @type {any} */ o) => guardarOpcion(ctx, o)));
    })
    .delete('/opcionUsuario/{codigo}', (/** @type {Contexto} */ ctx) => {
      const lista = opcionesDe(ctx);
      const indice = lista.findIndex((o) => o.codigo === ctx.peticion.params.codigo);
      if (indice >= 0) lista.splice(indice, 1);
      return bool(indice >= 0);
    })
    .get('/consejos', (/** @type {Contexto} */ ctx) => {
      const pendientes = /** @type {Set<string>} */ (
        ctx.estado.consejosPendientes.get(ctx.usuario.idPersonal)
      );
      return json(
        ctx.estado.consejos
          .filter((/** @type {any} */ c) => pendientes.has(c.codigo))
          .map((/** @type {any} */ c) => ({
            codigo: c.codigo,
            dialogo: c.dialogo,
            repeticionNoEnterado: c.repeticionNoEnterado,
          })),
      );
    })
    .put('/consejos/{codigo}/enterado', (/** @type {Contexto} */ ctx) =>
      bool(
        /** @type {Set<string>} */ (ctx.estado.consejosPendientes.get(ctx.usuario.idPersonal)).delete(
          ctx.peticion.params.codigo,
        ),
      ),
    )
    .get('/idUltimaAccion', (/** @type {Contexto} */ ctx) => entero(ctx.estado.ultimaAccion))
    .get('/acciones/{idAccion}', (/** @type {Contexto} */ ctx) =>
      json(ctx.estado.accionesDesde(ctx.usuario, parametroEntero(ctx.peticion, 'idAccion'))),
    );

  r.get('/segundoFactor', (/** @type {Contexto} */ ctx) => json(ctx.estado.estadoSegundoFactor(ctx.usuario)))
    .post('/segundoFactor/alta', iniciarAlta)
    .post('/segundoFactor/confirmacion', confirmarAlta)
    .post('/segundoFactor/codigosRecuperacion', regenerarCodigos)
    .post('/segundoFactor/desactivacion', desactivar)
    .delete('/segundoFactor/{idPersonal}', restablecer)
    .post('/clave', setClave)
    .post('/claveVerificada', setClaveVerificada)
    .post('/claveAutomatica/{idPersonal}', setClaveAutomatica);
  return r;
}
