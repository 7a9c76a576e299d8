/* global btoa */
// The command bridge of the same-page floor (bench/soporte/suelo.c serving dist/desktop): the program's
// page finds `window.__quorvia` as the host injects it, but every answer comes at once from this
// script, with no host behind it. It answers the start sequence of a program with no session: the
// session activation redirects to the login, there is no remembered login, no update, no links. A
// command it has no answer for gets null and is reported as the mark "puente-sin-respuesta:<command>",
// so that a start path that grows a command shows in the benchmark instead of going wrong unseen.
(() => {
  'use strict';
  const origenServidor = 'http://localhost:8020';
  const base64 = (texto) => btoa(String.fromCharCode(...new TextEncoder().encode(texto)));
  const respuestaHttp = (url, status, cuerpo) => ({
    status,
    statusText: status === 200 ? 'OK' : 'Not Found',
    url,
    headers: [['content-type', 'application/json']],
    body: base64(cuerpo),
  });
  // What the service answers to a request without a session cookie.
  const fetch = ({ url }) =>
    new URL(url).pathname.endsWith('/activarSesion')
      ? respuestaHttp(url, 200, JSON.stringify({ redirectTo: `${origenServidor}/login/qvkelo/` }))
      : respuestaHttp(url, 404, '');
  const respuestas = {
    'app|version': '1.1.6',
    'notification|permission_state': 'default',
    'path|resolve_directory': '/tmp',
    'fs|exists': false,
    'fs|read_dir': [],
    'updater|check': null,
    'deep-link|get_current': null,
    is_autostart_enabled: false,
    get_autostart_warnings: [],
    get_or_create_vault_password: 'clave',
    'vault|get_store_record': null,
    'http|fetch': fetch,
  };
  // Commands that answer nothing (null) on the host as well.
  for (const sinValor of [
    'vault|initialize',
    'vault|load_client',
    'vault|create_client',
    'vault|save',
    'window|set_title',
    'show_main_window',
    'set_tray_texts',
    'fs|remove',
  ])
    respuestas[sinValor] = null;

  const marcas = window.webkit?.messageHandlers?.quorviaMarcas;
  const oyentes = new Map();
  const invoke = async (cmd, args = {}) => {
    const nombre = String(cmd);
    if (!(nombre in respuestas)) {
      marcas?.postMessage(`puente-sin-respuesta:${nombre} ${Date.now().toFixed(3)}`);
      return null;
    }
    const r = respuestas[nombre];
    return typeof r === 'function' ? r(args) : r;
  };
  const listen = (evento, fn) => {
    if (!oyentes.has(evento)) oyentes.set(evento, new Set());
    oyentes.get(evento).add(fn);
    return () => oyentes.get(evento)?.delete(fn);
  };
  Object.defineProperty(window, '__quorvia', { value: Object.freeze({ invoke, listen }) });
})();
