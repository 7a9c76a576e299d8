import { metodosDiferidos } from '../server/modulos/metodosDiferidos';
import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';
import { textosFichaje } from './textos/textos';

// The service and the logic are fetched with the store's first load, not with the start.

const servicioFichaje = metodosDiferidos(
  () => import('./ServicioFichaje').then((m) => m.ServicioFichaje),
  [
    'getConfiguracionPersonalFichaje',
    'getMiConfiguracionGrupoFichaje',
    'getUbicaciones',
    'getMisPasosValidacionAsignados',
    'getConfiguracionesGrupoFichaje',
    'getConfiguracionesPersonalFichaje',
  ],
);

const estadoFichaje = () => import('./LogicaEstadoFichaje').then((m) => m.LogicaEstadoFichaje);

/** Clock-in: its service for the store's loads, the refresh of the current workday, and its texts. */
export const moduloFichaje: ModuloAplicacion = {
  nombre: 'fichaje',
  extensionesStore: { servicioFichaje },
  enlacesSesion: {
    actualizarEstadoFichaje: () => estadoFichaje().then((L) => L.actualziarEstadoFichaje()),
  },
  textos: textosFichaje,
};
