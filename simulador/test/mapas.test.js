// The maps stand-in: the geocoding service finds the known places (streets before their cities, accents
// and case aside) and is open to pages of any origin; the script is served, or fails as the control says.

import { afterAll, beforeAll, expect, test } from 'vitest';
import { iniciarSimulador } from '../servidor.js';

/** @type {Awaited<ReturnType<typeof iniciarSimulador>>} */
let sim;
beforeAll(async () => {
  sim = await iniciarSimulador({ port: 0 });
});
afterAll(() => sim.close());

const geocodificar = (/** @type {string} */ direccion) =>
  fetch(`${sim.url}/maps/api/geocode/json?address=${encodeURIComponent(direccion)}&key=`);

test.each([
  ['Calle de Alcalá, 120, 3.º, 28009, Madrid, España', { lat: 40.4237, lng: -3.6751 }],
  ['CARRER DE MALLORCA,   250 Barcelona', { lat: 41.3937, lng: 2.1601 }],
  ['Zaragoza', { lat: 41.6488, lng: -0.8891 }],
])('%s is found at its place', async (direccion, lugar) => {
  const r = await geocodificar(direccion);
  expect(r.headers.get('access-control-allow-origin')).toBe('*');
  expect(await r.json()).toEqual({ status: 'OK', results: [{ geometry: { location: lugar } }] });
});

test.each(['Rue de Rivoli, Paris', '', '   '])('"%s" finds nothing', async (direccion) => {
  expect(await (await geocodificar(direccion)).json()).toEqual({ status: 'ZERO_RESULTS', results: [] });
});

test('the script is served until the control makes it fail or define nothing', async () => {
  const script = () => fetch(`${sim.url}/maps/api/js?key=&loading=async&libraries=marker`);
  const modo = (/** @type {string} */ m) =>
    fetch(`${sim.url}/__sim/mapas`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ modo: m }),
    });
  const normal = await script();
  expect(normal.headers.get('content-type')).toMatch(/^text\/javascript/);
  expect(await normal.text()).toContain('window.google');

  expect((await modo('error')).status).toBe(200);
  expect((await script()).status).toBe(503);
  await modo('vacio');
  const vacio = await script();
  expect([vacio.status, (await vacio.text()).includes('window.google')]).toEqual([200, false]);
  expect((await modo('otro')).status).toBe(400);
  await modo('normal');
  expect((await script()).status).toBe(200);
});
