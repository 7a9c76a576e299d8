import { beforeAll, describe, expect, test } from 'vitest';
import { cargarTextosEs } from '../../pruebas/textos';
import { RemoteCommons } from './RemoteCommons';
import { ResultadoRest } from './ResultadoRest';

beforeAll(cargarTextosEs);

describe('ResultadoRest', () => {
  test.each([
    ['a server record', { codigo: 206, mensaje: 'Datos no válidos' }, 206, 'Datos no válidos'],
    ['a server record as text', '{"codigo":213,"mensaje":"Bloqueada"}', 213, 'Bloqueada'],
    ['a numeric text code', { codigo: '207', mensaje: 'No' }, 207, 'No'],
    ['a record with code 0', { codigo: 0, mensaje: 'x' }, 200, '{"codigo":0,"mensaje":"x"}'],
    ['JSON without a code keeps the text as it came', '{"a": 1}', 200, '{"a": 1}'],
    ['a plain text', 'fallo', 200, 'fallo'],
    ['an error', new Error('se rompió'), 200, 'se rompió'],
    ['nothing', undefined, 100, ''],
  ])('from %s', (_caso, valor, codigo, mensaje) => {
    const resultado = new ResultadoRest(valor);
    expect([resultado.codigo, resultado.mensaje, resultado.status]).toEqual([codigo, mensaje, undefined]);
  });

  test.each([
    [206, 'x', 400, 206],
    [undefined, 'x', 300, 200],
    [0, 'x', 404, 200],
    ['abc', 'x', 299, 100],
    [undefined, 'x', undefined, 100],
  ])('set(%j, …, %j) gives code %j', (codigo, mensaje, status, esperado) => {
    expect(new ResultadoRest().set(codigo, mensaje, status).codigo).toBe(esperado);
  });

  test('toString names the status only for client records', () => {
    expect(String(new ResultadoRest().set(200, RemoteCommons.getHttpStatusText(404), 404))).toBe(
      '200: [Status 404] 404 NOT_FOUND',
    );
    expect(String(new ResultadoRest({ codigo: 206, mensaje: 'Fecha no válida' }))).toBe(
      '206: Fecha no válida',
    );
    expect(String(new ResultadoRest().set(200, 'sin red', 0))).toBe('200: [Status 0] sin red');
  });

  test.each([
    [100, true],
    [199, true],
    [200, false],
    [99, false],
  ])('ok for code %i is %s', (codigo, ok) => {
    expect(new ResultadoRest().set(codigo).ok()).toBe(ok);
  });
});
