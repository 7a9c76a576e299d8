import { TipoActividad } from '../../acceso/TipoActividad';
import { Entidad } from '../Entidad';
import { AbsLogicaSesion } from '../../sesion/AbsLogicaSesion';
import type { Datos } from './Datos';

/** The company. */
export class Empresa extends Entidad {
  idEmpresa = 0;
  nombre = '';
  descripcion = '';
  url = '';
  /** Blocked by the service. */
  bloqueada = false;
  /** Currency text shown beside amounts. */
  moneda = '';
  /** Time-zone offset in hours. */
  zonaHoraria = 1;
  ajustarHorarioVerano = true;
  /** Public id; the key of the company logo download. */
  idPublico = '';
  /** The server's own client number, carried and sent back unchanged. */
  idClienteFG = 0;
  tipoActividad: TipoActividad = TipoActividad.OTROS;

  constructor(datos?: Datos<Empresa> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idEmpresa;
  }

  override setId(id: number): void {
    this.idEmpresa = id;
  }

  override toString(): string {
    return this.nombre;
  }

  get nombreLog(): string {
    return `${this.idEmpresa}: ${this.nombre}`;
  }
}

// The session logic's company of the session is a record of this class.
AbsLogicaSesion.claseEmpresa = Empresa;
