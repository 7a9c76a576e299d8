import { KeloString } from '../../kelo/util/KeloString';
import {
  JerarquiaDepartamentos,
  type NodoDepartamento,
} from '../../server/registros/organizacion/JerarquiaDepartamentos';

/** The work centre and department a list of people is narrowed to; 0 for all. */
export interface FiltroPersonal {
  idCentroTrabajo: number;
  idDepartamento: number;
}

export const SIN_FILTRO: FiltroPersonal = { idCentroTrabajo: 0, idDepartamento: 0 };

interface PersonaFiltrable {
  idCentroTrabajo?: number | null;
  idDepartamento?: number | null;
}

/**
 * Whether the person passes the filter: in the work centre, and in the department or one of its
 * descendants.
 */
export function cumpleFiltroPersonal(
  persona: PersonaFiltrable,
  filtro: FiltroPersonal,
  departamentos: readonly NodoDepartamento[],
): boolean {
  if (filtro.idCentroTrabajo > 0 && persona.idCentroTrabajo !== filtro.idCentroTrabajo) return false;
  if (filtro.idDepartamento <= 0) return true;
  const propio = Number(persona.idDepartamento ?? 0);
  return propio > 0 && JerarquiaDepartamentos.de(departamentos).enDepartamento(propio, filtro.idDepartamento);
}

/** Whether any of the texts holds the searched one (the framework's loose comparison); an empty search holds all. */
export function cumpleBusqueda(textos: readonly (string | null | undefined)[], busqueda: string): boolean {
  const texto = busqueda.trim();
  return !texto || textos.some((t) => !!t && KeloString.contains(t, texto));
}
