import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { sinNulos } from './sinNulos';

/** Who fills a step of the chain. */
export const TipoResponsableGastos = {
  USUARIO: 'USUARIO',
  SUPERVISOR_USUARIO: 'SUPERVISOR_USUARIO',
  RESPONSABLE_CENTRO_COSTE: 'RESPONSABLE_CENTRO_COSTE',
  SOCIO_CENTRO_COSTE: 'SOCIO_CENTRO_COSTE',
  /** Spelled as the server spells it. */
  RESPOSNABLE_DEPARTAMENTO_CENTRO_COSTE: 'RESPOSNABLE_DEPARTAMENTO_CENTRO_COSTE',
} as const;
export type TipoResponsableGastos = (typeof TipoResponsableGastos)[keyof typeof TipoResponsableGastos];

export const NivelAvisoGastos = { NINGUNO: 'NINGUNO', MINIMO: 'MINIMO', MAXIMO: 'MAXIMO' } as const;
export type NivelAvisoGastos = (typeof NivelAvisoGastos)[keyof typeof NivelAvisoGastos];

/** The company's approval chain: who validates, authorises and settles, and how much each is told. */
export class EquipoNotaGastos extends Entidad {
  idEquipo = 0;
  nombre = '';
  general = false;
  tipoValidador: string = TipoResponsableGastos.USUARIO;
  tipoAutorizador: string = TipoResponsableGastos.USUARIO;
  tipoLiquidador: string = TipoResponsableGastos.USUARIO;
  /** The person of a step of kind "USUARIO"; else 0. */
  idValidador = 0;
  idAutorizador = 0;
  idLiquidador = 0;
  nivelAvisoValidador: string = NivelAvisoGastos.NINGUNO;
  nivelAvisoAutorizador: string = NivelAvisoGastos.NINGUNO;
  nivelAvisoLiquidador: string = NivelAvisoGastos.NINGUNO;
  nivelAvisoUsuario: string = NivelAvisoGastos.NINGUNO;

  constructor(datos?: Datos<EquipoNotaGastos> | null) {
    super();
    if (datos) this.update(sinNulos(datos));
  }

  override getId(): number {
    return this.idEquipo;
  }

  override setId(id: number): void {
    this.idEquipo = id;
  }

  override toString(): string {
    return this.nombre;
  }
}
