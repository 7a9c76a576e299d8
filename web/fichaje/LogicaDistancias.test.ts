import { beforeAll, expect, test } from 'vitest';
import { cargarTextosEs } from '../pruebas/textos';
import { direccionPostal, distanciaTotal, mensajeFalloRuta, zoomDireccion } from './LogicaDistancias';

beforeAll(cargarTextosEs);

test.each([
  [12.345, true, 24.69],
  [12.345, false, 12.35],
  [0.004, true, 0.01],
  [0, true, 0],
])('%s km one way, round trip %s: %s km', (km, idaYVuelta, total) => {
  expect(distanciaTotal(km, idaYVuelta)).toBe(total);
});

test('the postal address joins the parts that are given', () => {
  expect(
    direccionPostal({ direccion: 'Calle de Alcalá, 120', CP: '28009', provincia: ' ', pais: 'España' }),
  ).toBe('Calle de Alcalá, 120, 28009, España');
  expect(direccionPostal({})).toBe('');
});

test.each([
  [new Error('DIRECTIONS_ROUTE: OVER_QUERY_LIMIT: quota'), /^Se ha superado .+\. .+$/],
  [new Error('DIRECTIONS_ROUTE: NOT_FOUND'), /^.+\.\n.+\.\n[^.]+$/],
  ['no reason', /^.+\.\n.+\.\n[^.]+$/],
])('a failed route %s', (error, forma) => {
  expect(mensajeFalloRuta(error)).toMatch(forma);
});

test.each([
  ['Calle Mayor 1, Madrid', 16],
  ['Zaragoza', 12],
])('"%s" is shown at zoom %s', (texto, zoom) => {
  expect(zoomDireccion(texto)).toBe(zoom);
});
