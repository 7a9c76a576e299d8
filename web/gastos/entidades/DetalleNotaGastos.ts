import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { sinNulos } from './sinNulos';

export const TipoGasto = {
  DIETAS: 'DIETAS',
  ALOJAMIENTO: 'ALOJAMIENTO',
  TRANSPORTE: 'TRANSPORTE',
  KILOMETRAJE: 'KILOMETRAJE',
  OTROS: 'OTROS',
} as const;
export type TipoGasto = (typeof TipoGasto)[keyof typeof TipoGasto];

/** Who paid: the employee, or the company's card. */
export const MedioPago = {
  EFECTIVO: 'EFECTIVO',
  TARJETA_EMPRESA: 'TARJETA_EMPRESA',
} as const;
export type MedioPago = (typeof MedioPago)[keyof typeof MedioPago];

/** One expense of a note. A mileage line carries its distance and price per km, and no amount. */
export class DetalleNotaGastos extends Entidad {
  idDetalle = 0;
  idNotaGastos = 0;
  /** 0: no cost centre charged. */
  idCentroCoste = 0;
  tipo: string = TipoGasto.OTROS;
  descripcion = '';
  /** "yyyy-MM-dd". */
  fecha = '';
  facturable = false;
  importe = 0;
  /** Km of a mileage line. */
  distancia = 0;
  /** Price per km of a mileage line. */
  costeUd = 0;
  tieneJustificante = false;
  /** Can be passed on to the client. */
  repercutible = false;
  medioPago: string = MedioPago.EFECTIVO;

  constructor(datos?: Datos<DetalleNotaGastos> | null) {
    super();
    if (datos) this.update(sinNulos(datos));
  }

  override getId(): number {
    return this.idDetalle;
  }

  override setId(id: number): void {
    this.idDetalle = id;
  }

  override toString(): string {
    return this.descripcion;
  }
}
