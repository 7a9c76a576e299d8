import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { sinNulos } from './sinNulos';

/** The company's expense settings: the reference-number format and counter, and the expense year. */
export class ConfiguracionNotasGastos extends Entidad {
  idConfiguracion = 0;
  idCentroTrabajo = 0;
  /** Tokens the server replaces: "{añoL4}", "{añoPQ1L2}", "{numSerieL4}"… */
  formatoNS = '';
  contadorNS = 0;
  ultimoReinicio = 0;
  /** First month (1-based) of the expense year; 0 is read as 1. */
  mesReinicio = 1;
  /** First day (1-based) of the expense year; 0 is read as 1. */
  diaReinicio = 1;
  funcionalidadDistancia = false;
  administrarFuncionalidadDistancia = false;
  /** Receipts may be read by the AI service. */
  usarIa = false;

  constructor(datos?: Datos<ConfiguracionNotasGastos> | null) {
    super();
    if (datos) this.update(sinNulos(datos));
    this.mesReinicio ||= 1;
    this.diaReinicio ||= 1;
  }

  override getId(): number {
    return this.idConfiguracion;
  }

  override setId(id: number): void {
    this.idConfiguracion = id;
  }
}
