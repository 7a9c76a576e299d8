import { KeloString } from '../kelo/util/KeloString';
import { Actividad, CategoriaActividad } from './entidades/Actividad';
import type { DepartamentoArbol } from './seleccionCentroCoste';

/** A row of the activity picker: a heading, a department, a placeholder or an activity to pick. */
export interface FilaSeleccionActividad {
  /** Unique in the tree: an activity shows under every department it belongs to. */
  clave: string;
  texto: string;
  nivel: number;
  actividad?: Actividad;
}

/** The headings' texts, in the session's language and the company's nouns. */
export interface TextosSeleccionActividad {
  comunes: string;
  inactividad: string;
  sinAsignar: string;
  sinDefinir: string;
}

/** What the tree is built from: the departments in hierarchy order with their depth. */
export interface FuentesSeleccionActividad {
  actividades: readonly Actividad[];
  departamentos: readonly DepartamentoArbol[];
  nivel: (idDepartamento: number) => number;
  actividadesDepartamento: (idDepartamento: number) => readonly number[];
  textos: TextosSeleccionActividad;
}

const normal = (t: string | null | undefined) => KeloString.normalizeSimilarText(t ?? '');

const porCodigoYNombre = (a: Actividad, b: Actividad) =>
  KeloString.compare(a.codigo ?? '', b.codigo ?? '') || KeloString.compare(a.nombre, b.nombre);

function coincide(actividad: Actividad, texto: string): boolean {
  return !texto || normal(actividad.nombre).includes(texto) || normal(actividad.codigo).includes(texto);
}

function filaActividad(actividad: Actividad, clave: string, nivel: number): FilaSeleccionActividad {
  const { codigo, nombre } = actividad;
  return {
    clave: `${clave}-${actividad.idActividad}`,
    texto: codigo ? `${codigo} - ${nombre}` : nombre,
    nivel,
    actividad,
  };
}

/** A fixed list of activities (a cost centre's group), by code and name, searched by name or code. */
export function filasActividadesFijas(
  actividades: readonly Actividad[],
  busqueda: string,
): FilaSeleccionActividad[] {
  const texto = normal(busqueda);
  return actividades
    .filter((a) => coincide(a, texto))
    .sort(porCodigoYNombre)
    .map((a) => filaActividad(a, 'f', 0));
}

/**
 * The tree of enabled activities: the common ones, each department (in hierarchy order) with its own
 * or a placeholder when it has none, the inactivity ones, and the normal ones of no department; empty
 * headings are left out. A search keeps the matching activities and the departments above them.
 */
export function filasSeleccionActividad(
  fuentes: FuentesSeleccionActividad,
  busqueda: string,
): FilaSeleccionActividad[] {
  const texto = normal(busqueda);
  const habilitadas = fuentes.actividades.filter((a) => a.habilitada).sort(porCodigoYNombre);
  const porId = new Map(habilitadas.map((a) => [a.idActividad, a]));
  const filas: FilaSeleccionActividad[] = [];
  const grupo = (clave: string, titulo: string, actividades: Actividad[]) => {
    const elegidas = actividades.filter((a) => coincide(a, texto));
    if (!elegidas.length) return;
    filas.push({ clave, texto: titulo, nivel: 0 });
    for (const a of elegidas) filas.push(filaActividad(a, clave, 1));
  };
  const deTipo = (tipo: CategoriaActividad) => habilitadas.filter((a) => a.tipo === tipo);
  grupo('comunes', fuentes.textos.comunes, deTipo(CategoriaActividad.COMUN));

  const conDepartamento = new Set<number>();
  const propias = new Map<number, Actividad[]>();
  for (const d of fuentes.departamentos) {
    const ids = fuentes.actividadesDepartamento(d.idDepartamento);
    for (const id of ids) conDepartamento.add(id);
    const actividades = ids
      .flatMap((id) => {
        const a = porId.get(id);
        return a && a.tipo === CategoriaActividad.NORMAL ? [a] : [];
      })
      .sort(porCodigoYNombre);
    propias.set(
      d.idDepartamento,
      actividades.filter((a) => coincide(a, texto)),
    );
  }
  // while searching, a department stays when it or one below it holds a match
  const padres = new Map(fuentes.departamentos.map((d) => [d.idDepartamento, d.padre ?? 0]));
  const visibles = new Set<number>();
  for (const [id, actividades] of propias)
    if (!texto || actividades.length)
      for (let d = id; d > 0 && !visibles.has(d); d = padres.get(d) ?? 0) visibles.add(d);
  for (const d of fuentes.departamentos) {
    if (!visibles.has(d.idDepartamento)) continue;
    const nivel = fuentes.nivel(d.idDepartamento);
    const clave = `d${d.idDepartamento}`;
    filas.push({ clave, texto: d.nombre, nivel });
    const actividades = propias.get(d.idDepartamento) ?? [];
    if (actividades.length) for (const a of actividades) filas.push(filaActividad(a, clave, nivel + 1));
    else if (!texto)
      filas.push({ clave: `${clave}-0`, texto: `<${fuentes.textos.sinDefinir}>`, nivel: nivel + 1 });
  }

  grupo('inactividad', fuentes.textos.inactividad, deTipo(CategoriaActividad.INACTIVIDAD));
  grupo(
    'sinAsignar',
    fuentes.textos.sinAsignar,
    deTipo(CategoriaActividad.NORMAL).filter((a) => !conDepartamento.has(a.idActividad)),
  );
  return filas;
}
