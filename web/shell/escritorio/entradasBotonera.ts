import { AbsLogicaSesion } from '../../server/sesion/AbsLogicaSesion';
import { Rol } from '../../server/acceso/Rol';
import { Rutas } from '../router/Rutas';

/** What decides the main toolbar's entries: the session user's rights and the principal routes available. */
export interface AccesoBotonera {
  /** The user ranks at least MANAGER. */
  responsable: boolean;
  partes: boolean;
  gastos: boolean;
  /** The workday register has something to show (`jornadaDisponible`). */
  jornada: boolean;
  modoSoporte: boolean;
  /** The AI module is active for the user. */
  ia: boolean;
}

/** The toolbar's buttons before the flexible space, by their text key. */
export type EntradaBotonera = 'ADMINISTRAR' | 'PARTES' | 'GASTOS' | 'JORNADA' | 'INFORMES' | 'ASISTENTE';

/**
 * The buttons shown, left to right, for the principal panel `panelActivo`. The workday button stays
 * while the workday register is the active panel, even when it has nothing more to show.
 */
export function entradasBotonera(acceso: AccesoBotonera, panelActivo: string): EntradaBotonera[] {
  const reglas: [EntradaBotonera, boolean][] = [
    ['ADMINISTRAR', acceso.responsable],
    ['PARTES', acceso.partes],
    ['GASTOS', acceso.gastos],
    ['JORNADA', panelActivo === Rutas.REGISTRO_JORNADA || acceso.jornada],
    ['INFORMES', true],
    ['ASISTENTE', acceso.modoSoporte && acceso.ia],
  ];
  return reglas.filter(([, visible]) => visible).map(([entrada]) => entrada);
}

/** What decides the session menu's entries. */
export interface AccesoSesion {
  /** The permission ORG_AUSENCIA. */
  ausencias: boolean;
  /** The user is in charge of a department or supervises somebody. */
  supervisor: boolean;
  /** The permission PT_CORREGIR_PARTES. */
  corregirPartes: boolean;
  /** The platform can end the program. */
  salir: boolean;
}

/** The session menu's entries after its header, by their text key; "-" is the separator. */
export type EntradaSesion =
  | 'MIS_AUSENCIAS'
  | 'ADMINISTRAR_AUSENCIAS'
  | 'SUPERVISAR_PARTES'
  | '-'
  | 'CERRAR_SESION'
  | 'SALIR_DE_QUORVIA';

export function entradasSesion(acceso: AccesoSesion): EntradaSesion[] {
  const reglas: [EntradaSesion, boolean][] = [
    ['MIS_AUSENCIAS', true],
    ['ADMINISTRAR_AUSENCIAS', acceso.ausencias || acceso.supervisor],
    ['SUPERVISAR_PARTES', acceso.corregirPartes],
    ['-', true],
    ['CERRAR_SESION', true],
    ['SALIR_DE_QUORVIA', acceso.salir],
  ];
  return reglas.filter(([, visible]) => visible).map(([entrada]) => entrada);
}

/** The guided tour of the help menu: the administrators' one from SADMIN up, else the users' one. */
export function tutorialDeAyuda(rol: string | null | undefined): string {
  return AbsLogicaSesion.rolCumpleRol(rol, Rol.SADMIN)
    ? 'CONSEJO_PRIMER_ACCESO_QUORVIA_SADMIN'
    : 'CONSEJO_PRIMER_ACCESO_QUORVIA_USER';
}
