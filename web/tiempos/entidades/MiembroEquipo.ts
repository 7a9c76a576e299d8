import { translate } from '../../kelo/i18n/KeloI18n';

/** A person's role in a cost centre's team. */
export const RolEquipo = { SOCIO: 'SOCIO', MANAGER: 'MANAGER', USUARIO: 'USUARIO' } as const;
export type RolEquipo = (typeof RolEquipo)[keyof typeof RolEquipo];

const TEXTOS_ROL: Record<RolEquipo, string> = {
  SOCIO: 'SOCIO',
  MANAGER: 'RESPONSABLE',
  USUARIO: 'MIEMBRO_EQUIPO',
};

/** The role as the screens name it; an unknown role by its code. */
export function textoRolEquipo(rol: string): string {
  const clave = TEXTOS_ROL[rol as RolEquipo];
  return clave ? translate(clave) : rol;
}

/** A person in a cost centre's team. */
export interface MiembroEquipo {
  idPersonal: number;
  idCentroCoste: number;
  rol: RolEquipo;
}
