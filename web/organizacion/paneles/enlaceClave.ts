import type { KeloWindow } from '../../kelo/window/KeloWindow';

/** Acts on a person's login (sets a password by hand, resets the second factor); answers whether it was done. */
export type AccionAcceso = (idPersonal: number, owner?: KeloWindow) => Promise<boolean>;

let cambioClave: AccionAcceso | undefined;
let restablecimientoSegundoFactor: AccionAcceso | undefined;

/** The shell gives the people editor its password dialog, which lives above the features. */
export function registrarCambioClave(fn: AccionAcceso): void {
  cambioClave = fn;
}

/** The shell gives the people editor the reset of a person's second factor, which lives above the features. */
export function registrarRestablecerSegundoFactor(fn: AccionAcceso): void {
  restablecimientoSegundoFactor = fn;
}

export function cambiarClave(idPersonal: number, owner?: KeloWindow): Promise<boolean> {
  return cambioClave ? cambioClave(idPersonal, owner) : Promise.resolve(false);
}

export function restablecerSegundoFactor(idPersonal: number, owner?: KeloWindow): Promise<boolean> {
  return restablecimientoSegundoFactor
    ? restablecimientoSegundoFactor(idPersonal, owner)
    : Promise.resolve(false);
}
