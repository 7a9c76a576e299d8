import { Entidad } from '../Entidad';
import type { Datos } from './Datos';

/** A professional profile, with its hourly rate. */
export class Perfil extends Entidad {
  idPerfil = 0;
  nombre = '';
  descripcion = '';
  /** Training. */
  formacion = '';
  /** Other notes. */
  otros = '';
  tarifa = 0;
  habilitado = true;
  fechaDeshabilitado = '';

  constructor(datos?: Datos<Perfil> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idPerfil;
  }

  override setId(id: number): void {
    this.idPerfil = id;
  }

  override toString(): string {
    return this.nombre;
  }
}
