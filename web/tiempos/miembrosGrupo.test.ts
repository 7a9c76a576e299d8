import { describe, expect, test } from 'vitest';
import { miembrosValidos, reproducirMiembros } from './miembrosGrupo';

describe("a group's members", () => {
  test('are kept once each, without ids of 0 or below nor those that no longer exist', () => {
    const existentes = new Set([1, 2, 3]);
    expect(miembrosValidos([3, 1, 3, 0, -2, 7, 2, 1], (id) => existentes.has(id))).toEqual([3, 1, 2]);
  });

  test.each([
    ['nothing edited: the stored list', [1, 2], [1, 2], [1, 2, 5], [1, 2, 5]],
    ['an addition stays on the new list', [1, 2, 4], [1, 2], [2, 3], [2, 3, 4]],
    ['a removal stays removed', [2], [1, 2], [1, 2, 3], [2, 3]],
    ['an addition the store made too appears once', [1, 3], [1], [1, 3], [1, 3]],
    ['a member removed by both is gone', [2], [1, 2], [2], [2]],
    ['a member the store removed is not brought back unless the user added it', [1], [1, 2], [1], [1]],
  ])('%s', (_caso, formulario, anterior, nueva, esperado) => {
    expect(reproducirMiembros(formulario, anterior, nueva)).toEqual(esperado);
  });
});
