import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';

export const TipoTrabajoICAC = { AUDITORIA: 'AUDITORIA', OTROS: 'OTROS' } as const;
export type TipoTrabajoICAC = (typeof TipoTrabajoICAC)[keyof typeof TipoTrabajoICAC];

/** What a cost centre reports to the auditors' regulator. */
export class CentroCosteICAC extends Entidad {
  idCentroCoste = 0;
  seReporta = false;
  /** A campaign of two two-digit years, "25-26". */
  periodo = '';
  tipoTrabajo: TipoTrabajoICAC = TipoTrabajoICAC.OTROS;

  constructor(datos?: Datos<CentroCosteICAC> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idCentroCoste;
  }

  override setId(id: number): void {
    this.idCentroCoste = id;
  }

  override toString(): string {
    return String(this.idCentroCoste);
  }
}
