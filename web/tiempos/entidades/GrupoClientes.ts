import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { rellenarSinDefectos } from '../../server/registros/organizacion/datosSinDefectos';
import { igualesCampoACampo } from '../../server/registros/organizacion/igualdadCampos';

/** A group of clients (public sector, industry…). */
export class GrupoClientes extends Entidad {
  idGrupo = 0;
  nombre = '';
  codigo = '';
  descripcion = '';

  constructor(datos?: Datos<GrupoClientes> | null) {
    super();
    if (datos) rellenarSinDefectos(this, datos);
  }

  override getId(): number {
    return this.idGrupo;
  }

  override setId(id: number): void {
    this.idGrupo = id;
  }

  override toString(): string {
    return this.nombre;
  }

  get nombreLog(): string {
    return `${this.idGrupo}: ${this.nombre}`;
  }

  /** The fields of the other group, texts by the framework's comparison. */
  override equals(otro: Entidad | null | undefined): boolean {
    return igualesCampoACampo(this, otro);
  }
}
