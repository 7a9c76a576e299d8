import type { Datos } from '../../server/registros/organizacion/Datos';
import { PruebaPresencia } from './PruebaPresencia';
import { Ubicacion } from './Ubicacion';

/** A location with the checks that recognise it. */
export class UbicacionDetallada extends Ubicacion {
  pruebasPresencia: PruebaPresencia[] = [];

  constructor(datos?: Datos<UbicacionDetallada> | object | null) {
    // The base is built empty: its constructor runs before this field takes its default.
    super();
    if (datos) this.update(datos);
  }

  override update(datos: object): this {
    super.update(datos);
    this.pruebasPresencia = (this.pruebasPresencia ?? []).map((p) => new PruebaPresencia(p));
    return this;
  }
}
