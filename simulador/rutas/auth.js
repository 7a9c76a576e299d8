// The login service "/auth/rest/auth": the user's server, password sign-in (with remember-me,
// two-step codes and the support-mode form), restore with a remember-me token, the start of a
// single sign-on, and the password-reset request.

import { Enrutador } from '../lib/Enrutador.js';
import { cabecera, cuerpoJson } from '../lib/peticion.js';
import { Codigo, ErrorServidor, datosNoValidos, json, texto } from '../lib/respuestas.js';
import { pasoDeCodigo } from '../lib/totp.js';
import {
  abrirSesion,
  esEmail,
  leerLocale,
  leerProgramaCliente,
  leerRecordar,
  respuestaLogin,
  uriEmpresa,
} from './comun.js';

const PROVEEDORES_SSO = new Set(['GOOGLE', 'AZURE', 'FACEBOOK', 'MICROSOFT', 'APPLE', 'ADFS']);
const CREDENCIALES_INCORRECTAS = 'El nombre de usuario y/o la contraseña son incorrectos';

/** @param {string} mensaje */
const errorLogin = (mensaje) => new ErrorServidor(Codigo.ERROR, mensaje, 401);

/**
 * Reads Basic credentials the way the client encodes them: Base64 of one byte per character
 * (ISO-8859-1). The user part is an e-mail, or in support mode ":" + the staff member's e-mail
 * + ";" + the customer's e-mail; the password is everything after the user part's colon.
 * @param {string | undefined} autorizacion
 */
export function leerCredenciales(autorizacion) {
  const partes = /^Basic\s+([A-Za-z0-9+/]+={0,2})$/.exec(autorizacion?.trim() ?? '');
  if (!partes) throw errorLogin('Faltan las credenciales de acceso');
  const textoCredencial = Buffer.from(partes[1], 'base64').toString('latin1');
  const soporte = textoCredencial.startsWith(':');
  const separador = textoCredencial.indexOf(':', soporte ? 1 : 0);
  if (separador < 0) throw errorLogin('Credenciales mal formadas');
  const usuario = textoCredencial.slice(soporte ? 1 : 0, separador);
  const clave = textoCredencial.slice(separador + 1);
  if (!soporte) return { email: usuario, clave, emailSoporte: '' };
  const [emailSoporte, email = ''] = usuario.split(';');
  return { email, clave, emailSoporte };
}

/**
 * The second factor: a current six-digit code not used before, or an unused recovery code,
 * which is spent.
 * @param {import('../lib/Simulador.js').Contexto} ctx
 * @param {any} persona
 * @param {string | undefined} otp
 */
function comprobarSegundoFactor(ctx, persona, otp) {
  const sf = ctx.estado.segundoFactor.get(persona.idPersonal);
  if (!sf?.activo) return;
  if (!otp)
    throw new ErrorServidor(
      Codigo.ERROR_SEGUNDO_FACTOR,
      'Es necesario el código de verificación en dos pasos',
    );
  const paso = pasoDeCodigo(sf.secreto, otp, ctx.sim.reloj.ahora());
  if (paso !== null && paso > sf.ultimoPaso) {
    sf.ultimoPaso = paso;
    return;
  }
  const recuperacion = sf.codigos.find((c) => !c.usado && c.codigo.toUpperCase() === otp.toUpperCase());
  if (recuperacion) {
    recuperacion.usado = true;
    return;
  }
  throw new ErrorServidor(Codigo.ERROR_SEGUNDO_FACTOR, 'El código de verificación no es correcto');
}

/** @param {import('../lib/Simulador.js').Contexto} ctx */
function identificarse(ctx) {
  const { peticion, estado } = ctx;
  const credenciales = leerCredenciales(cabecera(peticion, 'Authorization'));
  const recordar = leerRecordar(peticion);
  const locale = leerLocale(peticion);
  const programaCliente = leerProgramaCliente(peticion);
  const hoy = ctx.sim.hoy();

  if (credenciales.emailSoporte) {
    const personal = estado.personalServicio.get(credenciales.emailSoporte.trim().toLowerCase());
    if (!personal || !estado.claveCorrecta(personal, credenciales.clave))
      throw errorLogin(CREDENCIALES_INCORRECTAS);
    if (recordar) throw datosNoValidos('Una sesión de soporte no se puede recordar');
    const cliente = estado.personaPorEmail(credenciales.email);
    if (!cliente || !estado.activa(cliente, hoy)) throw errorLogin(CREDENCIALES_INCORRECTAS);
    abrirSesion(ctx, {
      persona: cliente,
      locale,
      programaCliente,
      modoSoporte: true,
      emailSoporte: personal.email,
    });
    return json(respuestaLogin(ctx, cliente));
  }

  const persona = estado.personaPorEmail(credenciales.email);
  if (!persona || !estado.claveCorrecta(persona.cuenta, credenciales.clave))
    throw errorLogin(CREDENCIALES_INCORRECTAS);
  if (!estado.activa(persona, hoy)) throw errorLogin('El usuario está deshabilitado');
  comprobarSegundoFactor(ctx, persona, cabecera(peticion, 'OTP'));
  const sesion = abrirSesion(ctx, { persona, locale, programaCliente });
  const rmt = recordar ? ctx.sesiones.emitirToken(persona.idPersonal, { recordar, sesion }) : undefined;
  return json(respuestaLogin(ctx, persona, rmt));
}

/**
 * A remember-me token opens a new session once: it is spent and, when it was a remember-me
 * token, replaced by a new one in the answer. A used, revoked, expired or unknown token
 * answers ERROR_SESION.
 * @param {import('../lib/Simulador.js').Contexto} ctx
 */
function restaurar(ctx) {
  const { peticion, estado } = ctx;
  const locale = leerLocale(peticion);
  const programaCliente = leerProgramaCliente(peticion);
  const { yqid, rmt } = cuerpoJson(peticion, 'objeto');
  if (typeof yqid !== 'string' || typeof rmt !== 'string') throw datosNoValidos('Se esperaban yqid y rmt');
  const persona = estado.personaPorYqid(yqid);
  const canje = persona ? ctx.sesiones.canjearToken(persona.idPersonal, rmt) : null;
  if (!persona || !canje) {
    throw new ErrorServidor(Codigo.ERROR_SESION, 'El token de sesión no es válido o ya se ha usado');
  }
  if (!estado.activa(persona, ctx.sim.hoy()))
    throw new ErrorServidor(Codigo.ERROR_SESION, 'El usuario está deshabilitado');
  const sesion = abrirSesion(ctx, { persona, locale, programaCliente });
  const nuevo = canje.recordar
    ? ctx.sesiones.emitirToken(persona.idPersonal, { recordar: true, sesion })
    : undefined;
  return json(respuestaLogin(ctx, persona, nuevo));
}

/** The server of a user's company; an unknown e-mail answers an empty text. @param {import('../lib/Simulador.js').Contexto} ctx */
function getMiServidor(ctx) {
  const email = cabecera(ctx.peticion, 'Email')?.trim() ?? '';
  return texto(ctx.estado.personaPorEmail(email) ? uriEmpresa(ctx) : '');
}

/** @param {import('../lib/Simulador.js').Contexto} ctx */
function identificarseSSO(ctx) {
  const { peticion } = ctx;
  const { tipo, proveedor } = peticion.params;
  if (tipo === 'SAML2')
    throw new ErrorServidor(Codigo.ERROR_LOGICA, 'El inicio de sesión SAML2 no está configurado');
  if (tipo !== 'OAUTH2') throw datosNoValidos(`Tipo de inicio de sesión desconocido: ${tipo}`);
  if (!PROVEEDORES_SSO.has(proveedor)) throw datosNoValidos(`Proveedor desconocido: ${proveedor}`);
  const recordar = leerRecordar(peticion);
  const locale = leerLocale(peticion);
  leerProgramaCliente(peticion);
  if (cabecera(peticion, 'alta') !== 'false') {
    throw new ErrorServidor(
      Codigo.ERROR_LOGICA,
      'El alta de usuarios por inicio de sesión externo no está disponible',
    );
  }
  const { search } = cuerpoJson(peticion, 'objeto');
  if (typeof search !== 'string') throw datosNoValidos('Se esperaba search');
  const email = cabecera(peticion, 'email')?.trim() ?? '';
  const estadoSSO = ctx.sesiones.iniciarSSO({ proveedor, email, recordar, locale, search });
  return texto(`${ctx.origen}/sso/${estadoSSO}`);
}

/**
 * Accepts any well-formed e-mail alike, so the answer tells nothing about which accounts
 * exist; a known one gets the confirmation mail.
 * @param {import('../lib/Simulador.js').Contexto} ctx
 */
function reiniciarClaveGlobal(ctx) {
  const email = cabecera(ctx.peticion, 'Email')?.trim();
  if (!esEmail(email)) throw datosNoValidos('El e-mail indicado no tiene un formato correcto');
  leerLocale(ctx.peticion);
  leerProgramaCliente(ctx.peticion);
  const persona = ctx.estado.personaPorEmail(/** @type {string} */ (email));
  if (persona) {
    ctx.estado.correos.push({
      para: persona.email,
      asunto: 'Solicitud de cambio de clave',
      instante: new Date(ctx.sim.reloj.ahora()).toISOString(),
    });
  }
  return json(true);
}

export function rutasAuth() {
  const publica = { publica: true };
  return new Enrutador('/auth/rest/auth')
    .post('/getMiServidor', getMiServidor, publica)
    .post('/identificarse', identificarse, publica)
    .post('/restaurar', restaurar, publica)
    .post('/identificarseSSO/{tipo}/{proveedor}', identificarseSSO, publica)
    .post('/reiniciarClaveGlobal', reiniciarClaveGlobal, publica);
}
