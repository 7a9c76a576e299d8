import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { conCamposExtra } from './camposExtra';

export const TipoCentroCoste = {
  FACTURABLE: 'FACTURABLE',
  NO_FACTURABLE: 'NO_FACTURABLE',
  PROYECTO: 'PROYECTO',
} as const;
export type TipoCentroCoste = (typeof TipoCentroCoste)[keyof typeof TipoCentroCoste];

/** What hours are booked on: a project, a client's job or an internal task. */
export class CentroCoste extends Entidad {
  idCentroCoste = 0;
  nombre = '';
  /** Sent as null to ask the server for a new automatic code. */
  codigo: string | null = '';
  descripcion = '';
  tipoCentroCoste: TipoCentroCoste = TipoCentroCoste.FACTURABLE;
  fechaAlta = '';
  fechaCierre = '';
  /** Closed: hidden, and no new hours. */
  cerrado = false;
  idDepartamento = 0;
  idTipoTrabajo = 0;
  idCentroTrabajo = 0;
  /** 0: no client. */
  idCliente = 0;
  /** Blocked: no hours in time sheets and no costs in expense notes. */
  bloqueado = false;
  /** Entries outside the dates of its budgets are refused. */
  impedirFueraPresupuesto = false;
  /** The company's extra fields, a JSON text. */
  propiedadesExtra?: string | null;
  /** Activity group offered in entries; 0: the department's activities. */
  idGrupoActividad = 0;
  /** Tag group offered in entries; 0: every tag. */
  idGrupoEtiqueta = 0;

  constructor(datos?: Datos<CentroCoste> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idCentroCoste;
  }

  override setId(id: number): void {
    this.idCentroCoste = id;
  }

  override toString(): string {
    return this.nombre;
  }

  get nombreLog(): string {
    return `${this.idCentroCoste}: ${this.nombre}`;
  }

  override obj(): Record<string, unknown> {
    return conCamposExtra(super.obj(), 'CENTRO_DE_COSTE');
  }
}
