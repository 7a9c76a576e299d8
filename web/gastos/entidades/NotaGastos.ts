import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { sinNulos } from './sinNulos';

/** The states of a note; "TODOS" and "SOLO_MODIFICABLES" only filter the list and are never stored. */
export const EstadoNotaGastos = {
  BORRADOR: 'BORRADOR',
  ENVIADO: 'ENVIADO',
  VALIDADO: 'VALIDADO',
  AUTORIZADO: 'AUTORIZADO',
  LIQUIDADO: 'LIQUIDADO',
  RECHAZADA_VALIDACION: 'RECHAZADA_VALIDACION',
  RECHAZADA_AUTORIZACION: 'RECHAZADA_AUTORIZACION',
  BORRADO: 'BORRADO',
  RECIBIDO: 'RECIBIDO',
  TODOS: 'TODOS',
  SOLO_MODIFICABLES: 'SOLO_MODIFICABLES',
} as const;
export type EstadoNotaGastos = (typeof EstadoNotaGastos)[keyof typeof EstadoNotaGastos];

/**
 * An expense note: the expenses one employee asks the company to pay back, on their way through the
 * approval chain. The server gives the entry date, the reference number and the step fields.
 */
export class NotaGastos extends Entidad {
  idNotaGastos = 0;
  idPersonal = 0;
  /** Entry date; empty until stored. */
  fecha = '';
  /** Advance already paid to the employee. */
  anticipo = 0;
  descripcion = '';
  /** A text of `EstadoNotaGastos` as the server sent it; an unknown one is kept, never acted on. */
  estado: string = EstadoNotaGastos.BORRADOR;
  fechaEstado = '';
  idPersonalValidacion = 0;
  idPersonalAutorizacion = 0;
  idPersonalLiquidacion = 0;
  /** Reason of the last rejection. */
  motivo = '';
  /** Empty until the server numbers the note. */
  numeroSerie = '';
  fechaValidacion = '';
  fechaAutorizacion = '';
  fechaLiquidacion = '';
  fechaRecepcion = '';
  total = 0;
  /** What is paid to the employee: total minus advance minus company card. */
  liquidar = 0;
  /** What was paid with the company card. */
  tarjeta = 0;

  constructor(datos?: Datos<NotaGastos> | null) {
    super();
    if (datos) this.update(sinNulos(datos));
  }

  override getId(): number {
    return this.idNotaGastos;
  }

  override setId(id: number): void {
    this.idNotaGastos = id;
  }

  override toString(): string {
    return this.descripcion;
  }
}
