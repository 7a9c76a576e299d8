// @vitest-environment happy-dom
import { beforeEach, describe, expect, test } from 'vitest';
import { FetchGrabado, instalarFetch, respuesta } from '../../pruebas/FetchGrabado';
import { ServicioCore } from './ServicioCore';

const URL_CONSEJO = 'https://app.quorvia.example/QuorviaWeb/ext/gen/download?res=BIENVENIDA&i=es';
let fetch: FetchGrabado;

beforeEach(async () => {
  fetch = await instalarFetch(new FetchGrabado());
});

describe('getXmlConsejo', () => {
  test('reads the tip document from the public resources, with the no-cache headers alone', async () => {
    fetch.responder(respuesta(200, '<?xml version="1.0"?><consejo codigo="BIENVENIDA"><paso/></consejo>'));
    const documento = await ServicioCore.getXmlConsejo('BIENVENIDA', 'es');
    expect(documento?.documentElement.getAttribute('codigo')).toBe('BIENVENIDA');
    expect(fetch.peticiones).toEqual([
      { url: URL_CONSEJO, method: 'GET', headers: { pragma: 'no-cache', 'cache-control': 'no-cache' } },
    ]);
  });

  test.each([
    ['another root element', respuesta(200, '<ayuda><paso/></ayuda>')],
    ['a text that is not XML', respuesta(200, 'no es XML')],
    ['an error answer', respuesta(404, '<consejo/>')],
  ])('answers nothing for %s', async (_caso, contestacion) => {
    fetch.responder(contestacion);
    expect(await ServicioCore.getXmlConsejo('BIENVENIDA', 'es')).toBeUndefined();
  });
});
