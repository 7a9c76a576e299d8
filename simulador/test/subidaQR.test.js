// Upload from a phone: a token per upload, the page the phone opens, one file per token, and the
// state and download only for the user who asked for the token, once.

import { afterAll, beforeAll, expect, test } from 'vitest';
import { iniciarSimulador } from '../servidor.js';
import { ClienteHttp, FECHA_PRUEBAS } from './ClienteHttp.js';

const QR = '/QuorviaWeb/restkelo/core/qr';

/** @type {Awaited<ReturnType<typeof iniciarSimulador>>} */
let sim;
/** @type {ClienteHttp} */
let ana;
/** @type {ClienteHttp} */
let javier;

beforeAll(async () => {
  sim = await iniciarSimulador({ port: 0, reloj: FECHA_PRUEBAS });
  ana = new ClienteHttp(sim.url);
  javier = new ClienteHttp(sim.url);
  expect((await ana.identificarse('ana@demo.test')).status).toBe(200);
  expect((await javier.identificarse('javier.ruiz@demo.test')).status).toBe(200);
});
afterAll(() => sim.close());

/** The phone, which has no session: the bytes as they are, with the file's type and name beside them. */
const enviar = (/** @type {string} */ token, /** @type {string} */ cuerpo) =>
  fetch(`${sim.url}${QR}/upload/${token}`, {
    method: 'POST',
    headers: {
      'Content-Type': 'application/octet-stream',
      'Tipo-Archivo': 'application/pdf',
      'Nombre-Archivo': 'a.pdf',
    },
    body: cuerpo,
  });

test('a token takes one file for its own user, who downloads it once', async () => {
  const token = (await ana.pedir('POST', `${QR}/preparar-subida`, { texto: '' })).texto;
  expect(token).toMatch(/^[\w-]{20,}$/);
  const pagina = await fetch(`${sim.url}${QR}/upload/${token}/en/GB`);
  expect([pagina.status, await pagina.text()]).toEqual([200, expect.stringContaining('Upload a file')]);
  expect((await ana.pedir('GET', `${QR}/estado/${token}`)).texto).toBe('false');

  expect((await enviar(token, '%PDF-1')).status).toBe(200);
  expect((await enviar(token, 'otro')).status).toBe(404);
  expect((await ana.pedir('GET', `${QR}/estado/${token}`)).texto).toBe('true');
  expect((await javier.pedir('GET', `${QR}/estado/${token}`)).status).toBe(404);
  expect((await javier.pedir('GET', `${QR}/download/${token}`)).status).toBe(404);

  const descarga = await ana.pedir('GET', `${QR}/download/${token}`);
  expect([descarga.status, descarga.tipo, descarga.texto]).toEqual([200, 'application/pdf', '%PDF-1']);
  expect((await ana.pedir('GET', `${QR}/download/${token}`)).status).toBe(404);
  const gastada = await fetch(`${sim.url}${QR}/upload/${token}/es/ES`);
  expect([gastada.status, await gastada.text()]).toEqual([404, expect.stringContaining('ya no es válido')]);
});

test('without a session no token is given; an unknown token has no page and takes no file', async () => {
  expect((await new ClienteHttp(sim.url).pedir('POST', `${QR}/preparar-subida`)).status).toBe(401);
  expect((await fetch(`${sim.url}${QR}/upload/nada/es/ES`)).status).toBe(404);
  expect((await enviar('nada', 'x')).status).toBe(404);
});
