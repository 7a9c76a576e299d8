import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';

/** A person's membership of a clock-in group. */
export class MiembroGrupoFichaje extends Entidad {
  idPersonal = 0;
  idGrupo = 0;

  constructor(datos?: Datos<MiembroGrupoFichaje> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idPersonal;
  }

  override setId(id: number): void {
    this.idPersonal = id;
  }
}
