import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';

/** The informes screens: so far only their texts, fetched with the session. */
export const moduloInformes: ModuloAplicacion = {
  nombre: 'informes',
  deSesion: () => import('./textos/textos').then((m) => ({ textos: m.textosInformes })),
};
