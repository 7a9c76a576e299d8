import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';

/** Clock-in: its service for the store's loads, the refresh of the current workday and its texts, with the session. */
export const moduloFichaje: ModuloAplicacion = {
  nombre: 'fichaje',
  deSesion: () => import('./registrosFichaje').then((m) => m.registrosFichaje),
};
