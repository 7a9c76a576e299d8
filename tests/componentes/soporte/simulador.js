// The service simulator for component tests, reached from the page through a function the test exposes:
// the request is made here, in Node, with a cookie jar, as the host's fetch service makes it for the
// program. The page's server address (the development server) is mapped to the simulator's.
import { iniciarSimulador } from '../../../simulador/servidor.js';

const SERVIDOR_PAGINA = 'http://localhost:8020';

export async function simuladorParaPagina({ reloj = '2026-03-02T08:00:00Z' } = {}) {
  const sim = await iniciarSimulador({ port: 0, reloj });
  const cookies = new Map();
  const peticiones = [];
  const forzadas = new Map();

  const aSimulador = (url) =>
    url.startsWith(SERVIDOR_PAGINA) ? sim.url + url.slice(SERVIDOR_PAGINA.length) : url;

  async function pedir({ url, method, headers = {}, body: texto, body64 }) {
    const body = body64 === undefined ? texto : Buffer.from(body64, 'base64');
    const destino = aSimulador(url);
    const ruta = new URL(destino).pathname;
    peticiones.push({ ruta, method, headers, body });
    const forzada = forzadas.get(ruta);
    if (forzada) {
      forzadas.delete(ruta);
      return { status: 200, cabeceras: [], cuerpo: '', ...forzada };
    }
    const cabeceras = { ...headers };
    if (cookies.size) cabeceras.cookie = [...cookies].map(([k, { valor }]) => `${k}=${valor}`).join('; ');
    let r;
    try {
      r = await fetch(destino, { method, headers: cabeceras, body, redirect: 'manual' });
    } catch (error) {
      return { status: 0, cabeceras: [], cuerpo: '', error: String(error) };
    }
    for (const cookie of r.headers.getSetCookie()) {
      const [par, ...atributos] = cookie.split(';');
      const [nombre, ...valor] = par.split('=');
      if (atributos.some((a) => /^\s*max-age=0\s*$/i.test(a))) cookies.delete(nombre.trim());
      else {
        const persistente = atributos.some((a) => /^\s*(max-age|expires)=/i.test(a));
        cookies.set(nombre.trim(), { valor: valor.join('='), persistente });
      }
    }
    const sinCookies = [...r.headers].filter(([n]) => n.toLowerCase() !== 'set-cookie');
    const bytes = Buffer.from(await r.arrayBuffer());
    const respuesta = { status: r.status, cabeceras: sinCookies, cuerpo: new TextDecoder().decode(bytes) };
    // Images and documents go to the page in base64 too, as text would not keep their bytes.
    return /^(image|application\/(pdf|octet-stream))/.test(r.headers.get('content-type') ?? '')
      ? { ...respuesta, cuerpo64: bytes.toString('base64') }
      : respuesta;
  }

  return {
    sim,
    url: sim.url,
    peticiones,
    pedir,
    /** The next request to the path gets this answer ({status, cuerpo, cabeceras}) instead. */
    forzar: (ruta, respuesta) => forzadas.set(ruta, respuesta),
    /** Requests to the login service, by their last path segment. */
    rutasAuth: () =>
      peticiones.filter((p) => p.ruta.startsWith('/auth/')).map((p) => p.ruta.split('/').pop()),
    exponer: (pagina) => pagina.exposeFunction('__fetchSimulador', pedir),
    /** A restart of the program: the cookies without expiry (the session's) are gone. */
    reiniciar: () => {
      for (const [nombre, { persistente }] of cookies) if (!persistente) cookies.delete(nombre);
      peticiones.length = 0;
    },
    /** Signs in from here with the page's cookie jar, for the panels that need a session. */
    identificarse: (email, clave = 'demo', extra = {}) =>
      pedir({
        url: `${SERVIDOR_PAGINA}/auth/rest/auth/identificarse`,
        method: 'POST',
        headers: {
          accept: 'application/json',
          authorization: `Basic ${Buffer.from(`${email}:${clave}`, 'latin1').toString('base64')}`,
          rm: 'true',
          locale: 'es_ES',
          programacliente: 'QUORVIA_KELO_DESKTOP_NATIVO_LINUX',
          ...extra,
        },
      }).then((r) => JSON.parse(r.cuerpo)),
    close: () => sim.close(),
  };
}
