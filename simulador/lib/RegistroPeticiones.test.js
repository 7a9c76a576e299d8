import { describe, expect, test } from 'vitest';
import { RegistroPeticiones } from './RegistroPeticiones.js';
import { URLSearchParams } from 'node:url';

const basic = (texto) => `Basic ${Buffer.from(texto, 'latin1').toString('base64')}`;

/** @param {Partial<Parameters<RegistroPeticiones['anotar']>[0]>} peticion */
function anotar(peticion) {
  return new RegistroPeticiones().anotar({
    instante: 0,
    metodo: 'POST',
    ruta: '/x',
    query: new URLSearchParams(),
    cabeceras: {},
    cuerpo: undefined,
    ...peticion,
  });
}

describe('request log masking', () => {
  test.each([
    ['authorization', basic('ana@demo.test:s3cr3t:x'), 'Basic *** (usuario: ana@demo.test)'],
    [
      'authorization',
      basic(':soporte@quorvia.test;ana@demo.test:clave'),
      'Basic *** (usuario: :soporte@quorvia.test;ana@demo.test)',
    ],
    ['authorization', 'Bearer abc.def', 'Bearer ***'],
    ['otp', '123456', '***'],
    ['rmt', 'token', '***'],
    ['yqid', 'id', '***'],
    ['cookie', 'QVSESION=abc; language=es_ES; otra=1', 'QVSESION=***; language=es_ES; otra=***'],
    ['locale', 'es_ES', 'es_ES'],
  ])('header %s is logged as %j', (nombre, valor, esperado) => {
    const entrada = anotar({ cabeceras: { [nombre]: valor } });
    expect(entrada.cabeceras[nombre]).toBe(esperado);
    expect(JSON.stringify(entrada)).not.toContain('s3cr3t');
  });

  test('JSON bodies lose their secret fields at any depth; other fields stay', () => {
    const entrada = anotar({
      cuerpo: {
        yqid: 'a',
        rmt: 'b',
        datos: [{ clave: 'c', claveActual: 'd', nombre: 'Ana' }],
        programa: { client_id: 'id-publico', client_secret: 'e' },
        codigo: 'LOCALE',
      },
    });
    expect(entrada.cuerpo).toEqual({
      yqid: '***',
      rmt: '***',
      datos: [{ clave: '***', claveActual: '***', nombre: 'Ana' }],
      programa: { client_id: 'id-publico', client_secret: '***' },
      codigo: 'LOCALE',
    });
  });

  test('a binary body, such as an uploaded file, is kept as its size', () => {
    expect(anotar({ cuerpo: Buffer.alloc(2 * 1024 * 1024) }).cuerpo).toBe('(2097152 bytes)');
  });

  test('a form code is a secret only on the two-step paths', () => {
    const form = new URLSearchParams({ codigo: '123456', clave: 'demo' });
    expect(
      anotar({ ruta: '/QuorviaWeb/restkelo/core/segundoFactor/confirmacion', cuerpo: form }).cuerpo,
    ).toEqual({
      codigo: '***',
      clave: '***',
    });
    expect(
      anotar({ ruta: '/QuorviaWeb/restkelo/core/consejos', cuerpo: new URLSearchParams({ codigo: 'X' }) })
        .cuerpo,
    ).toEqual({
      codigo: 'X',
    });
  });

  test('WebSocket tickets in the query and sign-on states in the path are masked', () => {
    const entrada = anotar({
      ruta: '/sso/estado-secreto/aceptar',
      query: new URLSearchParams({ ticket: 't', email: 'ana@demo.test' }),
    });
    expect(entrada.ruta).toBe('/sso/***/aceptar');
    expect(entrada.query).toEqual({ ticket: '***', email: 'ana@demo.test' });
  });

  test('reading from an entry number gives the later ones; clearing empties the log', () => {
    const registro = new RegistroPeticiones();
    const base = {
      instante: 0,
      metodo: 'GET',
      query: new URLSearchParams(),
      cabeceras: {},
      cuerpo: undefined,
    };
    registro.anotar({ ...base, ruta: '/a' });
    registro.anotar({ ...base, ruta: '/b' });
    expect(registro.leer(1).peticiones.map((e) => e.ruta)).toEqual(['/b']);
    registro.vaciar();
    expect(registro.leer().peticiones).toEqual([]);
    expect(registro.anotar({ ...base, ruta: '/c' }).n).toBe(3);
  });
});
