import { Entorno, InfoServidorApp } from '../boot/InfoServidor';
import { LocalStorageStore } from '../boot/LocalStorageStore';
import { getPlatform } from '../boot/plataforma';
import { programaClienteEscritorio } from '../server/acceso/ProgramaCliente';
import { instalarFetch } from './FetchGrabado';
import { FetchSimulador } from './FetchSimulador';

export type { FetchSimulador };

/** The development server, where the client looks for a local service. */
export const PUERTO_SIMULADOR = 8020;
let origen = `http://127.0.0.1:${PUERTO_SIMULADOR}`;

/** Where the simulator of this test process listens: the client's local server address is taken there. */
export function usarSimuladorEn(url: string): void {
  origen = url;
}

/** Local storage in memory, for the platform of a test without a web view. */
export class AlmacenMemoria implements Storage {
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
  const respuesta = await globalThis.fetch(`${origen}/__sim${ruta}`, {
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
  const red = await instalarFetch(
    new FetchSimulador((url) => url.replace(/^http:\/\/localhost:8020/, origen)),
  );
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
