// Single sign-on through the local provider pages, ending in the program's callback link.

import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { iniciarSimulador } from '../servidor.js';
import { ClienteHttp, FECHA_PRUEBAS, PROGRAMA } from './ClienteHttp.js';

/** @type {Awaited<ReturnType<typeof iniciarSimulador>>} */
let sim;

beforeAll(async () => {
  sim = await iniciarSimulador({ port: 0, reloj: FECHA_PRUEBAS });
});
afterAll(() => sim.close());

/**
 * Starts a sign-on as the login does.
 * @param {{proveedor?: string, tipo?: string, email?: string, recordar?: boolean, alta?: string, search?: string}} [o]
 */
function iniciar(o = {}) {
  return new ClienteHttp(sim.url).pedir(
    'POST',
    `/auth/rest/auth/identificarseSSO/${o.tipo ?? 'OAUTH2'}/${o.proveedor ?? 'GOOGLE'}`,
    {
      cabeceras: {
        Accept: 'application/json',
        email: o.email ?? '',
        RM: String(o.recordar ?? true),
        Locale: 'es_ES',
        programaCliente: PROGRAMA,
        alta: o.alta ?? 'false',
      },
      json: { search: o.search ?? '' },
    },
  );
}

/** The callback link of the provider's last page. @param {string} html */
function enlace(html) {
  const href = /id="retorno"[^>]*href="([^"]+)"/.exec(html)?.[1] ?? '';
  return new URL(href.replaceAll('&amp;', '&'));
}

/** Follows the provider pages choosing a user; answers the callback link. */
async function completar(/** @type {string} */ urlProveedor, /** @type {string} */ email) {
  const pagina = await fetch(urlProveedor);
  expect(pagina.status).toBe(200);
  const final = await fetch(`${urlProveedor}/aceptar?email=${encodeURIComponent(email)}`);
  return { html: await pagina.text(), status: final.status, enlace: enlace(await final.text()) };
}

describe('single sign-on', () => {
  test('the provider page leads to a callback link whose token restores a session once', async () => {
    const inicio = await iniciar({ email: 'ana@demo.test', search: '?ventana=main' });
    expect(inicio.tipo).toBe('text/plain; charset=UTF-8');
    expect(inicio.texto).toMatch(new RegExp(`^${sim.url}/sso/[\\w-]+$`));
    const { html, enlace: callback } = await completar(inicio.texto, 'ana@demo.test');
    expect(html).toContain('<option value="ana@demo.test" selected>');
    expect(`${callback.protocol}//${callback.host}${callback.pathname}`).toBe('quorvia://auth/callback');
    const p = Object.fromEntries(callback.searchParams);
    expect(p).toEqual({
      uri: sim.url,
      yqid: expect.any(String),
      rmt: expect.any(String),
      search: '?ventana=main',
    });

    const cliente = new ClienteHttp(sim.url);
    const restaurada = await cliente.restaurar(p.yqid, p.rmt, 'es-ES');
    expect(restaurada.json).toEqual({ uri: sim.url, yqid: p.yqid, rmt: expect.any(String) });
    expect((await cliente.core('/usuario')).json.email).toBe('ana@demo.test');
    expect((await new ClienteHttp(sim.url).restaurar(p.yqid, p.rmt)).json.codigo).toBe(202);
  });

  test('without remember-me the restore opens the session but grants no token', async () => {
    const inicio = await iniciar({ recordar: false });
    const { enlace: callback } = await completar(inicio.texto, 'admin@demo.test');
    const r = await new ClienteHttp(sim.url).restaurar(
      callback.searchParams.get('yqid') ?? '',
      callback.searchParams.get('rmt') ?? '',
    );
    expect(r.status).toBe(200);
    expect(r.json).not.toHaveProperty('rmt');
  });

  test('the callback token lives five minutes, even with remember-me', async () => {
    const { enlace: callback } = await completar((await iniciar({ recordar: true })).texto, 'ana@demo.test');
    await fetch(`${sim.url}/__sim/reloj`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify({ avanzarMs: 5 * 60_000 + 1 }),
    });
    const r = await new ClienteHttp(sim.url).restaurar(
      callback.searchParams.get('yqid') ?? '',
      callback.searchParams.get('rmt') ?? '',
    );
    expect(r.json.codigo).toBe(202);
  });

  test('a provider state serves once; a cancelled sign-on calls back with the error', async () => {
    const usado = (await iniciar()).texto;
    expect((await completar(usado, 'ana@demo.test')).status).toBe(200);
    expect((await fetch(`${usado}/aceptar?email=ana@demo.test`)).status).toBe(400);
    expect((await fetch(usado)).status).toBe(400);

    const cancelado = (await iniciar()).texto;
    const final = await fetch(`${cancelado}/cancelar`);
    expect(Object.fromEntries(enlace(await final.text()).searchParams)).toEqual({
      error: 'access_denied',
      error_description: expect.any(String),
    });
  });

  test('an account outside the company keeps the provider page open with a notice', async () => {
    const inicio = (await iniciar()).texto;
    const r = await fetch(`${inicio}/aceptar?email=${encodeURIComponent('<b>x@otra.test</b>')}`);
    const texto = await r.text();
    expect(texto).toContain('id="aviso"');
    expect(texto).not.toContain('<b>x@otra.test</b>');
    expect((await completar(inicio, 'ana@demo.test')).status).toBe(200);
  });

  test.each([
    [{ tipo: 'SAML2' }, 207],
    [{ proveedor: 'YAHOO' }, 206],
    [{ alta: 'true' }, 207],
  ])('a sign-on with %j answers %i', async (opciones, codigo) => {
    expect((await iniciar(opciones)).json.codigo).toBe(codigo);
  });
});
