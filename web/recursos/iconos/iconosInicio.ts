import { SlidersHorizontal, Smartphone, SquareAsterisk } from 'lucide';
import { lucide, strokes } from '../../kelo/icon/keloIconDrawing';
import { dibujarIcono } from './dibujarIcono';
import { MARCA, MARCA_LOGIN } from './marca';

// The icons of the start, the login and the panel of screens not yet available, apart from the rest of
// the set so that the script the login waits for carries only these.

const COLOR_MARCA = 'var(--quorvia-marca, #0f766e)';

export const icots_quorvia = dibujarIcono(MARCA, COLOR_MARCA);
export const icots_quorvia_login = dibujarIcono(MARCA_LOGIN, COLOR_MARCA);
export const icots_clave = dibujarIcono(lucide(SquareAsterisk));
/** Lucide's phone with a check on its screen. */
export const icots_segundoFactor = dibujarIcono(
  strokes(`${lucide(Smartphone).markup}<path d="m9.5 10 1.8 1.8 3.2-3.3"/>`),
);
export const icots_opciones = dibujarIcono(lucide(SlidersHorizontal));
