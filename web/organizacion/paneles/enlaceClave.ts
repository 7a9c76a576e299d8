import type { KeloWindow } from '../../kelo/window/KeloWindow';

/** Sets a person's password by hand; answers whether it was set. */
export type CambioClave = (idPersonal: number, owner?: KeloWindow) => Promise<boolean>;

let cambioClave: CambioClave | undefined;

/** The shell gives the people editor its password dialog, which lives above the features. */
export function registrarCambioClave(fn: CambioClave): void {
  cambioClave = fn;
}

export function cambiarClave(idPersonal: number, owner?: KeloWindow): Promise<boolean> {
  return cambioClave ? cambioClave(idPersonal, owner) : Promise.resolve(false);
}
