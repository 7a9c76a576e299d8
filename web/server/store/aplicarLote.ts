import type { Reducer, UnknownAction } from '@reduxjs/toolkit';
import { LISTAS_POR_CLAVE, normalizarId, type DefinicionListaPorClave } from './reductoresPorClave';

/** The action that applies a list of actions in one dispatch. */
export const TIPO_LOTE = 'store/aplicarLote';

export function aplicarLote(acciones: readonly UnknownAction[]): UnknownAction {
  return { type: TIPO_LOTE, payload: acciones };
}

const HUECO = Symbol('eliminado');

type Registro = Record<string, unknown>;

/**
 * A keyed list while a batch changes it: an index of the ids gives each record's place, so a change costs
 * the same however long the list is. Removed records leave a hole until the batch ends.
 */
class ListaEnLote {
  private copia: (Registro | typeof HUECO)[] | undefined;
  private huecos = 0;

  private constructor(
    private readonly original: readonly Registro[],
    private readonly indice: Map<unknown, number>,
    private readonly clave: string,
  ) {}

  /** Nothing when two records share an id: the rule's list operations then apply one by one. */
  static de(original: unknown, clave: string): ListaEnLote | undefined {
    if (!Array.isArray(original)) return undefined;
    const indice = new Map<unknown, number>();
    for (let i = 0; i < original.length; i++) {
      const id = original[i][clave];
      if (indice.has(id)) return undefined;
      indice.set(id, i);
    }
    return new ListaEnLote(original, indice, clave);
  }

  private escribible() {
    this.copia ??= [...this.original];
    return this.copia;
  }

  /** Applies the operation; false for a payload that is not a record, which the reducer then takes. */
  aplicar(operacion: DefinicionListaPorClave['operacion'], payload: unknown): boolean {
    if (operacion === 'remove') {
      const id = normalizarId(payload);
      const posicion = this.indice.get(id);
      if (posicion === undefined) return true;
      this.escribible()[posicion] = HUECO;
      this.indice.delete(id);
      this.huecos++;
      return true;
    }
    if (!payload || typeof payload !== 'object') return false;
    const registro = payload as Registro;
    const id = registro[this.clave];
    const posicion = this.indice.get(id);
    if (operacion === 'add' && posicion === undefined) {
      const lista = this.escribible();
      this.indice.set(id, lista.length);
      lista.push(registro);
    } else if (operacion === 'update' && posicion !== undefined) {
      const lista = this.escribible();
      lista[posicion] = { ...(lista[posicion] as Registro), ...registro };
    }
    return true;
  }

  /** The list after the batch; the same list when nothing changed. */
  resultado(): readonly Registro[] {
    if (!this.copia) return this.original;
    const lista = this.huecos ? this.copia.filter((r) => r !== HUECO) : this.copia;
    return Object.freeze(lista as Registro[]);
  }
}

/**
 * Applies the actions in order, as if each one were dispatched, but in one state change: the keyed-list
 * actions work on indexed copies of their lists, and any other action goes through the reducer after the
 * lists changed so far are written back. A thousand changes to a list of ten thousand records thus cost a
 * few passes over the list instead of one each.
 */
export function reducirLote<S extends Record<string, unknown>>(
  estado: S,
  acciones: readonly UnknownAction[],
  reductor: Reducer<S, UnknownAction>,
): S {
  let actual = estado;
  const enCurso = new Map<string, { definicion: DefinicionListaPorClave; lista: ListaEnLote }>();
  const escribir = () => {
    for (const { definicion, lista } of enCurso.values()) {
      const slice = actual[definicion.slice] as Registro;
      const nueva = lista.resultado();
      if (nueva === slice[definicion.campo]) continue;
      actual = { ...actual, [definicion.slice]: Object.freeze({ ...slice, [definicion.campo]: nueva }) };
    }
    enCurso.clear();
  };
  for (const accion of acciones) {
    // A whole new list goes through the reducer, after the changes made so far are written back.
    const registrada = LISTAS_POR_CLAVE.get(accion.type);
    const definicion = registrada?.operacion === 'set' ? undefined : registrada;
    const nombre = definicion && `${definicion.slice}/${definicion.campo}`;
    let trabajo = nombre ? enCurso.get(nombre) : undefined;
    if (definicion && nombre && !trabajo) {
      const slice = actual[definicion.slice] as Registro;
      const lista = ListaEnLote.de(slice[definicion.campo], definicion.clave);
      if (lista) enCurso.set(nombre, (trabajo = { definicion, lista }));
    }
    if (!trabajo || !definicion || !trabajo.lista.aplicar(definicion.operacion, accion.payload)) {
      escribir();
      actual = reductor(actual, accion);
    }
  }
  escribir();
  return actual;
}
