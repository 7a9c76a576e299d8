import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';
import { textosFichaje } from './textos/textos';

/** The fichaje screens: so far only their texts. */
export const moduloFichaje: ModuloAplicacion = { nombre: 'fichaje', textos: textosFichaje };
