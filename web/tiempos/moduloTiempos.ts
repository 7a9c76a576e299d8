import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';

/** Time sheets: the service for the store's loads, the cost-centre logic the store calls on, and the texts, with the session. */
export const moduloTiempos: ModuloAplicacion = {
  nombre: 'tiempos',
  deSesion: () => import('./registrosTiempos').then((m) => m.registrosTiempos),
};
