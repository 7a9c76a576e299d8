import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';
import type { TipoPersonalICAC } from './TipoPersonalICAC';

/** A person's data in the auditors' register. */
export class PersonalICAC extends Entidad {
  idPersonal = 0;
  /** The person is reported. */
  seReporta = false;
  tipoPersonal: TipoPersonalICAC | null = null;
  /** Registration number in the auditors' register. */
  numeroROAC = '';
  fechaAlta: string | null = null;

  constructor(datos?: Datos<PersonalICAC> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idPersonal;
  }

  override setId(id: number): void {
    this.idPersonal = id;
  }
}
