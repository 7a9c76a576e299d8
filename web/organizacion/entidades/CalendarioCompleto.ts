import { Entidad } from '../../server/registros/Entidad';
import { AsignacionCalendario } from './AsignacionCalendario';
import { Calendario } from '../../server/registros/organizacion/Calendario';
import { Fiesta } from '../../server/registros/organizacion/Fiesta';
import { Horario } from '../../server/registros/organizacion/Horario';

/** What a complete calendar is built from: its parts, plain or as records. */
export interface DatosCalendarioCompleto {
  calendario?: ConstructorParameters<typeof Calendario>[0] | Calendario;
  fiestas?: readonly (ConstructorParameters<typeof Fiesta>[0] | Fiesta)[] | null;
  horarios?: readonly (ConstructorParameters<typeof Horario>[0] | Horario)[] | null;
  vinculaciones?: ConstructorParameters<typeof AsignacionCalendario>[0] | AsignacionCalendario | null;
}

/** A calendar with its holidays, schedules and assignments: an entry of the calendar editor. */
export class CalendarioCompleto extends Entidad {
  idCalendario = 0;
  calendario: Calendario;
  /** Absent: not loaded yet. */
  fiestas?: Fiesta[];
  horarios?: Horario[];
  /** Absent: not loaded yet. */
  vinculaciones?: AsignacionCalendario;

  constructor(datos: DatosCalendarioCompleto = {}) {
    super();
    this.calendario = new Calendario(datos.calendario);
    this.idCalendario = this.calendario.idCalendario;
    const nuevo = this.idCalendario <= 0;
    if (datos.fiestas) this.fiestas = datos.fiestas.map((f) => new Fiesta(f));
    else if (nuevo) this.fiestas = [];
    if (datos.horarios) this.horarios = datos.horarios.map((h) => new Horario(h));
    else if (nuevo) this.horarios = [];
    if (datos.vinculaciones) this.vinculaciones = new AsignacionCalendario(datos.vinculaciones);
  }

  override getId(): number {
    return this.calendario.idCalendario;
  }

  override setId(id: number): void {
    this.calendario.setId(id);
    this.idCalendario = id;
  }

  override toString(): string {
    return this.calendario.toString();
  }

  /** Assigned to the company, a work centre or a person, as far as the assignments are loaded. */
  get estaVinculado(): boolean {
    const v = this.vinculaciones;
    return !!v && (v.aEmpresa || v.idsCentroTrabajo.length > 0 || v.idsPersonal.length > 0);
  }

  setCalendario(calendario: Calendario): void {
    this.calendario = calendario;
    this.idCalendario = calendario.idCalendario;
  }
}
