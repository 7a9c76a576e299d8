import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';

/** A place where marks are made: of a work centre or of a client. */
export class Ubicacion extends Entidad {
  idUbicacion = 0;
  nombre = '';
  descripcion = '';
  idCentroTrabajo = 0;
  idCliente = 0;

  constructor(datos?: Datos<Ubicacion> | object | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idUbicacion;
  }

  override setId(id: number): void {
    this.idUbicacion = id;
  }

  override toString(): string {
    return this.nombre;
  }
}
