import type { KeloDateInput } from '../../../kelo/util/KeloDateText';
import { Entidad } from '../Entidad';
import type { Datos } from './Datos';
import { diaEnRango } from './dias';

/** A public holiday or a range of collective vacation days of a calendar. */
export class Fiesta extends Entidad {
  idFiesta = 0;
  fechaInicio = '';
  /** Empty for a single day. */
  fechaFin = '';
  descripcion = '';
  idCalendario = 0;
  /** A collective vacation day rather than a public holiday. */
  esVacacion = false;

  constructor(datos?: Datos<Fiesta> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idFiesta;
  }

  override setId(id: number): void {
    this.idFiesta = id;
  }

  override toString(): string {
    return this.descripcion;
  }

  /** The day lies within the holiday, both ends included. */
  fechaCoincide(fecha: KeloDateInput): boolean {
    return diaEnRango(fecha, this.fechaInicio, this.fechaFin);
  }
}
