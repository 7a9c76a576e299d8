import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { sinNulos } from './sinNulos';

/** The people the server resolved for each step of one note; 0 or less: nobody. */
export class ResponsablesNotaGastos extends Entidad {
  idNotaGastos = 0;
  idValidador = 0;
  idAutorizador = 0;
  idLiquidador = 0;

  constructor(datos?: Datos<ResponsablesNotaGastos> | null) {
    super();
    if (datos) this.update(sinNulos(datos));
  }

  override getId(): number {
    return this.idNotaGastos;
  }

  override setId(id: number): void {
    this.idNotaGastos = id;
  }
}
