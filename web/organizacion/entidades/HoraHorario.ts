import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';

/** A named set of scheduled clock times. */
export class HoraHorario extends Entidad {
  idHoraHorario = 0;
  nombre = '';
  habilitado = true;
  /** The calendar it belongs to; 0 when shared by all. */
  idCalendario = 0;

  constructor(datos?: Datos<HoraHorario> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idHoraHorario;
  }

  override setId(id: number): void {
    this.idHoraHorario = id;
  }

  override toString(): string {
    return this.nombre;
  }
}
