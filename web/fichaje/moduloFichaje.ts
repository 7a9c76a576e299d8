import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';

/** The fichaje screens: so far only their texts, fetched with the session. */
export const moduloFichaje: ModuloAplicacion = {
  nombre: 'fichaje',
  deSesion: () => import('./textos/textos').then((m) => ({ textos: m.textosFichaje })),
};
