// The expense receipts' servlet: who uploads, reads and deletes a line's receipt, the kinds and sizes it
// takes, and the answer for a signed PDF. Ana's draft 1 has lines 1 and 2; her sent note 2 has line 3.

import { afterAll, beforeAll, beforeEach, expect, test } from 'vitest';
import { iniciarSimulador } from '../servidor.js';
import { ClienteHttp, FECHA_PRUEBAS } from './ClienteHttp.js';

const SERVLET = '/QuorviaWeb/servicioRestJustificanteGasto';
const JPEG = Buffer.from([0xff, 0xd8, 0xff, 0xe0, 1, 2, 3]);

/** @type {Awaited<ReturnType<typeof iniciarSimulador>>} */
let sim;
/** @type {Record<string, ClienteHttp>} */
const c = {};

beforeAll(async () => {
  sim = await iniciarSimulador({ port: 0, reloj: FECHA_PRUEBAS });
});
afterAll(() => sim.close());
beforeEach(async () => {
  await new ClienteHttp(sim.url).control('/reiniciar', {});
  for (const email of ['ana@demo.test', 'javier.ruiz@demo.test', 'sergio.moreno@demo.test']) {
    c[email.split(/[.@]/)[0]] = new ClienteHttp(sim.url);
    await c[email.split(/[.@]/)[0]].identificarse(email);
  }
});

/** The servlet's form, as the client posts it; `archivo` is [name, bytes]. @param {ClienteHttp} cliente */
async function servlet(cliente, idd, a, archivo) {
  const form = new FormData();
  form.append('idd', String(idd));
  form.append('a', a);
  if (archivo) form.append('archivo', new Blob([archivo[1]]), archivo[0]);
  const cookie = [...cliente.jar].map(([k, v]) => `${k}=${v}`).join('; ');
  const r = await fetch(sim.url + SERVLET, { method: 'POST', body: form, headers: { cookie } });
  const tipo = r.headers.get('content-type') ?? '';
  return {
    status: r.status,
    tipo,
    cuerpo: tipo.startsWith('application/json') ? await r.json() : Buffer.from(await r.arrayBuffer()),
  };
}

const lineas = async (cliente, nota) =>
  (await cliente.pedir('GET', `/QuorviaWeb/restkelo/gastos/notas/${nota}/detalles`)).json;

test('ana attaches a photo to a draft line; it is read back, downloaded by query and deleted', async () => {
  expect((await servlet(c.ana, 1, 'SUBIR', ['ticket comida.jpg', JPEG])).cuerpo).toEqual({
    codigo: 100,
    mensaje: '',
  });
  expect((await lineas(c.ana, 1)).map((/** @type {any} */ d) => d.tieneJustificante)).toEqual([true, false]);
  expect((await servlet(c.javier, 1, 'INFO')).cuerpo).toEqual({
    nombre: 'ticket comida.jpg',
    mime: 'image/jpeg',
  });
  const cookie = [...c.javier.jar].map(([k, v]) => `${k}=${v}`).join('; ');
  const bajada = await fetch(`${sim.url}${SERVLET}?idd=1&a=BAJAR`, { headers: { cookie } });
  expect([bajada.headers.get('content-type'), Buffer.from(await bajada.arrayBuffer()).equals(JPEG)]).toEqual([
    'image/jpeg',
    true,
  ]);
  expect((await servlet(c.ana, 1, 'ELIMINAR')).status).toBe(200);
  expect([(await lineas(c.ana, 1))[0].tieneJustificante, (await servlet(c.ana, 1, 'INFO')).cuerpo]).toEqual([
    false,
    {},
  ]);
});

test.each([
  [
    'a signed PDF is kept, but cannot join the printed summary',
    'ana',
    1,
    ['firmado.pdf', Buffer.from('%PDF-1.7 /ByteRange [0 1 2 3]')],
    200,
    101,
  ],
  ['a text file is refused', 'ana', 1, ['nota.txt', Buffer.from('hola')], 400, 206],
  [
    'a file over 800 KB is refused',
    'ana',
    1,
    ['grande.jpg', Buffer.concat([JPEG, Buffer.alloc(819200)])],
    400,
    206,
  ],
  ['a line of a sent note takes no receipt', 'ana', 3, ['t.jpg', JPEG], 409, 207],
  ['nobody but the employee uploads', 'javier', 1, ['t.jpg', JPEG], 403, 201],
  ['who may not read the note learns nothing of it', 'sergio', 1, ['t.jpg', JPEG], 403, 201],
])('%s', async (_caso, quien, idd, archivo, status, codigo) => {
  const r = await servlet(c[quien], idd, 'SUBIR', archivo);
  expect([r.status, r.cuerpo.codigo]).toEqual([status, codigo]);
});
