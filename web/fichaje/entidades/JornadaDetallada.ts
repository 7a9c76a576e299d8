import { Entidad } from '../../server/registros/Entidad';
import { Ausencia } from '../../server/registros/organizacion/Ausencia';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { Ficha } from './Ficha';
import { FichaPrevista } from './FichaPrevista';
import { Jornada } from './Jornada';

/** A workday with its marks and what the person's calendar foresees for its date. */
export class JornadaDetallada extends Jornada {
  fichas: Ficha[] = [];
  /** Minutes of work the calendar and schedule foresee. */
  horasCalendario = 0;
  horarioPrevisto: FichaPrevista[] = [];
  esFiesta = false;
  /** The absence that covers the date. */
  ausencia: Ausencia | null = null;

  constructor(datos?: Datos<JornadaDetallada> | object | null) {
    // The base is built empty: its constructor runs before these fields take their defaults.
    super();
    if (datos) this.update(datos);
  }

  override update(datos: object): this {
    super.update(datos);
    this.fichas = Entidad.hydrateList(this.fichas, Ficha);
    this.horarioPrevisto = Entidad.hydrateList(this.horarioPrevisto, FichaPrevista);
    this.ausencia = this.ausencia ? new Ausencia(this.ausencia) : null;
    return this;
  }

  override toString(): string {
    return `Jornada Detallada del ${this.fecha}`;
  }
}
