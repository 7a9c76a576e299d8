import { Entidad } from '../Entidad';
import type { Datos } from './Datos';
import { rellenarSinDefectos } from './datosSinDefectos';
import { igualesCampoACampo } from './igualdadCampos';

/** A work type, which belongs to a department. */
export class TipoTrabajo extends Entidad {
  idTipoTrabajo = 0;
  nombre = '';
  codigo = '';
  descripcion = '';
  idDepartamento = 0;
  habilitado = true;
  fechaDeshabilitado = '';

  constructor(datos?: Datos<TipoTrabajo> | null) {
    super();
    if (datos) rellenarSinDefectos(this, datos);
  }

  override getId(): number {
    return this.idTipoTrabajo;
  }

  override setId(id: number): void {
    this.idTipoTrabajo = id;
  }

  override toString(): string {
    return this.nombre;
  }

  override equals(otro: Entidad | null | undefined): boolean {
    return igualesCampoACampo(this, otro);
  }
}
