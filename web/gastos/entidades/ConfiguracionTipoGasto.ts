import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { TipoGasto } from './DetalleNotaGastos';
import { sinNulos } from './sinNulos';

/** The company's settings of one expense type: its own name and, for mileage, the price per km. */
export class ConfiguracionTipoGasto extends Entidad {
  /** Spelled as the server spells it. */
  idTipoGrasto = 0;
  tipoGasto: string = TipoGasto.OTROS;
  costeUnitario = 0;
  /** Shown instead of the standard text when not empty. */
  nombre = '';
  descripcion = '';

  constructor(datos?: Datos<ConfiguracionTipoGasto> | null) {
    super();
    if (datos) this.update(sinNulos(datos));
  }

  override getId(): number {
    return this.idTipoGrasto;
  }

  override setId(id: number): void {
    this.idTipoGrasto = id;
  }

  override toString(): string {
    return this.nombre;
  }
}
