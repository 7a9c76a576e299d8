import type { Modulo } from '../acceso/Modulo';
import { ServicioCore } from '../core/ServicioCore';
import type { PropietarioRest } from '../rest/PeticionRest';
import { AbsLogicaCore } from './AbsLogicaCore';
import type { Persona } from './Persona';
import { storeRegistry } from './registros';
import type { EstadoCompartido } from './StoreCompartido';

const MS_COMPROBAR_ESTADO = 100;

/** The application's people operations. */
export class LogicaCore extends AbsLogicaCore {
  /** True once the session user, the people and the departments are in the store. */
  static estadoCargado(state?: EstadoCompartido): boolean {
    const estado = this.estado(state);
    // The slices start with empty lists: loaded means filled (a company has its people and departments).
    return (
      !!estado?.sesion?.usuario &&
      (estado.core?.personal?.length ?? 0) > 0 &&
      (estado.organizacion?.departamentos?.length ?? 0) > 0
    );
  }

  static esperarEstadoCargado(): Promise<void> {
    return new Promise((resolver) => {
      const comprobar = () => {
        if (this.estadoCargado()) resolver();
        else setTimeout(comprobar, MS_COMPROBAR_ESTADO);
      };
      comprobar();
    });
  }

  /** As the base, but only the people in the administrable list: an empty list gives nobody. */
  static override getPersonalAdministrar(
    incluirDeshabilitados = true,
    excluidos: readonly number[] = [],
    state?: EstadoCompartido,
  ): Persona[] {
    const administrables = this.estado(state)?.core?.idPersonalAdministrar ?? [];
    return this.filtrarPersonal(this.getTodoPersonal(state), incluirDeshabilitados, excluidos).filter(
      (persona) => administrables.includes(persona.idPersonal),
    );
  }

  /** The administrable people who have the module. */
  static async getPersonalAdministrarModulo(
    modulo: Modulo,
    incluirDeshabilitados = true,
    state?: EstadoCompartido,
  ): Promise<Persona[]> {
    const conModulo = (await ServicioCore.getUsuariosModuloActivado(modulo)) ?? [];
    return this.getPersonalAdministrar(incluirDeshabilitados, [], state).filter((persona) =>
      conModulo.includes(persona.idPersonal),
    );
  }

  /** Deletes the person on the server and, when it did, from the store. */
  static async eliminarPersonal(
    idPersonal: number,
    owner?: PropietarioRest,
    lanzar?: boolean,
  ): Promise<boolean> {
    const eliminado = (await ServicioCore.delPersonal(idPersonal, owner, lanzar)) === true;
    if (eliminado) storeRegistry.get()?.dispatch({ type: 'core/removePersonal', payload: idPersonal });
    return eliminado;
  }

  /** The natural name of a person of the store, or an empty text. */
  static getNombrePersonalId(idPersonal: number): string {
    return this.getNombreNatural(this.getPersonal(idPersonal));
  }
}
