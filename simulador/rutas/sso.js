// A local stand-in of the identity provider's pages. The sign-on URL that the login service
// gives leads here; choosing a demo user ends on a page whose link calls the program back
// (quorvia://auth/callback) with a short-lived, single-use token, as the real provider round
// trip ends on the server's callback.

import { Enrutador } from '../lib/Enrutador.js';
import { html } from '../lib/respuestas.js';
import { uriEmpresa } from './comun.js';
import { URLSearchParams } from 'node:url';

const NOMBRE_PROVEEDOR = /** @type {Record<string, string>} */ ({
  GOOGLE: 'Google',
  AZURE: 'Microsoft 365',
  MICROSOFT: 'Microsoft',
  APPLE: 'Apple',
  FACEBOOK: 'Facebook',
  ADFS: 'ADFS',
});

/** @param {string} texto */
const escapar = (texto) =>
  texto.replace(
    /[&<>"']/g,
    (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c] ?? c,
  );

/** @param {string} titulo @param {string} cuerpo */
const pagina = (titulo, cuerpo) => `<!DOCTYPE html>
<html lang="es"><head><meta charset="utf-8"><title>${escapar(titulo)}</title>
<style>body{font-family:sans-serif;max-width:32rem;margin:3rem auto;color:#111827}
button,a.boton{display:inline-block;margin-top:1rem;padding:.5rem 1rem;border-radius:.5rem;border:1px solid #d5dbe4;background:#00b1ff;color:#fff;text-decoration:none}</style>
</head><body>${cuerpo}</body></html>`;

/** @param {Record<string, string>} parametros */
const enlaceRetorno = (parametros) => `quorvia://auth/callback?${new URLSearchParams(parametros)}`;

/** The last page: a link (followed at once) that hands the result to the program. @param {string} enlace */
function paginaRetorno(enlace) {
  const atributo = escapar(enlace);
  return html(
    pagina(
      'Volviendo a Quorvia',
      `<h1>Volviendo a Quorvia…</h1>
<p>Si la aplicación no se abre sola, pulsa el enlace.</p>
<a id="retorno" class="boton" href="${atributo}">Abrir Quorvia</a>
<script>location.href = document.getElementById('retorno').href;</script>`,
    ),
  );
}

function caducado() {
  return html(
    pagina(
      'Inicio de sesión caducado',
      '<h1>El inicio de sesión ha caducado</h1><p>Vuelve a intentarlo desde Quorvia.</p>',
    ),
    400,
  );
}

/** @param {import('../lib/Simulador.js').Contexto} ctx @param {string} [aviso] */
function formulario(ctx, aviso = '') {
  const estadoSSO = ctx.peticion.params.estado;
  const inicio = ctx.sesiones.verSSO(estadoSSO);
  if (!inicio) return caducado();
  const proveedor = NOMBRE_PROVEEDOR[inicio.proveedor] ?? inicio.proveedor;
  const opciones = ctx.estado.personas
    .filter((p) => ctx.estado.activa(p, ctx.sim.hoy()))
    .map((p) => {
      const marcado = p.email.toLowerCase() === inicio.email.toLowerCase() ? ' selected' : '';
      return `<option value="${escapar(p.email)}"${marcado}>${escapar(p.email)}</option>`;
    })
    .join('');
  const base = `/sso/${encodeURIComponent(estadoSSO)}`;
  return html(
    pagina(
      `Iniciar sesión con ${proveedor}`,
      `<h1>Iniciar sesión con ${escapar(proveedor)}</h1>
<p>Proveedor de identidad de demostración.</p>
${aviso ? `<p id="aviso">${escapar(aviso)}</p>` : ''}
<form method="get" action="${base}/aceptar">
<label>Cuenta <select name="email">${opciones}</select></label><br>
<button type="submit">Continuar</button>
</form>
<p><a id="cancelar" href="${base}/cancelar">Cancelar</a></p>`,
    ),
  );
}

/** @param {import('../lib/Simulador.js').Contexto} ctx */
function aceptar(ctx) {
  const estadoSSO = ctx.peticion.params.estado;
  if (!ctx.sesiones.verSSO(estadoSSO)) return caducado();
  const persona = ctx.estado.personaPorEmail(ctx.peticion.query.get('email') ?? '');
  if (!persona || !ctx.estado.activa(persona, ctx.sim.hoy())) {
    return formulario(ctx, 'Esa cuenta no pertenece a la empresa');
  }
  const inicio = /** @type {NonNullable<ReturnType<typeof ctx.sesiones.terminarSSO>>} */ (
    ctx.sesiones.terminarSSO(estadoSSO)
  );
  const rmt = ctx.sesiones.emitirToken(persona.idPersonal, { recordar: inicio.recordar, retornoSSO: true });
  /** @type {Record<string, string>} */
  const parametros = { uri: uriEmpresa(ctx), yqid: ctx.estado.yqid(persona), rmt };
  if (inicio.search) parametros.search = inicio.search;
  return paginaRetorno(enlaceRetorno(parametros));
}

/** @param {import('../lib/Simulador.js').Contexto} ctx */
function cancelar(ctx) {
  if (!ctx.sesiones.terminarSSO(ctx.peticion.params.estado)) return caducado();
  return paginaRetorno(
    enlaceRetorno({
      error: 'access_denied',
      error_description: 'El usuario ha cancelado el inicio de sesión',
    }),
  );
}

/** Where a session activation without session points: the web login, which the program replaces by its own. */
const paginaLogin = () =>
  html(pagina('Quorvia', '<h1>Quorvia</h1><p>Inicia sesión desde la aplicación.</p>'));

export function rutasSSO() {
  const publica = { publica: true };
  return new Enrutador()
    .get('/sso/{estado}', (/** @type {any} */ ctx) => formulario(ctx), publica)
    .get('/sso/{estado}/aceptar', aceptar, publica)
    .get('/sso/{estado}/cancelar', cancelar, publica)
    .get('/login/qvkelo/', paginaLogin, publica);
}
