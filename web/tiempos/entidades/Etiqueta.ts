import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';

/** A tag that classifies entries (on site, remote…). */
export class Etiqueta extends Entidad {
  idEtiqueta = 0;
  nombre = '';
  descripcion = '';
  deshabilitada = false;

  constructor(datos?: Datos<Etiqueta> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idEtiqueta;
  }

  override setId(id: number): void {
    this.idEtiqueta = id;
  }

  override toString(): string {
    return this.nombre;
  }
}
