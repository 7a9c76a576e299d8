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

/** A list's cost centres in the tree's order with their name and code as the search compares them. */
interface Preparados {
  centros: CentroArbol[];
  textos: [string, string][];
}

const preparados = new WeakMap<readonly CentroArbol[], Preparados>();

/** Sorted and normalised once per list, so that each keystroke of a search only walks it. */
function preparar(lista: readonly CentroArbol[]): Preparados {
  let p = preparados.get(lista);
  if (!p) {
    // one collator for the whole sort: it compares some 130,000 pairs for 10,000 cost centres
    const comparar = KeloString.textComparer();
    const centros = lista
      .filter((c) => !c.cerrado)
      .sort((a, b) => comparar(a.codigo ?? '', b.codigo ?? '') || comparar(a.nombre, b.nombre));
    p = { centros, textos: centros.map((c) => [normal(c.nombre), normal(c.codigo)]) };
    preparados.set(lista, p);
  }
  return p;
}

/** The last walk over one opening's sources: what it searched and which prepared cost centres matched. */
interface Recorrido {
  /** The prepared list it walked: another one is walked whole. */
  de: readonly CentroArbol[];
  texto: string;
  textoCliente: string;
  indices: number[];
  /** The cost centres' rows, made once per opening and given again on every walk. */
  filas: Map<number, FilaSeleccionCentro>;
}

const recorridos = new WeakMap<FuentesSeleccionCentro, Recorrido>();

/**
 * The prepared cost centres a search must look at: those the previous search matched when the new text
 * only extends it (each character typed narrows the last matches), else all of them.
 */
function candidatos(
  fuentes: FuentesSeleccionCentro,
  centros: readonly CentroArbol[],
  texto: string,
  textoCliente: string,
): { indices: Iterable<number>; filas: Map<number, FilaSeleccionCentro> } {
  const previo = recorridos.get(fuentes);
  if (previo?.de !== centros) return { indices: centros.keys(), filas: new Map() };
  if (previo.textoCliente === textoCliente && texto.startsWith(previo.texto))
    return { indices: previo.indices, filas: previo.filas };
  return { indices: centros.keys(), filas: previo.filas };
}

/**
 * The picker's tree: each department (in hierarchy order) that holds matching open cost centres in
 * itself or below, under it each of its work types (by name) with matching ones, under that the cost
 * centres by code and name. A cost centre matches the search on its name or code and the client search
 * on its client's name or code.
 */
export function filasSeleccionCentroCoste(
  fuentes: FuentesSeleccionCentro,
  busqueda: string,
  busquedaCliente: string,
): FilaSeleccionCentro[] {
  const texto = normal(busqueda);
  const textoCliente = normal(busquedaCliente);
  const clientes = textoCliente
    ? new Set(
        fuentes.clientes
          .filter((c) => normal(c.nombre).includes(textoCliente) || normal(c.codigo).includes(textoCliente))
          .map((c) => c.idCliente),
      )
    : undefined;
  const { centros, textos } = preparar(fuentes.centros);
  const { indices, filas: filasCentro } = candidatos(fuentes, centros, texto, textoCliente);
  const coinciden: number[] = [];
  const porDepartamento = new Map<number, Map<number, number[]>>();
  for (const i of indices) {
    const c = centros[i]!;
    if (clientes && !clientes.has(c.idCliente)) continue;
    if (texto) {
      const [nombre, codigo] = textos[i]!;
      if (!nombre.includes(texto) && !codigo.includes(texto)) continue;
    }
    coinciden.push(i);
    let tipos = porDepartamento.get(c.idDepartamento);
    if (!tipos) porDepartamento.set(c.idDepartamento, (tipos = new Map()));
    const lista = tipos.get(c.idTipoTrabajo);
    if (lista) lista.push(i);
    else tipos.set(c.idTipoTrabajo, [i]);
  }
  recorridos.set(fuentes, { de: centros, texto, textoCliente, indices: coinciden, filas: filasCentro });
  const filaCentro = (i: number): FilaSeleccionCentro => {
    let fila = filasCentro.get(i);
    if (!fila) {
      const c = centros[i]!;
      fila = {
        clave: c.idCentroCoste,
        tipo: 'centro',
        texto: c.codigo ? `${c.codigo} - ${c.nombre}` : c.nombre,
        nivel: fuentes.nivel(c.idDepartamento) + 2,
        centro: c,
      };
      filasCentro.set(i, fila);
    }
    return fila;
  };
  const padres = new Map(fuentes.departamentos.map((d) => [d.idDepartamento, d.padre ?? 0]));
  const conCentros = new Set<number>();
  for (const id of porDepartamento.keys())
    for (let d = id; d > 0 && !conCentros.has(d); d = padres.get(d) ?? 0) conCentros.add(d);
  const nombresTipo = new Map(fuentes.tiposTrabajo.map((t) => [t.idTipoTrabajo, t.nombre]));
  const filas: FilaSeleccionCentro[] = [];
  for (const d of fuentes.departamentos) {
    if (!conCentros.has(d.idDepartamento)) continue;
    const nivel = fuentes.nivel(d.idDepartamento);
    filas.push({ clave: `d${d.idDepartamento}`, tipo: 'departamento', texto: d.nombre, nivel });
    const tipos = [...(porDepartamento.get(d.idDepartamento) ?? new Map<number, number[]>())]
      .map(([id, centros]) => ({ id, nombre: nombresTipo.get(id) ?? '', centros }))
      .sort((a, b) => KeloString.compare(a.nombre, b.nombre));
    for (const t of tipos) {
      filas.push({
        clave: `t${d.idDepartamento}-${t.id}`,
        tipo: 'tipoTrabajo',
        texto: t.nombre,
        nivel: nivel + 1,
      });
      for (const i of t.centros) filas.push(filaCentro(i));
    }
  }
  return filas;
}
