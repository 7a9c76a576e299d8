import { WebSocket as WebSocketNode } from 'ws';
import { FetchSimulador } from './FetchSimulador';

export { FetchSimulador };

/** The server address the program uses in tests; requests to it reach the simulator. */
export const BASE = 'https://app.quorvia.example';

export interface Simulador {
  url: string;
  close(): Promise<void>;
}
type Iniciar = (opciones: { port: number; reloj: string }) => Promise<Simulador>;

/** The simulator's clock unless a test sets another: a Monday morning in March. */
export const RELOJ_SIMULADOR = '2026-03-02T08:00:00Z';

/**
 * The service simulator in this process, on a free port: the one way the unit tests start it (it is
 * plain JavaScript outside the typed tree, so it is imported by its address).
 */
export async function iniciarSimulador(reloj = RELOJ_SIMULADOR): Promise<Simulador> {
  const modulo = new URL('../../simulador/servidor.js', import.meta.url).href;
  const { iniciarSimulador: iniciar } = (await import(/* @vite-ignore */ modulo)) as {
    iniciarSimulador: Iniciar;
  };
  return iniciar({ port: 0, reloj });
}

/** The web engine's WebSocket, with the program's server taken to the simulator; every address opened is kept. */
export function webSocketHaciaSimulador(sim: Simulador, abiertas: string[]) {
  const destino = sim.url.replace(/^http/, 'ws');
  return class extends WebSocketNode {
    constructor(url: string) {
      abiertas.push(url);
      super(url.replace(BASE.replace(/^https/, 'wss'), destino));
    }
  };
}

/** A test control of the simulator. */
export async function control(sim: Simulador, ruta: string, cuerpo?: unknown): Promise<unknown> {
  const respuesta = await globalThis.fetch(`${sim.url}/__sim${ruta}`, {
    method: cuerpo === undefined ? 'GET' : 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: cuerpo === undefined ? undefined : JSON.stringify(cuerpo),
  });
  if (!respuesta.ok) throw new Error(`${ruta}: ${respuesta.status} ${await respuesta.text()}`);
  return respuesta.json();
}
