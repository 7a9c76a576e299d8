import type { RegistrosModulo } from '../server/modulos/ModuloAplicacion';
import { ServicioNotaGastos } from './ServicioNotaGastos';
import { textosGastos } from './textos/textos';

export const registrosGastos: RegistrosModulo = {
  extensionesStore: { servicioGastos: ServicioNotaGastos },
  textos: textosGastos,
};
