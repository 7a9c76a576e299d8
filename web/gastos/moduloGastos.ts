import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';

/** The gastos screens: so far only their texts, fetched with the session. */
export const moduloGastos: ModuloAplicacion = {
  nombre: 'gastos',
  deSesion: () => import('./textos/textos').then((m) => ({ textos: m.textosGastos })),
};
