import { Entidad } from '../Entidad';
import type { Datos } from './Datos';

/** Working minutes per weekday, valid in a date range of a calendar. */
export class Horario extends Entidad {
  idHorario = 0;
  nombre = '';
  lunes = 0;
  martes = 0;
  miercoles = 0;
  jueves = 0;
  viernes = 0;
  sabado = 0;
  domingo = 0;
  /** Empty: open. */
  fechaInicio = '';
  fechaFin = '';
  idCalendario = 0;
  /** The schedule-hours set that gives its clock times. */
  idHoraHorario = 0;
  /** The calendar's main schedule, which applies when no dated one does. */
  principal = false;

  constructor(datos?: Datos<Horario> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idHorario;
  }

  override setId(id: number): void {
    this.idHorario = id;
  }

  override toString(): string {
    return this.nombre;
  }
}
