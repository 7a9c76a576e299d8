import { original, type Draft, type PayloadAction } from '@reduxjs/toolkit';
import { actualizarPorClave, agregarPorClave, eliminarPorClave } from '../registros/listasPorClave';

type Reductor<S, P> = (estado: Draft<S>, accion: PayloadAction<P>) => void;

type Elemento<L> = L extends readonly (infer T)[] ? T : never;

/** What an action type of a keyed list does, and to which list. */
export interface DefinicionListaPorClave {
  slice: string;
  campo: string;
  clave: string;
  operacion: 'add' | 'update' | 'remove' | 'set';
}

/** Every keyed-list action of the store's slices, by action type. */
export const LISTAS_POR_CLAVE = new Map<string, DefinicionListaPorClave>();

/** An id that arrives as a text of digits (a removal pushed by the server) stands for the numeric id. */
export function normalizarId(id: unknown): unknown {
  return typeof id === 'string' && /^\d+$/.test(id) ? Number(id) : id;
}

/**
 * The actions of a keyed list, named after the record: add, update and remove, and set for the plural when
 * one is given.
 */
export type ReductoresPorClave<S, C extends keyof S, N extends string, PL extends string = never> = {
  [K in `add${N}`]: Reductor<S, Elemento<S[C]>>;
} & { [K in `update${N}`]: Reductor<S, Partial<Elemento<S[C]>>> } & {
  [K in `remove${N}`]: Reductor<S, Elemento<S[C]>[keyof Elemento<S[C]>]>;
} & { [K in `set${PL}`]: Reductor<S, Elemento<S[C]>[]> };

/**
 * A list of the store kept by the keyed-list rule: add appends unless the id is there, update merges into
 * the element with the id (nothing when absent), remove keeps the other ids, set replaces the list.
 *
 * The rule works on the list as it was (not on Immer's draft of it) and stores the result frozen, so that a
 * change to one record of a list of thousands makes neither a draft per element nor a walk of the list to
 * freeze it; a list that does not change keeps its identity, so observers see no change. Each action type
 * is recorded in `LISTAS_POR_CLAVE`, so that a batch of them can be applied at once.
 */
export function reductoresPorClave<
  S extends object,
  C extends keyof S,
  N extends string,
  PL extends string = never,
>(
  slice: string,
  campo: C & string,
  clave: keyof Elemento<S[C]> & string,
  singular: N,
  plural?: PL,
): ReductoresPorClave<S, C, N, PL> {
  type T = Elemento<S[C]> & object;
  const leer = (estado: Draft<S>) => (original(estado) as S)[campo] as unknown as readonly T[];
  const escribir = (estado: Draft<S>, lista: readonly T[]) => {
    if (lista === leer(estado)) return;
    (estado as Record<C, unknown>)[campo] = Object.freeze(lista);
  };
  const reductores: Record<string, Reductor<S, never>> = {
    [`add${singular}`]: (estado: Draft<S>, { payload }: PayloadAction<T>) => {
      if (payload) escribir(estado, agregarPorClave(leer(estado), payload, clave));
    },
    [`update${singular}`]: (estado: Draft<S>, { payload }: PayloadAction<Partial<T>>) => {
      if (payload) escribir(estado, actualizarPorClave(leer(estado), payload, clave));
    },
    [`remove${singular}`]: (estado: Draft<S>, { payload }: PayloadAction<T[keyof T]>) => {
      escribir(estado, eliminarPorClave(leer(estado), normalizarId(payload) as T[keyof T], clave));
    },
  };
  if (plural !== undefined) {
    reductores[`set${plural}`] = (estado: Draft<S>, { payload }: PayloadAction<T[]>) => {
      escribir(estado, Array.isArray(payload) ? [...payload] : []);
    };
  }
  for (const nombre of Object.keys(reductores)) {
    const operacion = /^(add|update|remove|set)/.exec(nombre)?.[1] as DefinicionListaPorClave['operacion'];
    LISTAS_POR_CLAVE.set(`${slice}/${nombre}`, { slice, campo, clave, operacion });
  }
  return reductores as unknown as ReductoresPorClave<S, C, N, PL>;
}
