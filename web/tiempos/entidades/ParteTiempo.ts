import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';

/**
 * A time-sheet entry: the minutes of one person on one day, booked on a cost centre, an activity and a
 * tag. Id 0 is an entry that exists only on the client (an empty cell). The fields the server stamps
 * (author, start, rates, timestamps) travel back as they came.
 */
export class ParteTiempo extends Entidad {
  idParteTiempo = 0;
  fecha = '';
  idCentroCoste = 0;
  idActividad = 0;
  idPersonal = 0;
  /** 0: no tag. */
  idEtiqueta = 0;
  /** Who wrote it; new entries send 0. */
  idAutor = 0;
  /** Minute of the day it started; -1 when not recorded. */
  horaInicio = -1;
  /** Normal minutes. */
  duracion = 0;
  /** Extra (overtime) minutes. */
  duracionExtra = 0;
  descripcion = '';
  tarifa = 0;
  tarifaPresupuesto = 0;
  /** "yyyy-MM-dd HH:mm:ss", local time. */
  fechaEntrada = '';
  fechaModificacion = '';

  /** A missing or null value of the data keeps the default. */
  constructor(datos?: Datos<ParteTiempo> | null) {
    super();
    if (datos) {
      this.update(Object.fromEntries(Object.entries(datos).filter(([, valor]) => valor != null)));
    }
  }

  override getId(): number {
    return this.idParteTiempo;
  }

  override setId(id: number): void {
    this.idParteTiempo = id;
  }

  override toString(): string {
    return `Parte de tiempo${this.idParteTiempo} - ${this.fecha}`;
  }
}
