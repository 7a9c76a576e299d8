import { PoliticaSegundoFactor } from '../../acceso/PoliticaSegundoFactor';
import { Entidad } from '../Entidad';
import type { Datos } from './Datos';

/** The company's organisation settings. */
export class ConfiguracionOrganizacion extends Entidad {
  id = 0;
  /** The absence functions are switched on for the company. */
  habilitarAusencias = false;
  politicaSegundoFactor: PoliticaSegundoFactor = PoliticaSegundoFactor.DESACTIVADO;

  constructor(datos?: Datos<ConfiguracionOrganizacion> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.id;
  }

  override setId(id: number): void {
    this.id = id;
  }

  override toString(): string {
    return 'ConfiguracionOrganizacion';
  }
}
