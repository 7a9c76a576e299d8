import { Entidad } from '../Entidad';
import type { Datos } from './Datos';
import { TipoVacaciones } from './TipoVacaciones';

/** The working calendar of one year. */
export class Calendario extends Entidad {
  idCalendario = 0;
  nombre = '';
  descripcion = '';
  /** The year. */
  periodo = 0;
  /** Vacation days granted per year. */
  diasVacaciones = 0;
  tipoVacaciones: TipoVacaciones = TipoVacaciones.LABORABLES;
  /** Last day on which the previous year's remaining vacation may be taken. */
  fechaVacaciones?: string | null;
  /** Region or country codes of the last holiday import, separated by ";"; the first one counts. */
  region?: string | null;
  /** Town of the local holidays. */
  localidad?: string | null;

  constructor(datos?: Datos<Calendario> | null) {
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
    return this.nombre;
  }
}
