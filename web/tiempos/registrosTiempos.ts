import type { RegistrosModulo } from '../server/modulos/ModuloAplicacion';
import { LogicaTiempos } from './LogicaTiempos';
import { ServicioTiempos } from './ServicioTiempos';
import { textosTiempos } from './textos/textos';

export const registrosTiempos: RegistrosModulo = {
  extensionesStore: { servicioTiempos: ServicioTiempos, logicaTiempos: LogicaTiempos },
  textos: textosTiempos,
};
