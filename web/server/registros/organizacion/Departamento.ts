import { Entidad } from '../Entidad';
import type { Datos } from './Datos';
import { rellenarSinDefectos } from './datosSinDefectos';
import { igualesCampoACampo } from './igualdadCampos';

/** A department; departments form a tree through `padre`. */
export class Departamento extends Entidad {
  idDepartamento = 0;
  nombre = '';
  /** Short code. */
  codigo = '';
  /** The person in charge. */
  responsable = 0;
  /** The parent department; 0 at the top level. */
  padre = 0;
  habilitado = true;
  fechaDeshabilitado = '';
  idCentroTrabajo = 0;

  constructor(datos?: Datos<Departamento> | null) {
    super();
    if (datos) rellenarSinDefectos(this, datos, ['habilitado', 'fechaDeshabilitado']);
  }

  override getId(): number {
    return this.idDepartamento;
  }

  override setId(id: number): void {
    this.idDepartamento = id;
  }

  override toString(): string {
    return this.nombre;
  }

  override equals(otro: Entidad | null | undefined): boolean {
    return igualesCampoACampo(this, otro);
  }
}
