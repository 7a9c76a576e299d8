import { KeloString } from '../../../kelo/util/KeloString';

/** What the hierarchy reads of a department. */
export interface NodoDepartamento {
  idDepartamento: number;
  padre?: number | null;
  nombre?: string | null;
}

/** A field of a record by its name. */
export const campoDe = (registro: object, campo: string): unknown =>
  (registro as Record<string, unknown>)[campo];

/** Compares two records by a field: texts by the framework's text comparison, other values as numbers. */
export function compararPorCampo(campo: string, ascendente = true) {
  const signo = ascendente ? 1 : -1;
  return (a: object, b: object): number => {
    const x = campoDe(a, campo);
    const y = campoDe(b, campo);
    if (typeof x === 'string' || typeof y === 'string')
      return signo * KeloString.compare(x as string | undefined, y as string | undefined);
    return signo * ((Number(x) || 0) - (Number(y) || 0));
  };
}

const cache = new WeakMap<readonly NodoDepartamento[], JerarquiaDepartamentos>();

/**
 * The department tree of a list of departments. The server's data may hold a cycle of parents (or a
 * department that is its own parent): every walk up the tree stops at a department it has already passed,
 * and every walk down visits each department once, so no operation loops on such data.
 */
export class JerarquiaDepartamentos<D extends NodoDepartamento = NodoDepartamento> {
  private readonly porId = new Map<number, D>();
  private readonly hijos = new Map<number, D[]>();

  constructor(readonly departamentos: readonly D[]) {
    for (const d of departamentos) this.porId.set(d.idDepartamento, d);
    for (const d of departamentos) {
      const padre = this.padreDe(d);
      const hermanos = this.hijos.get(padre);
      if (hermanos) hermanos.push(d);
      else this.hijos.set(padre, [d]);
    }
  }

  /** The hierarchy of a store list, built once per list: the store's lists never change in place. */
  static de<D extends NodoDepartamento>(departamentos: readonly D[]): JerarquiaDepartamentos<D> {
    let jerarquia = cache.get(departamentos);
    if (!jerarquia) {
      jerarquia = new JerarquiaDepartamentos(departamentos);
      cache.set(departamentos, jerarquia);
    }
    return jerarquia as JerarquiaDepartamentos<D>;
  }

  get(id: number): D | undefined {
    return this.porId.get(id);
  }

  /** The parent's id, 0 at the top level. */
  private padreDe(d: D): number {
    const padre = Number(d.padre ?? 0);
    return padre > 0 ? padre : 0;
  }

  /**
   * The department and its ancestors, nearest first, up to a top-level department, one whose parent is not
   * in the list, or one already passed (a cycle).
   */
  cadena(id: number): D[] {
    const cadena: D[] = [];
    const vistos = new Set<number>();
    let actual = this.porId.get(id);
    while (actual && !vistos.has(actual.idDepartamento)) {
      vistos.add(actual.idDepartamento);
      cadena.push(actual);
      const padre = this.padreDe(actual);
      actual = padre > 0 ? this.porId.get(padre) : undefined;
    }
    return cadena;
  }

  /** The parent named by the chain's last department when it is not in the list (an orphan chain). */
  private padreAusente(cadena: readonly D[]): number | undefined {
    const ultimo = cadena[cadena.length - 1];
    const padre = ultimo ? this.padreDe(ultimo) : 0;
    return padre > 0 && !this.porId.has(padre) ? padre : undefined;
  }

  /**
   * The names from the top down to the department, joined; empty for an id that is not found. A parent
   * missing from the list counts as an empty name.
   */
  nombreAbsoluto(id: number, separador: string, campo = 'nombre'): string {
    if (id <= 0) return '';
    const cadena = this.cadena(id);
    if (!cadena.length) return '';
    const nombres = cadena.map((d) => String(campoDe(d, campo) ?? '')).reverse();
    if (this.padreAusente(cadena) !== undefined) nombres.unshift('');
    return nombres.join(separador);
  }

  /** -1 for an id that is not found, 0 at the top level, else one more than the parent's. */
  nivel(id: number): number {
    return this.cadena(id).length - 1;
  }

  /** How many departments from the department up to the top, itself included; 0 when it is not found. */
  niveles(id: number): number {
    return this.cadena(id).length;
  }

  /** Like `nivel`, but 0 for an id that is not found and one more under a missing parent. */
  profundidad(id: number): number {
    const cadena = this.cadena(id);
    if (!cadena.length) return 0;
    return cadena.length - 1 + (this.padreAusente(cadena) !== undefined ? 1 : 0);
  }

  /** The ids of the department (when asked) and of its ancestors, nearest first, up to the top. */
  superiores(id: number, incluir = false): number[] {
    if (id < 0) return [];
    const cadena = this.cadena(id);
    const ids = cadena.length ? cadena.map((d) => d.idDepartamento) : [id];
    const ausente = this.padreAusente(cadena);
    if (ausente !== undefined) ids.push(ausente);
    return incluir ? ids : ids.slice(1);
  }

  /** The second department is 0, the first one itself, or one of its ancestors. */
  enDepartamento(id: number, ancestro: number): boolean {
    return ancestro === 0 || id === ancestro || this.superiores(id).includes(ancestro);
  }

  /** Each top-level department followed at once by its descendants, siblings in the given order. */
  enJerarquia(orden?: (a: D, b: D) => number): D[] {
    const resultado: D[] = [];
    const vistos = new Set<number>();
    const visitar = (d: D) => {
      if (vistos.has(d.idDepartamento)) return;
      vistos.add(d.idDepartamento);
      resultado.push(d);
      for (const hijo of this.ordenados(this.hijos.get(d.idDepartamento), orden)) visitar(hijo);
    };
    for (const raiz of this.ordenados(this.hijos.get(0), orden)) visitar(raiz);
    return resultado;
  }

  /** The id followed by the ids of all its descendants, depth first. */
  descendientes(id: number): number[] {
    if (id < 0) return [];
    const resultado: number[] = [];
    const vistos = new Set<number>();
    const visitar = (actual: number) => {
      if (vistos.has(actual)) return;
      vistos.add(actual);
      resultado.push(actual);
      for (const hijo of this.hijos.get(actual) ?? []) visitar(hijo.idDepartamento);
    };
    visitar(id);
    return resultado;
  }

  private ordenados(lista: readonly D[] | undefined, orden?: (a: D, b: D) => number): readonly D[] {
    if (!lista) return [];
    return orden ? [...lista].sort(orden) : lista;
  }
}
