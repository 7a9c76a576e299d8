import type { RegistrosModulo } from '../server/modulos/ModuloAplicacion';
import { comprobacionesInicioJornada } from './comprobacionesInicioJornada';
import { LogicaEstadoFichaje } from './LogicaEstadoFichaje';
import { LogicaSalidaCierreSesion } from './LogicaSalidaCierreSesion';
import { ServicioFichaje } from './ServicioFichaje';
import { textosFichaje } from './textos/textos';

export const registrosFichaje: RegistrosModulo = {
  extensionesStore: { servicioFichaje: ServicioFichaje },
  enlacesSesion: {
    actualizarEstadoFichaje: () => LogicaEstadoFichaje.actualziarEstadoFichaje(),
    iniciarSalidaCierreSesion: () => LogicaSalidaCierreSesion.iniciar(),
    actualizarSalidaCierreSesion: () => LogicaSalidaCierreSesion.actualizar(),
  },
  textos: textosFichaje,
  registrar() {
    LogicaEstadoFichaje.comprobaciones = comprobacionesInicioJornada;
  },
};
