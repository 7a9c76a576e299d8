import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';

/** A tag that classifies entries (on site, remote…). */
export class Etiqueta extends Entidad {
  idEtiqueta = 0;
  nombre = '';
  descripcion = '';
  deshabilitada = false;

  constructor(datos?: Datos<Etiqueta> | null) {
    super();
    if (datos) this.update(datos);
  }

  /** The editors' name of the opposite of `deshabilitada`; an accessor, so the record sent keeps the server's field alone. */
  get habilitado(): boolean {
    return !this.deshabilitada;
  }

  set habilitado(valor: boolean) {
    this.deshabilitada = !valor;
  }

  override getId(): number {
    return this.idEtiqueta;
  }

  override setId(id: number): void {
    this.idEtiqueta = id;
  }

  override toString(): string {
    return this.nombre;
  }
}
