import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';

/** The activities a cost centre offers in entries. */
export class GrupoActividad extends Entidad {
  idGrupoActividad = 0;
  nombre = '';
  idActividades: number[] = [];
  /** Only those of the group's activities that the user's department also has are offered. */
  porDepartamento = false;

  constructor(datos?: Datos<GrupoActividad> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idGrupoActividad;
  }

  override setId(id: number): void {
    this.idGrupoActividad = id;
  }

  override toString(): string {
    return this.nombre;
  }
}
