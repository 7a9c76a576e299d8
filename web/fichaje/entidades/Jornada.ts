import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { EstadoJornada } from './EstadoJornada';

/** One person's workday register for one calendar date. */
export class Jornada extends Entidad {
  /** 0 or less: not yet stored. */
  idJornada = 0;
  /** "yyyy-MM-dd". */
  fecha = '';
  idPersonal = 0;
  /** A typed register (the group keeps registers): its marks are hours the user types. */
  esRegistro = false;
  comentario = '';
  estado: EstadoJornada = EstadoJornada.ABIERTA;
  motivoRechazo = '';
  /** Who set the current state, and when. */
  idPersonalUltimoEstado = 0;
  fechaUltimoEstado = '';

  constructor(datos?: Datos<Jornada> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idJornada;
  }

  override setId(id: number): void {
    this.idJornada = id;
  }

  override toString(): string {
    return `Jornada del ${this.fecha}`;
  }
}
