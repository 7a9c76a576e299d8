import { KeloString } from '../kelo/util/KeloString';
import type { Cliente } from './entidades/Cliente';
import type { GrupoClientes } from './entidades/GrupoClientes';

/** A row of the client picker: a group heading or a client to pick. */
export interface FilaSeleccionCliente {
  /** Clients by their id, groups by a text key. */
  clave: number | string;
  texto: string;
  nivel: number;
  cliente?: Cliente;
}

const normal = (t: string | null | undefined) => KeloString.normalizeSimilarText(t ?? '');

const porNombre = (a: { nombre: string }, b: { nombre: string }) => KeloString.compare(a.nombre, b.nombre);

const coincide = (registro: { nombre: string; codigo?: string | null }, texto: string) =>
  normal(registro.nombre).includes(texto) || normal(registro.codigo).includes(texto);

/**
 * The clients by name; when the company has client groups, under each group (by name) its clients,
 * then under `sinGrupo` those of no known group. A client matches the search on its own or its group's
 * name or code; headings without clients are left out.
 */
export function filasSeleccionCliente(
  clientes: readonly Cliente[],
  grupos: readonly GrupoClientes[],
  sinGrupo: string,
  busqueda: string,
): FilaSeleccionCliente[] {
  const texto = normal(busqueda);
  const ordenados = [...clientes].sort(porNombre);
  const fila = (c: Cliente, nivel: number): FilaSeleccionCliente => ({
    clave: c.idCliente,
    texto: c.nombre,
    nivel,
    cliente: c,
  });
  if (!grupos.length) return ordenados.filter((c) => !texto || coincide(c, texto)).map((c) => fila(c, 0));
  const conocidos = new Set(grupos.map((g) => g.idGrupo));
  const apartados: { clave: string; texto: string; grupo?: GrupoClientes; clientes: Cliente[] }[] = [
    ...[...grupos].sort(porNombre).map((g) => ({
      clave: `g${g.idGrupo}`,
      texto: g.nombre,
      grupo: g,
      clientes: ordenados.filter((c) => c.idGrupo === g.idGrupo),
    })),
    { clave: 'g0', texto: sinGrupo, clientes: ordenados.filter((c) => !conocidos.has(c.idGrupo)) },
  ];
  return apartados.flatMap((a) => {
    const delGrupo = !texto || (a.grupo !== undefined && coincide(a.grupo, texto));
    const elegidos = delGrupo ? a.clientes : a.clientes.filter((c) => coincide(c, texto));
    if (!elegidos.length) return [];
    return [{ clave: a.clave, texto: a.texto, nivel: 0 }, ...elegidos.map((c) => fila(c, 1))];
  });
}
