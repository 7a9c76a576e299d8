import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';

/** The level of a budget's lines. */
export const TipoDetallePresupuesto = {
  SIN_DETALLE: 'SIN_DETALLE',
  POR_ACTIVIDAD: 'POR_ACTIVIDAD',
  POR_PERSONA: 'POR_PERSONA',
  POR_ACTIVIDAD_Y_PERSONA: 'POR_ACTIVIDAD_Y_PERSONA',
} as const;
export type TipoDetallePresupuesto = (typeof TipoDetallePresupuesto)[keyof typeof TipoDetallePresupuesto];

/** How a budget's costs are computed. */
export const TipoTarifa = {
  SIN_CALCULO_DE_COSTES: 'SIN_CALCULO_DE_COSTES',
  TARIFA_HORA_FIJA: 'TARIFA_HORA_FIJA',
  TARIFA_HORA_POR_ACTIVIDAD: 'TARIFA_HORA_POR_ACTIVIDAD',
  TARIFA_HORA_POR_PERSONA: 'TARIFA_HORA_POR_PERSONA',
} as const;
export type TipoTarifa = (typeof TipoTarifa)[keyof typeof TipoTarifa];

/** A budget of a cost centre over a period: hours, rates and expense estimates. */
export class Presupuesto extends Entidad {
  idPresupuesto = 0;
  idCentroCoste = 0;
  fechaInicio = '';
  fechaFin = '';
  /** Block the cost centre once the budgeted hours are booked. */
  bloquearPorHoras = false;
  minutos = 0;
  /** Locked: read-only. */
  bloqueado = false;
  mostrarAlEquipo = false;
  /** Percentage (0 to 100) at which the person in charge is e-mailed; 0: no e-mail. */
  limiteAviso = 0;
  avisoEnviado = false;
  tipoDetalle: TipoDetallePresupuesto = TipoDetallePresupuesto.SIN_DETALLE;
  tipoTarifa: TipoTarifa = TipoTarifa.SIN_CALCULO_DE_COSTES;
  /** For unbudgeted hours, look for a rate in the activity, the person or the profile first. */
  buscarTarifa = false;
  presupuestoAcordado = 0;
  /** Person-level lines name profiles instead of people. */
  usarPerfiles = false;
  /** The fixed rate, or the lines' average rate. */
  tarifa = 0;
  usarTarifaMediaNoPresupuestados = false;
  tarifaNoPresupuestados = 0;
  /** Percentage added to extra hours. */
  recargoHorasExtra = 0;
  gastosRepercutibles = 0;
  gastosNoRepercutibles = 0;

  constructor(datos?: Datos<Presupuesto> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idPresupuesto;
  }

  override setId(id: number): void {
    this.idPresupuesto = id;
  }

  override toString(): string {
    return `${this.fechaInicio} - ${this.fechaFin}`;
  }
}
