import { Entidad } from '../Entidad';
import type { Datos } from './Datos';
import { IconoTipoAusencia } from './IconoTipoAusencia';

/** A kind of absence and its rules. */
export class TipoAusencia extends Entidad {
  idTipoAusencia = 0;
  nombre = '';
  /** Its days are charged to the vacation balance. */
  descuentaVacaciones = false;
  /** A request waits for a decision (the server's spelling). */
  necesitaAprovacion = false;
  /** Documents may be attached. */
  permiteJustificante = false;
  /** No time-sheet entries may be made on its days. */
  impedirEntradaDatos = false;
  /** Its hours count as worked. */
  compensaHoras = false;
  icono: IconoTipoAusencia = IconoTipoAusencia.VACACION;
  habilitado = true;

  constructor(datos?: Datos<TipoAusencia> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idTipoAusencia;
  }

  override setId(id: number): void {
    this.idTipoAusencia = id;
  }

  override toString(): string {
    return this.nombre;
  }
}
