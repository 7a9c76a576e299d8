import { Entidad } from '../Entidad';
import type { Datos } from './Datos';
import { rellenarSinDefectos } from './datosSinDefectos';
import { igualesCampoACampo } from './igualdadCampos';

/** A work centre of the company. */
export class CentroTrabajo extends Entidad {
  idCentroTrabajo = 0;
  nombre = '';
  direccion = '';
  /** Postal code. */
  CP = '';
  provincia = '';
  pais = '';
  telefono1 = '';
  telefono2 = '';
  email1 = '';
  email2 = '';
  url = '';
  habilitado = true;
  /** The day on which it was disabled. */
  fechaDeshabilitado = '';

  constructor(datos?: Datos<CentroTrabajo> | null) {
    super();
    if (datos) rellenarSinDefectos(this, datos, ['habilitado', 'fechaDeshabilitado']);
  }

  override getId(): number {
    return this.idCentroTrabajo;
  }

  override setId(id: number): void {
    this.idCentroTrabajo = id;
  }

  override toString(): string {
    return this.nombre;
  }

  get nombreLog(): string {
    return `${this.idCentroTrabajo}: ${this.nombre}`;
  }

  override equals(otro: Entidad | null | undefined): boolean {
    return igualesCampoACampo(this, otro);
  }
}
