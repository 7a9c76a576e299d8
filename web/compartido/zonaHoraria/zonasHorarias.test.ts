import { describe, expect, test } from 'vitest';
import { idZonaHoraria, textoZonaHoraria, ZONAS_HORARIAS, zonaHorariaDeId } from './zonasHorarias';

describe('time-zone offsets', () => {
  test('24 whole hours from −11 to 12', () => {
    expect([ZONAS_HORARIAS.length, ZONAS_HORARIAS[0], ZONAS_HORARIAS.at(-1)]).toEqual([24, -11, 12]);
  });

  test.each([
    // offset, map id, list text
    [-11, 'tz_m11', 'GMT-11:00'],
    [-3, 'tz_m03', 'GMT-3:00'],
    [-1, 'tz_m01', 'GMT-1:00'],
    [0, 'tz_p00', 'GMT+0:00'],
    [5, 'tz_p05', 'GMT+5:00'],
    [12, 'tz_p12', 'GMT+12:00'],
  ])('%i is %s and %s, and reads back', (zona, id, texto) => {
    expect([idZonaHoraria(zona), textoZonaHoraria(zona), zonaHorariaDeId(id)]).toEqual([id, texto, zona]);
  });

  test.each([
    ['TZ_M03', -3],
    ['tz_P05', 5],
    ['tz_m3', undefined],
    ['tz_x03', undefined],
    ['general', undefined],
    ['tz_p005', undefined],
    ['', undefined],
  ])('the id %j reads as %s', (id, zona) => {
    expect(zonaHorariaDeId(id)).toBe(zona);
  });
});
