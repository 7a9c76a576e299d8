import { describe, expect, test } from 'vitest';
import { camposCambiados } from './camposCambiados';

describe('camposCambiados', () => {
  test('adds to the base only the fields whose value changed, comparing deeply', () => {
    const anterior = {
      id: 4,
      nombre: 'A',
      horario: { desde: 480 },
      dias: [1, 2],
      nota: null as string | null,
    };
    const nuevo = {
      id: 4,
      nombre: 'B',
      horario: { desde: 480 },
      dias: [1, 2, 3],
      nota: undefined as string | null | undefined,
    };
    expect(camposCambiados(nuevo, anterior, { id: 4 })).toEqual({ id: 4, nombre: 'B', dias: [1, 2, 3] });
  });

  test('without a previous record every field with a value is a change', () => {
    expect(camposCambiados({ a: 1, b: '' }, undefined)).toEqual({ a: 1, b: '' });
  });
});
