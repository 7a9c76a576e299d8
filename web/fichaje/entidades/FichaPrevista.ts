import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';

/** A scheduled entry or exit of a day. */
export class FichaPrevista extends Entidad {
  /** Minutes from the start of the date; negative: the entry has no time. */
  hora = 0;
  esEntrada = false;
  /** A local key only. */
  _id = 0;

  constructor(datos?: Datos<FichaPrevista> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this._id;
  }

  override setId(id: number): void {
    this._id = id;
  }
}
