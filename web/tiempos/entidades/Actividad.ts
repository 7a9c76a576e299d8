import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { conCamposExtra } from './camposExtra';

/** COMUN and INACTIVIDAD activities belong to every department. */
export const CategoriaActividad = {
  NORMAL: 'NORMAL',
  COMUN: 'COMUN',
  INACTIVIDAD: 'INACTIVIDAD',
} as const;
export type CategoriaActividad = (typeof CategoriaActividad)[keyof typeof CategoriaActividad];

/** What the hours of an entry were spent on. */
export class Actividad extends Entidad {
  idActividad = 0;
  nombre = '';
  codigo = '';
  descripcion = '';
  tipo: CategoriaActividad = CategoriaActividad.NORMAL;
  habilitada = true;
  /** Hourly rate. */
  tarifa = 0;
  propiedadesExtra?: string | null;

  constructor(datos?: Datos<Actividad> | null) {
    super();
    if (datos) this.update(datos);
  }

  /** The editors' name of `habilitada`; an accessor, so the record sent keeps the server's field alone. */
  get habilitado(): boolean {
    return this.habilitada;
  }

  set habilitado(valor: boolean) {
    this.habilitada = valor;
  }

  override getId(): number {
    return this.idActividad;
  }

  override setId(id: number): void {
    this.idActividad = id;
  }

  override toString(): string {
    return this.nombre;
  }

  get nombreLog(): string {
    return `${this.idActividad}: ${this.nombre}`;
  }

  override obj(): Record<string, unknown> {
    return conCamposExtra(super.obj(), 'ACTIVIDAD');
  }
}
