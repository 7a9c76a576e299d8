import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';

/** A validation step of a clock-in group: who validates, in which order. */
export class PasoValidacion extends Entidad {
  idPaso = 0;
  idGrupo = 0;
  /** The order, from 1. */
  paso = 0;
  nombre = '';
  /** The validator. */
  idPersonal = 0;

  /** The step a new group starts with: its validator still to be chosen. */
  static nuevo(): PasoValidacion {
    return new PasoValidacion({ idPaso: 0, idGrupo: 0, paso: 1, nombre: 'Validar', idPersonal: -1 });
  }

  constructor(datos?: Datos<PasoValidacion> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idPaso;
  }

  override setId(id: number): void {
    this.idPaso = id > 0 ? id : 0;
  }

  override toString(): string {
    return this.nombre;
  }

  toDisplay(): string {
    return `${this.paso}. ${this.nombre}`;
  }

  /** Every field equal, the name compared trimmed. */
  override equals(otro: PasoValidacion | null | undefined): boolean {
    return (
      !!otro &&
      this.idPaso === otro.idPaso &&
      this.idGrupo === otro.idGrupo &&
      this.paso === otro.paso &&
      this.idPersonal === otro.idPersonal &&
      (this.nombre ?? '').trim() === (otro.nombre ?? '').trim()
    );
  }
}
