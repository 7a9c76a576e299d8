import { Entidad } from '../../server/registros/Entidad';

/** A person with the role and permissions the screen edits; `cargado` once the permissions are read. */
export class PermisosPersona extends Entidad {
  idPersonal = 0;
  nombre = '';
  email = '';
  rol = '';
  habilitado = true;
  idCentroTrabajo = 0;
  permisos: string[] = [];
  cargado = false;

  constructor(datos?: Partial<PermisosPersona>) {
    super();
    if (datos) this.update(datos);
    this.permisos = [...(datos?.permisos ?? [])];
  }

  override getId(): number {
    return this.idPersonal;
  }

  override toString(): string {
    return this.nombre;
  }

  /** The same role and the same permissions, in any order. */
  override equals(otro: Entidad | null | undefined): boolean {
    if (!(otro instanceof PermisosPersona)) return false;
    const a = [...this.permisos].sort().join();
    const b = [...otro.permisos].sort().join();
    return this.idPersonal === otro.idPersonal && this.rol === otro.rol && a === b;
  }
}
