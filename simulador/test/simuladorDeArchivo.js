// The simulator a test file runs against: started once on a free port on the tests' clock, closed after
// the file, and back to its demo data before each test.
import { afterAll, beforeAll, beforeEach, expect } from 'vitest';
import { iniciarSimulador } from '../servidor.js';
import { ClienteHttp, FECHA_PRUEBAS } from './ClienteHttp.js';

/**
 * Registers the file's hooks (before its own, so that each test's sessions open on fresh data) and
 * answers the running simulator's address and state, with `sesion` to sign someone in.
 */
export function simuladorDeArchivo() {
  /** @type {Awaited<ReturnType<typeof iniciarSimulador>> | undefined} */
  let sim;
  beforeAll(async () => {
    sim = await iniciarSimulador({ port: 0, reloj: FECHA_PRUEBAS });
  });
  afterAll(() => sim?.close());
  beforeEach(async () => {
    await new ClienteHttp(sim.url).control('/reiniciar', {});
  });
  return {
    get url() {
      return sim.url;
    },
    get simulador() {
      return sim.simulador;
    },
    /** A client signed in as `email`. */
    async sesion(/** @type {string} */ email) {
      const cliente = new ClienteHttp(sim.url);
      expect((await cliente.identificarse(email)).status).toBe(200);
      return cliente;
    },
  };
}
