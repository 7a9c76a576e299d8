import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';
import { textosInformes } from './textos/textos';

/** The informes screens: so far only their texts. */
export const moduloInformes: ModuloAplicacion = { nombre: 'informes', textos: textosInformes };
