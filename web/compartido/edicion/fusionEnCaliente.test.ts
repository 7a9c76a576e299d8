import { describe, expect, test } from 'vitest';
import { fusionEnCaliente } from './fusionEnCaliente';

const anterior = { id: 1, nombre: 'Oficina', tolerancia: 30, pasos: [{ idPersonal: 2 }] };

describe('hot refresh of a form', () => {
  test.each([
    [
      'another user changed a field the user did not touch: the new value, and the local edit stays',
      { ...anterior, nombre: 'Oficina central' },
      { ...anterior, tolerancia: 45 },
      { ...anterior, nombre: 'Oficina central', tolerancia: 45 },
    ],
    [
      "both changed the same field: the user's value wins",
      { ...anterior, tolerancia: 10 },
      { ...anterior, tolerancia: 45 },
      { ...anterior, tolerancia: 10 },
    ],
    [
      'nested values are compared whole',
      { ...anterior, pasos: [{ idPersonal: 5 }] },
      { ...anterior, nombre: 'Sede' },
      { ...anterior, nombre: 'Sede', pasos: [{ idPersonal: 5 }] },
    ],
    [
      'no pending edit: the new version as it is',
      anterior,
      { ...anterior, nombre: 'Sede' },
      { ...anterior, nombre: 'Sede' },
    ],
  ])('%s', (_caso, formulario, nueva, esperada) => {
    expect(fusionEnCaliente(formulario, anterior, nueva)).toEqual(esperada);
  });

  test('the merged record shares nothing with the form', () => {
    const formulario = { ...anterior, pasos: [{ idPersonal: 5 }] };
    const fusion = fusionEnCaliente(formulario, anterior, anterior);
    fusion.pasos[0].idPersonal = 9;
    expect(formulario.pasos[0].idPersonal).toBe(5);
  });
});
