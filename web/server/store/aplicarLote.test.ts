import type { UnknownAction } from '@reduxjs/toolkit';
import { describe, expect, test, vi } from 'vitest';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { aplicarLote } from './aplicarLote';
import { crearStore } from './store';

/** The same actions, dispatched one by one and as one batch, from the same state. */
function ambos(inicio: UnknownAction[], acciones: UnknownAction[]) {
  const unoAUno = crearStore();
  const lote = crearStore();
  for (const accion of inicio) {
    unoAUno.dispatch(accion);
    lote.dispatch(accion);
  }
  const antes = lote.getState();
  for (const accion of acciones) unoAUno.dispatch(accion);
  lote.dispatch(aplicarLote(acciones));
  return { esperado: unoAUno.getState(), obtenido: lote.getState(), antes };
}

const centros = (...ids: number[]) => ({
  type: 'tiempos/setCentrosCoste',
  payload: ids.map((id) => ({ idCentroCoste: id, nombre: `c${id}` })),
});

/** A fixed pseudo-random run of keyed-list actions over two lists, with some that change nothing. */
function recorrido(semilla: number, n: number): UnknownAction[] {
  let x = semilla;
  const azar = (m: number) => {
    x = (x * 1103515245 + 12345) % 2147483648;
    return x % m;
  };
  const acciones: UnknownAction[] = [];
  for (let i = 0; i < n; i++) {
    const id = 1 + azar(12);
    const lista =
      azar(3) === 0 ? ['core', 'Personal', 'idPersonal'] : ['tiempos', 'CentroCoste', 'idCentroCoste'];
    const [slice, nombre, clave] = lista;
    const operacion = ['add', 'update', 'remove'][azar(3)];
    const payload =
      operacion === 'remove'
        ? azar(2)
          ? id
          : String(id)
        : { [clave]: id, nombre: `v${i}`, [`campo${azar(3)}`]: i };
    acciones.push({ type: `${slice}/${operacion}${nombre}`, payload });
  }
  return acciones;
}

describe('a batch of actions', () => {
  test.each([1, 2, 3, 4, 5, 6, 7, 8])('ends where the same actions one by one end (run %i)', (semilla) => {
    const { esperado, obtenido } = ambos(
      [centros(1, 2, 3, 4, 5), { type: 'core/setPersonal', payload: [{ idPersonal: 1 }, { idPersonal: 2 }] }],
      recorrido(semilla, 60),
    );
    expect(obtenido).toEqual(esperado);
  });

  test.each([
    [
      'other actions between list changes',
      [
        { type: 'tiempos/addCentroCoste', payload: { idCentroCoste: 9 } },
        centros(7),
        { type: 'tiempos/updateCentroCoste', payload: { idCentroCoste: 7, nombre: 'siete' } },
        { type: 'core/refreshLogo' },
        { type: 'tiempos/removeCentroCoste', payload: '7' },
        { type: 'desconocido/nada', payload: 1 },
      ],
    ],
    [
      'a list with a repeated id',
      [
        centros(1, 1, 2),
        { type: 'tiempos/updateCentroCoste', payload: { idCentroCoste: 1, nombre: 'uno' } },
        { type: 'tiempos/removeCentroCoste', payload: 1 },
      ],
    ],
    [
      'payloads that are not records',
      [
        { type: 'tiempos/addCentroCoste', payload: null },
        { type: 'tiempos/updateCentroCoste', payload: 3 },
        { type: 'tiempos/addCentroCoste', payload: { nombre: 'sin id' } },
        { type: 'tiempos/addCentroCoste', payload: { nombre: 'sin id otra vez' } },
      ],
    ],
  ] as [string, UnknownAction[]][])('ends where one by one ends: %s', (_, acciones) => {
    const { esperado, obtenido } = ambos([centros(1, 2)], acciones);
    expect(obtenido).toEqual(esperado);
  });

  test('changes that change nothing keep every list and slice as it was', () => {
    const { obtenido, antes } = ambos(
      [centros(1, 2)],
      [
        { type: 'tiempos/addCentroCoste', payload: { idCentroCoste: 1, nombre: 'otro' } },
        { type: 'tiempos/updateCentroCoste', payload: { idCentroCoste: 8 } },
        { type: 'tiempos/removeCentroCoste', payload: 8 },
      ],
    );
    expect(obtenido.tiempos).toBe(antes.tiempos);
  });

  test('a failing action fails the whole batch, which changes nothing', () => {
    vi.spyOn(KeloLogger.prototype, 'error').mockImplementationOnce(() => {});
    const store = crearStore();
    store.dispatch(centros(1));
    const antes = store.getState();
    expect(() =>
      store.dispatch(
        aplicarLote([
          { type: 'tiempos/removeCentroCoste', payload: 1 },
          { type: 'core/setFiestas', payload: null },
        ]),
      ),
    ).toThrow(TypeError);
    expect(store.getState()).toBe(antes);
  });

  test('observers see one change for the whole batch', () => {
    const store = crearStore();
    let cambios = 0;
    store.subscribe(() => cambios++);
    store.dispatch(aplicarLote(recorrido(9, 100)));
    expect(cambios).toBe(1);
  });
});
