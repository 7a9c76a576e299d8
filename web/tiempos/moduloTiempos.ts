import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';

/** The tiempos screens: so far only their texts, fetched with the session. */
export const moduloTiempos: ModuloAplicacion = {
  nombre: 'tiempos',
  deSesion: () => import('./textos/textos').then((m) => ({ textos: m.textosTiempos })),
};
