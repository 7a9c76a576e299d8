import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';
import { textosTiempos } from './textos/textos';

/** The tiempos screens: so far only their texts. */
export const moduloTiempos: ModuloAplicacion = { nombre: 'tiempos', textos: textosTiempos };
