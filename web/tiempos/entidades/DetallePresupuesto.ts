import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';

/** A line of a budget: minutes and a rate for an activity, a person or a profile (or a pair). */
export class DetallePresupuesto extends Entidad {
  idDetalle = 0;
  idPresupuesto = 0;
  facturable = true;
  idActividad = 0;
  idPerfil = 0;
  idPersonal = 0;
  minutos = 0;
  tarifa = 0;

  constructor(datos?: Datos<DetallePresupuesto> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idDetalle;
  }

  override setId(id: number): void {
    this.idDetalle = id;
  }

  override toString(): string {
    return `Detalle ${this.idDetalle}`;
  }
}
