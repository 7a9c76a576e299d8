import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';

/** The informes screens: their texts, fetched with the session; the screens load with their routes. */
export const moduloInformes: ModuloAplicacion = {
  nombre: 'informes',
  deSesion: () => import('./textos/textos').then((m) => ({ textos: m.textosInformes })),
};
