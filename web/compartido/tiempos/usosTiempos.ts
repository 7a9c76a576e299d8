import type { KeloWindow } from '../../kelo/window/KeloWindow';

/**
 * What the time sheets answer for the organisation screens below them: a person's data in the auditors'
 * register and the cost centres the person leads. The time-sheet module fills these once a session
 * starts; until then every use fails.
 */

/** A person's data in the auditors' register. */
export interface DatosPersonalICAC {
  idPersonal: number;
  seReporta: boolean;
  tipoPersonal: 'AUDITOR' | 'NO_AUDITOR' | null;
  numeroROAC: string;
  fechaAlta: string | null;
}

/** A cost centre whose partner or person in charge someone is. */
export interface CentroDirigido {
  idCentroCoste: number;
  nombre: string;
  /** The role as the time sheets name it (partner or person in charge). */
  rol: string;
  cerrado: boolean;
  bloqueado: boolean;
}

export interface UsosTiempos {
  /** The person's data as stored (errors of the service reach the caller). */
  getPersonalICAC(
    idPersonal: number,
    owner?: KeloWindow,
  ): Promise<{ [K in keyof DatosPersonalICAC]?: DatosPersonalICAC[K] | null }>;
  /** True when the server stored it. */
  setPersonalICAC(datos: DatosPersonalICAC, owner?: KeloWindow): Promise<boolean>;
  /** The cost centres where the person is partner or in charge, by name. */
  getCentrosDirigidos(idPersonal: number, owner?: KeloWindow): Promise<CentroDirigido[]>;
}

const sinPartes = () => Promise.reject(new Error('Los partes de tiempo no están disponibles'));

/** The operations in use; read them at the moment of use. */
export const usosTiempos: UsosTiempos = {
  getPersonalICAC: sinPartes,
  setPersonalICAC: sinPartes,
  getCentrosDirigidos: sinPartes,
};

export function registrarUsosTiempos(operaciones: Partial<UsosTiempos>): void {
  Object.assign(usosTiempos, operaciones);
}
