import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';
import { textosGastos } from './textos/textos';

/** The gastos screens: so far only their texts. */
export const moduloGastos: ModuloAplicacion = { nombre: 'gastos', textos: textosGastos };
