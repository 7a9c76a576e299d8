import { ORDEN_ROLES, Rol } from '../../server/acceso/Rol';
import { AbsLogicaCore, type DefinicionCampoExtra } from '../../server/registros/AbsLogicaCore';
import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from './Datos';

/** Completes and serialises a record's extra-field values before it is sent. */
export type SerializadorPropiedadesExtra = (
  datos: Record<string, unknown>,
  campos: DefinicionCampoExtra[],
) => Record<string, unknown>;

/**
 * The role ranks at or above the minimum (ROOT highest, USER lowest); USER is met by any role, and a
 * minimum outside the ranking by none.
 */
export function rolCumpleRol(rol: string | null | undefined, minimo: string): boolean {
  if (minimo === Rol.USER) return true;
  const propio = ORDEN_ROLES.indexOf(rol as Rol);
  const requerido = ORDEN_ROLES.indexOf(minimo as Rol);
  return propio >= 0 && requerido >= 0 && propio <= requerido;
}

/** A person of the company. */
export class Personal extends Entidad {
  /**
   * The extra-properties codec puts its serialiser here when it loads; until then the stored text is sent
   * as it is.
   */
  static serializarPropiedadesExtra: SerializadorPropiedadesExtra = (datos) => datos;

  idPersonal = 0;
  /** Also the login name. */
  email = '';
  nombre = '';
  apellido1 = '';
  apellido2 = '';
  dni = '';
  habilitado = true;
  idCentroTrabajo = 0;
  idDepartamento = 0;
  idEmpresa = 0;
  idPerfil = 0;
  rol: Rol = Rol.USER;
  /** First day of employment. */
  fechaAlta = '';
  /** Last day of employment; empty while employed. */
  fechaBaja = '';
  tarifa = 0;
  /** The supervising person. */
  supervisor = 0;
  /** Extra-field values, a JSON text. */
  propiedadesExtra?: string | null;

  constructor(datos?: Datos<Personal> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idPersonal;
  }

  override setId(id: number): void {
    this.idPersonal = id;
  }

  override toString(): string {
    const apellido1 = this.apellido1 ? ` ${this.apellido1}` : '';
    const apellido2 = this.apellido2 ? ` ${this.apellido2}` : '';
    return `${this.nombre ?? ''}${apellido1}${apellido2}`;
  }

  get nombreLog(): string {
    return `${this.idPersonal}: ${this.getNombreNatural()}`;
  }

  /** Every defined extra field of people is present in the body. */
  override obj(): Record<string, unknown> {
    return Personal.serializarPropiedadesExtra(super.obj(), AbsLogicaCore.getCamposExtra('PERSONAL'));
  }

  getNombreNatural(): string {
    return AbsLogicaCore.getNombreNatural(this);
  }

  getNombrePersonal(): string {
    return this.getNombreNatural();
  }

  getNombrePorApellido(): string {
    return AbsLogicaCore.getNombrePorApellido(this);
  }

  cumpleRol(rol: Rol): boolean {
    return rolCumpleRol(this.rol, rol);
  }
}
