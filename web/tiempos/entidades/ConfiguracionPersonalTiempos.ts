import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';

/** A person's grace period: their blocked entries from a date are open until a moment, or for good. */
export class ConfiguracionPersonalTiempos extends Entidad {
  idPersonal = 0;
  /** End of the grace period, "yyyy-MM-dd HH:mm:ss". */
  periodoGracia = '';
  periodoGraciaIlimitado = false;
  /** The first day whose entries the grace period opens. */
  fechaDesbloqueo = '';

  constructor(datos?: Datos<ConfiguracionPersonalTiempos> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idPersonal;
  }

  override setId(id: number): void {
    this.idPersonal = id;
  }

  override toString(): string {
    return `ConfiguracionPersonalTiempos(${this.idPersonal})`;
  }
}
