import { KeloDate } from '../../kelo/util/KeloDate';
import type { KeloDateInput } from '../../kelo/util/KeloDateText';
import type { PropietarioRest } from '../rest/PeticionRest';
import { segmento, ServicioRest } from '../rest/ServicioRest';
import { TipoRespuestaRest } from '../rest/TipoRespuestaRest';

const { JSON: J, BOOL } = TipoRespuestaRest;

type P = PropietarioRest;
type L = boolean | undefined;
type Id = number | string;

/** How many enabled records depend on a work centre, department or profile. */
export interface DependenciasOrganizacion {
  usuarios: number;
  centrosCoste: number;
  tiposTrabajo: number;
  subdepartamentos: number;
  [campo: string]: unknown;
}

/** A date path element "yyyy-MM-dd", or "null" without a date. */
export function fechaORuta(fecha: KeloDateInput): string {
  return fecha ? segmento(KeloDate.formatDateWS(fecha)) : 'null';
}

/**
 * Base of the organisation service's client. The application's subclass supplies `ROOT`, sends the calls
 * through its REST layer and holds the endpoints, in this order: organisation configuration; work centres;
 * departments; work types; profiles with their rate history; department delegates; groups; clients (all,
 * visible, assigned). The dependencies and disabling of work centres, departments and profiles are here,
 * where the shared reassignment flow reaches them.
 */
export class AbsServicioOrganizacion extends ServicioRest {
  // Dependencies and disabling

  static getDependenciasCentroTrabajo(id: Id, owner?: P, lanzar?: L) {
    const ruta = `/centroTrabajo/${segmento(id)}/dependencias`;
    return this.pedir<DependenciasOrganizacion>('GET', ruta, J, owner, lanzar);
  }

  /** Its enabled dependants move to `idReasignar`, or are disabled too when it is 0. */
  static deshabilitarCentroTrabajo(id: Id, idReasignar: Id, owner?: P, lanzar?: L) {
    const ruta = `/centroTrabajo/${segmento(id)}/deshabilitado/${segmento(idReasignar)}`;
    return this.pedir<boolean>('PUT', ruta, BOOL, owner, lanzar, { conjunto: null });
  }

  static getDependenciasDepartamento(id: Id, owner?: P, lanzar?: L) {
    const ruta = `/departamento/${segmento(id)}/dependencias`;
    return this.pedir<DependenciasOrganizacion>('GET', ruta, J, owner, lanzar);
  }

  /** As for work centres; sub-departments are disabled in any case. */
  static deshabilitarDepartamento(id: Id, idReasignar: Id, owner?: P, lanzar?: L) {
    const ruta = `/departamento/${segmento(id)}/deshabilitado/${segmento(idReasignar)}`;
    return this.pedir<boolean>('PUT', ruta, BOOL, owner, lanzar, { conjunto: null });
  }

  static getDependenciasPerfil(id: Id, owner?: P, lanzar?: L) {
    const ruta = `/perfil/${segmento(id)}/dependencias`;
    return this.pedir<DependenciasOrganizacion>('GET', ruta, J, owner, lanzar);
  }

  /** The people moved to the new profile have it from `fecha`. */
  static deshabilitarPerfil(id: Id, idReasignar: Id, fecha?: KeloDateInput, owner?: P, lanzar?: L) {
    const ruta = `/perfil/${segmento(id)}/deshabilitado/${segmento(idReasignar)}/${fechaORuta(fecha)}`;
    return this.pedir<boolean>('PUT', ruta, BOOL, owner, lanzar, { conjunto: null });
  }
}
