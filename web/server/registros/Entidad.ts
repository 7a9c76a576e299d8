import { KeloObject } from '../../kelo/util/KeloObject';

/** A record class that can be built empty and then filled from the server's data. */
export type ClaseEntidad<T extends Entidad> = new () => T;

/** Base of every server record: built from the server's JSON by copying its fields. */
export class Entidad {
  getId(): number {
    return 0;
  }

  setId(_id: number): void {}

  toString(): string {
    return '';
  }

  /** Every field that is not a function: the JSON body sent to the server. */
  obj(): Record<string, unknown> {
    return Object.fromEntries(Object.entries(this).filter(([, valor]) => typeof valor !== 'function'));
  }

  equals(otro: Entidad | null | undefined): boolean {
    return !!otro && KeloObject.deepEqual(this.obj(), otro.obj());
  }

  /** Takes a deep copy of the data's fields, so the record shares nothing with the store or the answer. */
  update(datos: object): this {
    // Only values that are objects need copying; a clone of the whole object costs far more for the
    // plain records of numbers and texts that lists of thousands are made of.
    for (const [campo, valor] of Object.entries(datos))
      (this as Record<string, unknown>)[campo] =
        valor !== null && typeof valor === 'object' ? KeloObject.deepClone(valor) : valor;
    return this;
  }

  static hydrate<T extends Entidad>(datos: object | null | undefined, Clase: ClaseEntidad<T>): T | null {
    return datos ? new Clase().update(datos) : null;
  }

  static hydrateList<T extends Entidad>(
    lista: readonly object[] | null | undefined,
    Clase: ClaseEntidad<T>,
  ): T[] {
    return lista ? lista.map((datos) => new Clase().update(datos)) : [];
  }
}
