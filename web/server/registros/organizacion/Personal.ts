import { Rol } from '../../acceso/Rol';
import { AbsLogicaCore, type DefinicionCampoExtra } from '../AbsLogicaCore';
import { Entidad } from '../Entidad';
import { AbsLogicaSesion } from '../../sesion/AbsLogicaSesion';
import type { Datos } from './Datos';

/** Completes and serialises a record's extra-field values before it is sent. */
export type SerializadorPropiedadesExtra = (
  datos: Record<string, unknown>,
  campos: DefinicionCampoExtra[],
) => Record<string, unknown>;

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
    return AbsLogicaSesion.rolCumpleRol(this.rol, rol);
  }
}

// The shared layer builds its person objects of this class.
AbsLogicaCore.clasePersonal = Personal;
