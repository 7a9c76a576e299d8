import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';

/** A person's clock-in settings: the group, and the automatic clock-in and clock-out. */
export class ConfiguracionPersonalFichaje extends Entidad {
  idPersonal = 0;
  /** 0 or less: no group, clock-in not configured. */
  idGrupo = 0;
  /** "ENVIO_DE_NOTIFICACIONES". */
  notificaciones = false;
  /** Clock in at the first start of the day. */
  fichajeConInicio = false;
  /** Clock out when the desktop session ends. */
  fichajeCierreWindows = false;

  constructor(datos?: Datos<ConfiguracionPersonalFichaje> | null) {
    super();
    if (datos) this.update(datos);
  }

  /** The given fields as they are. */
  override update(datos: object): this {
    Object.assign(this, datos);
    return this;
  }

  override getId(): number {
    return this.idPersonal;
  }

  override setId(id: number): void {
    this.idPersonal = id;
  }

  override toString(): string {
    return String(this.idPersonal);
  }

  override equals(otro: ConfiguracionPersonalFichaje | null | undefined): boolean {
    return (
      !!otro &&
      this.idPersonal === otro.idPersonal &&
      this.idGrupo === otro.idGrupo &&
      this.notificaciones === otro.notificaciones &&
      this.fichajeConInicio === otro.fichajeConInicio &&
      this.fichajeCierreWindows === otro.fichajeCierreWindows
    );
  }
}
