import type { CentroCoste } from './entidades/CentroCoste';

/** The filters of the search; 0 is "all". */
export interface FiltrosCierre {
  /** The day without entries since, as yyyy-mm-dd. */
  desde: string;
  idCentroTrabajo: number;
  /** The chosen department and those below it. */
  departamentos: ReadonlySet<number> | undefined;
  idTipoTrabajo: number;
}

/** A cost centre without recent entries, with the day of its last entry (none when it never had one). */
export interface CentroSinUso {
  idCentroCoste: number;
  centro: CentroCoste;
  ultimoParte: string | null;
}

/**
 * The cached cost centres the server names as without entries since the day, opened on or before it
 * and within the filters, those that never had entries first, then by their last entry, oldest first.
 */
export function centrosSinUso(
  respuesta: Readonly<Record<string, string | null>>,
  centros: readonly CentroCoste[],
  filtros: FiltrosCierre,
): CentroSinUso[] {
  const porId = new Map(centros.map((c) => [c.idCentroCoste, c]));
  const filas: CentroSinUso[] = [];
  for (const [id, ultimoParte] of Object.entries(respuesta)) {
    const centro = porId.get(Number(id));
    if (!centro || centro.cerrado) continue;
    if (centro.fechaAlta && centro.fechaAlta.slice(0, 10) > filtros.desde) continue;
    if (filtros.idCentroTrabajo > 0 && centro.idCentroTrabajo !== filtros.idCentroTrabajo) continue;
    if (filtros.departamentos && !filtros.departamentos.has(centro.idDepartamento)) continue;
    if (filtros.idTipoTrabajo > 0 && centro.idTipoTrabajo !== filtros.idTipoTrabajo) continue;
    filas.push({ idCentroCoste: centro.idCentroCoste, centro, ultimoParte: ultimoParte ?? null });
  }
  return filas.sort((a, b) => (a.ultimoParte ?? '').localeCompare(b.ultimoParte ?? ''));
}
