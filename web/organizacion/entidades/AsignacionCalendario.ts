import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';

/** Who uses a calendar: the whole company, work centres and people. */
export class AsignacionCalendario extends Entidad {
  idCalendario = 0;
  aEmpresa = false;
  idsCentroTrabajo: number[] = [];
  idsPersonal: number[] = [];

  constructor(datos?: Datos<AsignacionCalendario> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idCalendario;
  }

  override setId(id: number): void {
    this.idCalendario = id;
  }

  override toString(): string {
    return String(this.idCalendario);
  }
}
