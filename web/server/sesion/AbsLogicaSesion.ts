import type { Caracteristica, EntradaModulo, Modulo } from '../acceso/Modulo';
import type { Permiso } from '../acceso/Permiso';
import { ORDEN_ROLES, Rol } from '../acceso/Rol';
import { Entidad, type ClaseEntidad } from '../registros/Entidad';
import { storeRegistry } from '../registros/registros';
import type { DatosPersona, EstadoCompartido } from '../registros/StoreCompartido';
import { enlacesSesion } from './EnlacesSesion';

/** What the session logic reads of the store, beyond what the rest of the shared layer reads. */
export interface EstadoSesionStore extends EstadoCompartido {
  sesion?: EstadoCompartido['sesion'] & { modoSoporte?: boolean };
  core?: Omit<NonNullable<EstadoCompartido['core']>, 'personal'> & {
    empresa?: object | null;
    personal?: readonly (DatosPersona & { supervisor?: number | null })[];
  };
  organizacion?: { departamentos?: readonly { responsable?: number | null }[] };
}

/**
 * The shared layer's session rules: calls that wait for the session to come back, the exclusive lock,
 * and the rights checks that every screen uses. Every check takes an optional store state and otherwise
 * reads the current one.
 */
export class AbsLogicaSesion {
  /** Callbacks of the calls that wait for the session to come back. */
  static esperasReanudacion: (() => void)[] = [];
  /** The user whose data this page loaded. */
  static idPersonalCargado: number | undefined;
  /** The record class of the company; the organisation records put their own. */
  static claseEmpresa: ClaseEntidad<Entidad> = Entidad;

  protected static estado(state?: EstadoSesionStore): EstadoSesionStore | undefined {
    return state ?? (storeRegistry.get()?.getState() as EstadoSesionStore | undefined);
  }

  protected static usuarioSesion(state?: EstadoSesionStore): DatosPersona | undefined {
    return this.estado(state)?.sesion?.usuario ?? undefined;
  }

  /**
   * Waits until `reanudarLlamadasPendientes` runs; answers true when the given user is still the session
   * user. For another user it never settles: that page reloads anyway.
   */
  static esperarReanudacionSesion(idPersonal: number): Promise<true> {
    return new Promise((resolver) => {
      AbsLogicaSesion.esperasReanudacion.push(() => {
        if (this.usuarioSesion()?.idPersonal === idPersonal) resolver(true);
      });
    });
  }

  /** Resolves at once on a visible page, else at its next change to visible. */
  static esperarAppVisible(): Promise<void> {
    const documento = globalThis.document;
    if (!documento || documento.visibilityState === 'visible') return Promise.resolve();
    return new Promise((resolver) => {
      const alCambiar = () => {
        if (documento.visibilityState !== 'visible') return;
        documento.removeEventListener('visibilitychange', alCambiar);
        resolver();
      };
      documento.addEventListener('visibilitychange', alCambiar);
    });
  }

  /**
   * Runs `fn` under the exclusive named lock. Every window of the program shares one web context, so the
   * lock spans the main window and the panel windows. Without lock support `fn` runs directly.
   */
  static enExclusiva<T>(nombre: string, fn: () => Promise<T>): Promise<T> {
    const cerrojos = globalThis.navigator?.locks;
    if (!cerrojos) return fn();
    return cerrojos.request(nombre, { mode: 'exclusive' }, fn);
  }

  /** The first call remembers the user; a later call for another user reloads the page and answers true. */
  static recargarSiCambiaUsuario(idPersonal: number): boolean {
    if (AbsLogicaSesion.idPersonalCargado === undefined) {
      AbsLogicaSesion.idPersonalCargado = idPersonal;
      return false;
    }
    if (AbsLogicaSesion.idPersonalCargado === idPersonal) return false;
    enlacesSesion.recargarPagina();
    return true;
  }

  /** Lets every call that waits for the session go on. */
  static reanudarLlamadasPendientes(): void {
    const esperas = AbsLogicaSesion.esperasReanudacion;
    AbsLogicaSesion.esperasReanudacion = [];
    for (const espera of esperas) espera();
  }

  /** A super-administrator has every permission; anyone else those the server listed. */
  static tienePermiso(permiso: Permiso, state?: EstadoSesionStore): boolean {
    const estado = this.estado(state);
    if (!estado) return false;
    if (estado.sesion?.usuario?.rol === Rol.SADMIN) return true;
    return (estado.core?.permisos ?? []).includes(permiso);
  }

  protected static entradaModulo(modulo: Modulo, state?: EstadoSesionStore): EntradaModulo | undefined {
    return this.estado(state)?.core?.modulos?.find((entrada) => entrada.tipoModulo === modulo);
  }

  /** A module without an entry is off for the user, whatever its features. */
  static moduloActivadoUsuario(modulo: Modulo, state?: EstadoSesionStore): boolean {
    return this.entradaModulo(modulo, state) !== undefined;
  }

  static caracteristicaActivada(
    modulo: Modulo,
    caracteristica: Caracteristica,
    state?: EstadoSesionStore,
  ): boolean {
    return this.entradaModulo(modulo, state)?.caracteristicas?.includes(caracteristica) ?? false;
  }

  /**
   * Whether `rol` ranks at or above `minimo`. The minimum USER is met by anyone, a missing or unknown
   * role included; a minimum outside the ranking is never met.
   */
  static rolCumpleRol(rol: string | null | undefined, minimo: string): boolean {
    if (minimo === Rol.USER) return true;
    const rangoMinimo = ORDEN_ROLES.indexOf(minimo as Rol);
    if (rangoMinimo < 0) return false;
    const rango = ORDEN_ROLES.indexOf(rol as Rol);
    return rango >= 0 && rango <= rangoMinimo;
  }

  static cumpleRol(minimo: string, state?: EstadoSesionStore): boolean {
    const usuario = this.usuarioSesion(state);
    return !!usuario && this.rolCumpleRol(usuario.rol, minimo);
  }

  static getPuedeAdministrar(idPersonal: number, state?: EstadoSesionStore): boolean {
    return this.estado(state)?.core?.idPersonalAdministrar?.includes(idPersonal) ?? false;
  }

  static esUsuarioSesion(idPersonal: number, state?: EstadoSesionStore): boolean {
    const usuario = this.usuarioSesion(state);
    return !!usuario && usuario.idPersonal === idPersonal;
  }

  static personaCumpleRol(persona: Pick<DatosPersona, 'rol'> | null | undefined, minimo: string): boolean {
    return this.rolCumpleRol(persona?.rol, minimo);
  }

  /** The company of the session as a record of `claseEmpresa`, or nothing. */
  static getMiEmpresa<T extends Entidad = Entidad>(state?: EstadoSesionStore): T | undefined {
    const empresa = this.estado(state)?.core?.empresa;
    return empresa ? (new this.claseEmpresa().update(empresa) as T) : undefined;
  }
}
