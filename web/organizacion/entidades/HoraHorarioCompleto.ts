import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { HoraHorario } from './HoraHorario';

/**
 * The clock times of a schedule-hours set by weekday, Monday first: entry, exit, entry, exit, each the
 * minute of the day or -1 for none.
 */
export type MarcasSemana = number[][];

/** A schedule-hours set with its clock times: an entry of the schedule-hours editor. */
export class HoraHorarioCompleto extends Entidad {
  idHoraHorario = 0;
  nombre = '';
  habilitado = true;
  /** The calendar it belongs to; 0 when shared by all. */
  idCalendario = 0;
  /** Absent: not loaded yet. */
  marcas?: MarcasSemana;

  constructor(datos?: Datos<HoraHorarioCompleto> | null) {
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

  esCompartido(): boolean {
    return this.idCalendario === 0;
  }

  /** Times not loaded yet are no field at all, so that such a record equals its stored version. */
  override obj(): Record<string, unknown> {
    const datos = super.obj();
    if (datos.marcas === undefined) delete datos.marcas;
    return datos;
  }

  /** The set as the server keeps it, without its clock times. */
  conjunto(): HoraHorario {
    const { idHoraHorario, nombre, habilitado, idCalendario } = this;
    return new HoraHorario({ idHoraHorario, nombre, habilitado, idCalendario });
  }
}
