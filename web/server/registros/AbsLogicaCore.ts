import { html, type TemplateResult } from 'lit';
import { styleMap } from 'lit/directives/style-map.js';
import { translate } from '../../kelo/i18n/KeloI18n';
import { IconosRoles } from '../../recursos/iconos/IconosRoles';
import type { Icono } from '../../recursos/iconos/dibujarIcono';
import { CLAVES_ROL, Rol } from '../acceso/Rol';
import type { PropietarioRest } from '../rest/PeticionRest';
import type { ClaseEntidad } from './Entidad';
import { Persona } from './Persona';
import { servicioCoreRegistry, storeRegistry } from './registros';
import type { DatosPersona, EstadoCompartido } from './StoreCompartido';

/** What the shared layer reads of an extra-field definition. */
export interface DefinicionCampoExtra {
  idCampoExtra?: number;
  tipoEntidad?: string;
  nombre?: string;
  orden?: number | null;
  [campo: string]: unknown;
}

type PersonaNombrada = Pick<DatosPersona, 'nombre' | 'apellido1' | 'apellido2'> | null | undefined;

const noVacios = (...partes: (string | null | undefined)[]) =>
  partes.map((parte) => parte?.trim() ?? '').filter((parte) => parte !== '');

/** The badge of each role in the role icons; every other role has the plain user's. */
const ICONO_ROL: Partial<Record<string, string>> = {
  [Rol.SADMIN]: 'sadmin',
  [Rol.G_ADMIN]: 'g_admin',
  [Rol.L_ADMIN]: 'l_admin',
  [Rol.MANAGER]: 'manager',
};

function iconoRol(rol: string | null | undefined, habilitado: boolean, movil: boolean): Icono {
  const nombre = ICONO_ROL[rol ?? ''] ?? 'usuario';
  return IconosRoles[`rol_${nombre}${movil ? '_movil' : ''}${habilitado ? '' : '_deshabilitado'}`];
}

/**
 * The people operations of the shared layer. It reads the store through `storeRegistry` unless a state is
 * given, and builds person objects of `clasePersonal`.
 */
export class AbsLogicaCore {
  /** The record class of people; the application puts its own. */
  static clasePersonal: ClaseEntidad<Persona> = Persona;

  private static camposExtra: Promise<DefinicionCampoExtra[]> | undefined;
  private static camposExtraCargados: DefinicionCampoExtra[] = [];

  protected static estado(state?: EstadoCompartido): EstadoCompartido | undefined {
    return state ?? storeRegistry.get()?.getState();
  }

  /** The extra-field definitions, read once from the server; `forzar` reads them again. */
  static cargarCamposExtra(forzar = false, owner?: PropietarioRest): Promise<DefinicionCampoExtra[]> {
    if (forzar || !AbsLogicaCore.camposExtra) {
      const carga = servicioCoreRegistry
        .get()
        .getCamposExtra<DefinicionCampoExtra>(owner)
        .then((campos) => {
          if (AbsLogicaCore.camposExtra === carga) AbsLogicaCore.camposExtraCargados = campos ?? [];
          return campos ?? [];
        });
      AbsLogicaCore.camposExtra = carga;
      // A failed load is not kept: the next call asks the server again.
      carga.catch(() => {
        if (AbsLogicaCore.camposExtra === carga) AbsLogicaCore.camposExtra = undefined;
      });
    }
    return AbsLogicaCore.camposExtra;
  }

  static resetCacheCamposExtra(): void {
    AbsLogicaCore.camposExtra = undefined;
    AbsLogicaCore.camposExtraCargados = [];
  }

  /** The loaded definitions of an entity kind (all without one), by order and then by name. */
  static getCamposExtra(tipoEntidad?: string): DefinicionCampoExtra[] {
    return AbsLogicaCore.camposExtraCargados
      .filter((campo) => tipoEntidad === undefined || campo.tipoEntidad === tipoEntidad)
      .sort((a, b) => (a.orden ?? 0) - (b.orden ?? 0) || (a.nombre ?? '').localeCompare(b.nombre ?? ''));
  }

  static getTodoPersonal(state?: EstadoCompartido): Persona[] {
    const personal = this.estado(state)?.core?.personal ?? [];
    return personal.map((datos) => new this.clasePersonal().update(datos));
  }

  /**
   * The people, enabled ones only unless `incluirDeshabilitados`, without the excluded ids; when the
   * administrable list is not empty, only those in it.
   */
  static getPersonalAdministrar(
    incluirDeshabilitados = true,
    excluidos: readonly number[] = [],
    state?: EstadoCompartido,
  ): Persona[] {
    const estado = this.estado(state);
    if (!estado) return [];
    const administrables = estado.core?.idPersonalAdministrar ?? [];
    return this.filtrarPersonal(this.getTodoPersonal(estado), incluirDeshabilitados, excluidos).filter(
      (persona) => administrables.length === 0 || administrables.includes(persona.idPersonal),
    );
  }

  protected static filtrarPersonal(
    personal: Persona[],
    incluirDeshabilitados: boolean,
    excluidos: readonly number[],
  ): Persona[] {
    return personal.filter(
      (persona) =>
        (incluirDeshabilitados || persona.habilitado !== false) && !excluidos.includes(persona.idPersonal),
    );
  }

  static getPersonal(idPersonal: number, state?: EstadoCompartido): Persona | undefined {
    const datos = this.estado(state)?.core?.personal?.find((persona) => persona.idPersonal === idPersonal);
    return datos ? new this.clasePersonal().update(datos) : undefined;
  }

  static getGrupoDePersonal(ids: readonly number[], state?: EstadoCompartido): Persona[] {
    return this.getTodoPersonal(state).filter((persona) => ids.includes(persona.idPersonal));
  }

  /** The role icon of the person at the given size. */
  static getIconoUsuario(persona: DatosPersona | null | undefined, tamanio = '2rem'): TemplateResult {
    const icono = this.getSvgRol(persona?.rol, persona?.habilitado !== false);
    return html`<span style=${styleMap({ fontSize: tamanio, display: 'inline-flex' })}>${icono}</span>`;
  }

  static getSvgRol(rol: string | null | undefined, habilitado = true): Icono {
    return iconoRol(rol, habilitado, false);
  }

  static getSvgRolMovil(rol: string | null | undefined, habilitado = true): Icono {
    return iconoRol(rol, habilitado, true);
  }

  /** The role's label; a role without one is shown by its code. */
  static getNombreRol(rol: string | null | undefined): string {
    const clave = CLAVES_ROL[rol as Rol];
    return clave ? translate(clave) : (rol ?? '');
  }

  static getNombrePersonal(persona: PersonaNombrada): string {
    return this.getNombreNatural(persona);
  }

  /** First name and surnames, blank parts left out. */
  static getNombreNatural(persona: PersonaNombrada): string {
    if (!persona) return '';
    return noVacios(persona.nombre, persona.apellido1, persona.apellido2).join(' ');
  }

  /** Surnames, a comma and the first name; the comma only when there are both. */
  static getNombrePorApellido(persona: PersonaNombrada): string {
    if (!persona) return '';
    const apellidos = noVacios(persona.apellido1, persona.apellido2).join(' ');
    return noVacios(apellidos, persona.nombre).join(', ');
  }
}
