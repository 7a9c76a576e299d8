import { beforeAll, describe, expect, test } from 'vitest';
import { cargarTextosEs } from '../pruebas/textos';
import { PruebaPresencia } from './entidades/PruebaPresencia';
import { motivoRechazo, pruebaCambiada, pruebaResultado } from './LogicaPruebaPresencia';

beforeAll(cargarTextosEs);

const prueba = (datos: Partial<PruebaPresencia>) => new PruebaPresencia(datos);
const GPS = { tipoPruebaPresencia: 'GPS' as const, latitud: 40.4237, longitud: -3.6751, radio: 50 };

describe('accepting a presence check', () => {
  test.each([
    ['a static address', { valor: '192.168.1.20' }, undefined],
    ['a static address of three numbers', { valor: '192.168.1' }, 'La dirección no está bien indicada'],
    ['a static address with a part of 256', { valor: '10.0.0.256' }, 'La dirección no está bien indicada'],
    ['a dynamic name', { tipoPruebaPresencia: 'IP_DINAMICA' as const, valor: 'casa.ddns.net' }, undefined],
    [
      'a dynamic single word',
      { tipoPruebaPresencia: 'IP_DINAMICA' as const, valor: 'casa' },
      'La dirección no está bien indicada',
    ],
    ['a GPS circle', GPS, undefined],
    ['a GPS check of radius 0', { ...GPS, radio: 0 }, 'Parámetros GPS incorrectos.\nRevise los datos'],
    [
      'a GPS check at (0, 0)',
      { ...GPS, latitud: 0, longitud: 0 },
      'Parámetros GPS incorrectos.\nRevise los datos',
    ],
    ['another kind', { tipoPruebaPresencia: 'MAC' as const, valor: 'aa:bb' }, 'Datos incompletos'],
  ])('%s', (_caso, datos, texto) => {
    expect(motivoRechazo(prueba(datos))?.texto).toBe(texto);
  });
});

describe('what the editor answers and when it holds changes', () => {
  test('a GPS check keeps only its circle; an address check only its value', () => {
    const mezcla = { valor: '10.0.0.1', latitud: 1, longitud: 2, radio: 3 };
    expect(pruebaResultado(prueba({ ...mezcla, tipoPruebaPresencia: 'GPS' }))).toMatchObject({
      valor: '',
      latitud: 1,
      longitud: 2,
      radio: 3,
    });
    expect(pruebaResultado(prueba({ ...mezcla, tipoPruebaPresencia: 'IP_ESTATICA' }))).toMatchObject({
      valor: '10.0.0.1',
      latitud: 0,
      longitud: 0,
      radio: 0,
    });
  });

  const guardada = prueba({ idPruebaPresencia: 7, ...GPS });
  test.each([
    ['nothing changed', {}, false],
    ['the radius alone', { radio: 80 }, true],
    ['the latitude', { latitud: 40.5 }, true],
    ['the kind', { tipoPruebaPresencia: 'IP_ESTATICA' as const }, true],
    ['the value', { valor: 'x' }, true],
  ])('a stored check with %s', (_caso, cambio, cambiada) => {
    expect(pruebaCambiada(guardada, prueba({ ...guardada, ...cambio }))).toBe(cambiada);
  });

  test.each([
    ['nothing typed', '', false],
    ['blanks only', '  ', false],
    ['a value typed', '10.0.0.1', true],
  ])('a new check with %s', (_caso, valor, cambiada) => {
    expect(pruebaCambiada(undefined, prueba({ valor }))).toBe(cambiada);
  });
});
