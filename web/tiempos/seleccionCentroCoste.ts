import { KeloString } from '../kelo/util/KeloString';
import type { CentroCoste } from './entidades/CentroCoste';

/** What the tree reads of a cost centre: a record, or the store's plain data of one. */
export type CentroArbol = Pick<
  CentroCoste,
  | 'idCentroCoste'
  | 'nombre'
  | 'codigo'
  | 'descripcion'
  | 'idDepartamento'
  | 'idTipoTrabajo'
  | 'idCliente'
  | 'cerrado'
>;

/** A row of the cost-centre picker's tree: a department or a work type to group by, or a cost centre to pick. */
export interface FilaSeleccionCentro {
  /** Unique in the tree: cost centres by their id, groups by a negative key. */
  clave: number | string;
  tipo: 'departamento' | 'tipoTrabajo' | 'centro';
  texto: string;
  nivel: number;
  centro?: CentroArbol;
}

/** A department as the pickers' trees place it. */
export interface DepartamentoArbol {
  idDepartamento: number;
  nombre: string;
  padre?: number | null;
}

interface TipoTrabajoArbol {
  idTipoTrabajo: number;
  nombre: string;
}

interface ClienteBuscable {
  idCliente: number;
  nombre: string;
  codigo?: string | null;
}

/** What the tree is built from: the departments in hierarchy order with their depth. */
export interface FuentesSeleccionCentro {
  centros: readonly CentroArbol[];
  departamentos: readonly DepartamentoArbol[];
  nivel: (idDepartamento: number) => number;
  tiposTrabajo: readonly TipoTrabajoArbol[];
  clientes: readonly ClienteBuscable[];
}

const normal = (t: string | null | undefined) => KeloString.normalizeSimilarText(t ?? '');

/**
 * The whole tree of a set of sources, with what a search needs of each row: the row it hangs from (−1 at
 * the top) and, for a cost centre, its name and code as the search compares them.
 */
interface Arbol {
  filas: FilaSeleccionCentro[];
  padre: Int32Array;
  textos: (readonly [string, string] | undefined)[];
  /** The cost centres' rows, in the tree's order. */
  centros: number[];
}

/** The last search over a tree: what it looked for and the cost-centre rows that matched. */
interface Busqueda {
  texto: string;
  textoCliente: string;
  centros: number[];
}

const arboles = new WeakMap<FuentesSeleccionCentro, Arbol>();
const busquedas = new WeakMap<FuentesSeleccionCentro, Busqueda>();

/** The tree without searches, built once per set of sources: a search only marks the rows it keeps. */
function arbolDe(fuentes: FuentesSeleccionCentro): Arbol {
  let arbol = arboles.get(fuentes);
  if (arbol) return arbol;
  // one collator for the whole sort: it compares some 130,000 pairs for 10,000 cost centres
  const comparar = KeloString.textComparer();
  const abiertos = fuentes.centros
    .filter((c) => !c.cerrado)
    .sort((a, b) => comparar(a.codigo ?? '', b.codigo ?? '') || comparar(a.nombre, b.nombre));
  const porDepartamento = new Map<number, Map<number, CentroArbol[]>>();
  for (const c of abiertos) {
    let tipos = porDepartamento.get(c.idDepartamento);
    if (!tipos) porDepartamento.set(c.idDepartamento, (tipos = new Map()));
    const lista = tipos.get(c.idTipoTrabajo);
    if (lista) lista.push(c);
    else tipos.set(c.idTipoTrabajo, [c]);
  }
  const padres = new Map(fuentes.departamentos.map((d) => [d.idDepartamento, d.padre ?? 0]));
  const conCentros = new Set<number>();
  for (const id of porDepartamento.keys())
    for (let d = id; d > 0 && !conCentros.has(d); d = padres.get(d) ?? 0) conCentros.add(d);
  const nombresTipo = new Map(fuentes.tiposTrabajo.map((t) => [t.idTipoTrabajo, t.nombre]));
  const filas: FilaSeleccionCentro[] = [];
  const padre: number[] = [];
  const textos: (readonly [string, string] | undefined)[] = [];
  const centros: number[] = [];
  const filaDepartamento = new Map<number, number>();
  const anadir = (fila: FilaSeleccionCentro, de: number, texto?: readonly [string, string]) => {
    filas.push(fila);
    padre.push(de);
    textos.push(texto);
    return filas.length - 1;
  };
  for (const d of fuentes.departamentos) {
    if (!conCentros.has(d.idDepartamento)) continue;
    const nivel = fuentes.nivel(d.idDepartamento);
    const fila = anadir(
      { clave: `d${d.idDepartamento}`, tipo: 'departamento', texto: d.nombre, nivel },
      filaDepartamento.get(d.padre ?? 0) ?? -1,
    );
    filaDepartamento.set(d.idDepartamento, fila);
    const tipos = [...(porDepartamento.get(d.idDepartamento) ?? new Map<number, CentroArbol[]>())]
      .map(([id, centros]) => ({ id, nombre: nombresTipo.get(id) ?? '', centros }))
      .sort((a, b) => comparar(a.nombre, b.nombre));
    for (const t of tipos) {
      const filaTipo = anadir(
        { clave: `t${d.idDepartamento}-${t.id}`, tipo: 'tipoTrabajo', texto: t.nombre, nivel: nivel + 1 },
        fila,
      );
      for (const c of t.centros)
        centros.push(
          anadir(
            {
              clave: c.idCentroCoste,
              tipo: 'centro',
              texto: c.codigo ? `${c.codigo} - ${c.nombre}` : c.nombre,
              nivel: nivel + 2,
              centro: c,
            },
            filaTipo,
            [normal(c.nombre), normal(c.codigo)],
          ),
        );
    }
  }
  arbol = { filas, padre: Int32Array.from(padre), textos, centros };
  arboles.set(fuentes, arbol);
  return arbol;
}

/**
 * The picker's tree: each department (in hierarchy order) that holds matching open cost centres in
 * itself or below, under it each of its work types (by name) with matching ones, under that the cost
 * centres by code and name. A cost centre matches the search on its name or code and the client search
 * on its client's name or code. A text that extends the last one only looks at what that one matched.
 */
export function filasSeleccionCentroCoste(
  fuentes: FuentesSeleccionCentro,
  busqueda: string,
  busquedaCliente: string,
): FilaSeleccionCentro[] {
  const texto = normal(busqueda);
  const textoCliente = normal(busquedaCliente);
  const arbol = arbolDe(fuentes);
  if (!texto && !textoCliente) {
    busquedas.delete(fuentes);
    return arbol.filas;
  }
  const clientes = textoCliente
    ? new Set(
        fuentes.clientes
          .filter((c) => normal(c.nombre).includes(textoCliente) || normal(c.codigo).includes(textoCliente))
          .map((c) => c.idCliente),
      )
    : undefined;
  const previa = busquedas.get(fuentes);
  const candidatos =
    previa && previa.textoCliente === textoCliente && texto.startsWith(previa.texto)
      ? previa.centros
      : arbol.centros;
  const coinciden = candidatos.filter((i) => {
    if (clientes && !clientes.has(arbol.filas[i]!.centro!.idCliente)) return false;
    const [nombre, codigo] = arbol.textos[i]!;
    return nombre.includes(texto) || codigo.includes(texto);
  });
  busquedas.set(fuentes, { texto, textoCliente, centros: coinciden });
  const queda = new Uint8Array(arbol.filas.length);
  for (const i of coinciden) for (let j = i; j >= 0 && !queda[j]; j = arbol.padre[j]!) queda[j] = 1;
  const filas: FilaSeleccionCentro[] = [];
  queda.forEach((q, i) => {
    if (q) filas.push(arbol.filas[i]!);
  });
  return filas;
}
