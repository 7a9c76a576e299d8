import { beforeAll, describe, expect, test } from 'vitest';
import { cargarTextosEs } from '../../pruebas/textos';
import { RemoteCommons } from './RemoteCommons';

beforeAll(cargarTextosEs);

describe('RemoteCommons.getHttpStatusText', () => {
  test.each([
    [200, 'OK'],
    [504, 'GATEWAY TIMEOUT: El servidor no responde.'],
    [503, 'SERVICE UNAVAILABLE: El servidor no responde.'],
    [502, 'BAD GATEWAY: El servidor no responde.'],
    [501, 'NOT IMPLEMENTED: Funcionalidad no implementada.'],
    [500, 'INTERNAL SERVER ERROR: Error interno del servidor.'],
    [404, '404 NOT_FOUND'],
    [418, '418 '],
  ])('%i gives %j', (status, texto) => {
    expect(RemoteCommons.getHttpStatusText(status)).toBe(texto);
  });

  test.each([
    [299, false],
    [300, true],
    [399, true],
    [400, false],
  ])('esRedireccion(%i) is %s', (status, esperado) => {
    expect(RemoteCommons.esRedireccion(status)).toBe(esperado);
  });
});
