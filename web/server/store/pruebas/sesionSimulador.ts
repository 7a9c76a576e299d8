import { Entorno, InfoServidorApp } from '../../../boot/InfoServidor';
import type { FetchNativo } from '../../../boot/http/DesktopHttp';
import { LocalStorageStore } from '../../../boot/LocalStorageStore';
import { getPlatform } from '../../../boot/plataforma';
import { programaClienteEscritorio } from '../../acceso/ProgramaCliente';
import { instalarFetch } from '../../pruebas/FetchGrabado';

/** The development server, where the client looks for a local service. */
export const PUERTO_SIMULADOR = 8020;
const ORIGEN = `http://127.0.0.1:${PUERTO_SIMULADOR}`;

/**
 * The platform's fetch over Node's, with a cookie jar: the client's requests to the development server
 * reach the simulator. `antesDe` runs before a request leaves, with its URL, so a test can change the
 * server's data between two of the client's reads.
 */
export class FetchSimulador implements FetchNativo {
  readonly cookies = new Map<string, string>();
  antesDe?: (url: string) => Promise<void> | void;

  async fetch(url: string | URL, init: RequestInit = {}): Promise<Response> {
    const destino = String(url).replace(/^http:\/\/localhost:8020/, ORIGEN);
    await this.antesDe?.(destino);
    const headers = new Headers(init.headers);
    if (this.cookies.size) headers.set('cookie', [...this.cookies].map(([k, v]) => `${k}=${v}`).join('; '));
    const respuesta = await globalThis.fetch(destino, { ...init, headers, redirect: 'manual' });
    for (const cookie of respuesta.headers.getSetCookie()) {
      const [par, ...atributos] = cookie.split(';');
      const [nombre, ...valor] = par.split('=');
      if (atributos.some((a) => /^\s*max-age=0\s*$/i.test(a))) this.cookies.delete(nombre.trim());
      else this.cookies.set(nombre.trim(), valor.join('='));
    }
    return respuesta;
  }
}

/** Local storage in memory, for the platform of a test without a web view. */
class AlmacenMemoria implements Storage {
  private readonly valores = new Map<string, string>();
  get length(): number {
    return this.valores.size;
  }
  clear(): void {
    this.valores.clear();
  }
  getItem(clave: string): string | null {
    return this.valores.get(clave) ?? null;
  }
  key(indice: number): string | null {
    return [...this.valores.keys()][indice] ?? null;
  }
  removeItem(clave: string): void {
    this.valores.delete(clave);
  }
  setItem(clave: string, valor: string): void {
    this.valores.set(clave, String(valor));
  }
}

/** A test control of the simulator. */
export async function controlSimulador(ruta: string, cuerpo?: unknown): Promise<unknown> {
  const respuesta = await globalThis.fetch(`${ORIGEN}/__sim${ruta}`, {
    method: cuerpo === undefined ? 'GET' : 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: cuerpo === undefined ? undefined : JSON.stringify(cuerpo),
  });
  if (!respuesta.ok) throw new Error(`__sim${ruta}: ${respuesta.status} ${await respuesta.text()}`);
  return respuesta.json();
}

/**
 * The platform over the simulator, pointed at the development server, with a session of the user opened
 * by this program's sign-in.
 */
export async function abrirSesionSimulador(email: string): Promise<FetchSimulador> {
  const red = await instalarFetch(new FetchSimulador());
  getPlatform().storage = new LocalStorageStore(new AlmacenMemoria());
  InfoServidorApp.setEntorno(Entorno.DESARROLLO);
  const entrada = await red.fetch(`${InfoServidorApp.getUrlBase()}/auth/rest/auth/identificarse`, {
    method: 'POST',
    headers: {
      Accept: 'application/json',
      'Content-type': 'application/json; charset=UTF-8',
      Authorization: `Basic ${btoa(`${email}:demo`)}`,
      RM: 'false',
      Locale: 'es_ES',
      programaCliente: programaClienteEscritorio({ os: 'linux' }),
    },
  });
  if (entrada.status !== 200) throw new Error(`No se ha podido iniciar sesión: ${entrada.status}`);
  return red;
}
