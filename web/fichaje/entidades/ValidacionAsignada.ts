import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';

/** A validation step assigned to the session user. */
export class ValidacionAsignada extends Entidad {
  idGrupo = 0;
  nombreGrupo = '';
  paso = 0;
  nombrePaso = '';

  constructor(datos?: Datos<ValidacionAsignada> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idGrupo;
  }

  override setId(id: number): void {
    this.idGrupo = id;
  }

  override toString(): string {
    return `${this.nombreGrupo} - ${this.nombrePaso}`;
  }
}
