import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';

/** The tags a cost centre offers in entries. */
export class GrupoEtiqueta extends Entidad {
  idGrupoEtiqueta = 0;
  nombre = '';
  idEtiquetas: number[] = [];

  constructor(datos?: Datos<GrupoEtiqueta> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idGrupoEtiqueta;
  }

  override setId(id: number): void {
    this.idGrupoEtiqueta = id;
  }

  override toString(): string {
    return this.nombre;
  }
}
