import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';

const DIAS = ['lunes', 'martes', 'miercoles', 'jueves', 'viernes', 'sabado', 'domingo'] as const;

/** One line of a schedule-hours set: the minute of a scheduled mark on each weekday, -1 for none. */
export class DetalleHoraHorario extends Entidad {
  idDetalle = 0;
  idHoraHorario = 0;
  /** The line holds entry marks; set when it is sent. */
  esEntrada?: boolean;
  lunes = -1;
  martes = -1;
  miercoles = -1;
  jueves = -1;
  viernes = -1;
  sabado = -1;
  domingo = -1;

  constructor(datos?: Datos<DetalleHoraHorario> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idDetalle;
  }

  override setId(id: number): void {
    this.idDetalle = id;
  }

  /** Some weekday has a mark. */
  get conHoras(): boolean {
    return DIAS.some((dia) => this[dia] >= 0);
  }
}
