import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { rellenarSinDefectos } from '../../server/registros/organizacion/datosSinDefectos';
import { igualesCampoACampo } from '../../server/registros/organizacion/igualdadCampos';
import { conCamposExtra } from './camposExtra';

/**
 * A client of the company. Built from data it carries the data's fields and no others; built empty, the
 * defaults.
 */
export class Cliente extends Entidad {
  idCliente = 0;
  nombre = '';
  codigo = '';
  descripcion = '';
  /** 0: any work centre. */
  idCentroTrabajo = 0;
  propiedadesExtra?: string | null;
  /** 0: no group. */
  idGrupo = 0;
  /** Tax id. */
  cif = '';

  constructor(datos?: Datos<Cliente> | null) {
    super();
    if (datos) rellenarSinDefectos(this, datos);
  }

  override getId(): number {
    return this.idCliente;
  }

  override setId(id: number): void {
    this.idCliente = id;
  }

  override toString(): string {
    return this.nombre;
  }

  get nombreLog(): string {
    return `${this.idCliente}: ${this.nombre}`;
  }

  override obj(): Record<string, unknown> {
    return conCamposExtra(super.obj(), 'CLIENTE');
  }

  /** Field by field over both records' fields: texts by the framework's comparison, empty equals missing. */
  override equals(otro: Entidad | null | undefined): boolean {
    return !!otro && igualesCampoACampo(this, otro) && igualesCampoACampo(otro, this);
  }
}
