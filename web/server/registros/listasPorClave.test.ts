import { describe, expect, test } from 'vitest';
import { actualizarPorClave, agregarPorClave, eliminarPorClave } from './listasPorClave';

interface Grupo {
  idGrupo: number;
  nombre: string;
  miembros?: number[];
}

const LISTA: readonly Grupo[] = Object.freeze([
  { idGrupo: 1, nombre: 'Uno' },
  { idGrupo: 2, nombre: 'Dos' },
]);

describe('keyed lists', () => {
  test('add appends only a new key, keeping the same list otherwise', () => {
    expect(agregarPorClave(LISTA, { idGrupo: 3, nombre: 'Tres' }, 'idGrupo').map((g) => g.idGrupo)).toEqual([
      1, 2, 3,
    ]);
    expect(agregarPorClave(LISTA, { idGrupo: 2, nombre: 'Otro' }, 'idGrupo')).toBe(LISTA);
  });

  test('update merges into the element of that key and leaves the others and the original alone', () => {
    const nueva = actualizarPorClave(LISTA, { idGrupo: 2, miembros: [5] }, 'idGrupo');
    expect(nueva).toEqual([
      { idGrupo: 1, nombre: 'Uno' },
      { idGrupo: 2, nombre: 'Dos', miembros: [5] },
    ]);
    expect(nueva[0]).toBe(LISTA[0]);
    expect(LISTA[1]).toEqual({ idGrupo: 2, nombre: 'Dos' });
  });

  test('update of an absent key keeps the list, or appends when asked', () => {
    expect(actualizarPorClave(LISTA, { idGrupo: 9, nombre: 'Nueve' }, 'idGrupo')).toBe(LISTA);
    expect(actualizarPorClave(LISTA, { idGrupo: 9, nombre: 'Nueve' }, 'idGrupo', true)).toHaveLength(3);
  });

  test('remove keeps the elements of other keys', () => {
    expect(eliminarPorClave(LISTA, 1, 'idGrupo')).toEqual([{ idGrupo: 2, nombre: 'Dos' }]);
    expect(eliminarPorClave(LISTA, 7, 'idGrupo')).toBe(LISTA);
  });
});
