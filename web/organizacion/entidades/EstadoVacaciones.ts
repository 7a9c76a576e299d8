import { Calendario } from '../../server/registros/organizacion/Calendario';
import type { Datos } from '../../server/registros/organizacion/Datos';

/** A person's vacation summary of one year, over the calendar that applies to them that year. */
export class EstadoVacaciones extends Calendario {
  /** Vacation days that apply to the person this year. */
  diasVacacionesEfectivos = 0;
  idPersonal = 0;
  /** Days left over from the previous year. */
  pendientesPeriodoAnterior = 0;
  /** The part of those days that still counts this year; sent by the server. */
  pendientesPeriodoAnteriorEfectivas?: number;
  /** Days still to take this year. */
  pendientesPeriodoActual = 0;
  /** Days fixed by the company as collective vacation. */
  organizacion = 0;
  /** Days of granted vacation absences. */
  ausenciasConfirmadas = 0;
  /** Days of requested, undecided vacation absences. */
  ausenciasSolicitadas = 0;
  /** Last day for the previous year's days. */
  fechaVacacionesPeriodoAnterior?: string | null;

  constructor(datos?: Datos<EstadoVacaciones> | null) {
    super();
    if (datos) this.update(datos);
  }
}
