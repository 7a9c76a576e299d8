import { registrarUsosTiempos } from '../compartido/tiempos/usosTiempos';
import type { RegistrosModulo } from '../server/modulos/ModuloAplicacion';
import { LogicaAlarma } from './LogicaAlarma';
import { LogicaTiempos } from './LogicaTiempos';
import { ServicioTiempos } from './ServicioTiempos';
import { textosTiempos } from './textos/textos';
import { usosTiemposOrganizacion } from './usosTiemposOrganizacion';

export const registrosTiempos: RegistrosModulo = {
  extensionesStore: { servicioTiempos: ServicioTiempos, logicaTiempos: LogicaTiempos },
  enlacesSesion: {
    iniciarRecordatorio: () => LogicaAlarma.iniciar(),
    pararRecordatorio: () => LogicaAlarma.parar(),
  },
  textos: textosTiempos,
  registrar() {
    registrarUsosTiempos(usosTiemposOrganizacion);
  },
};
