import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';

/** The AI assistant: its texts, fetched with the session; its chat and service load when first used. */
export const moduloIA: ModuloAplicacion = {
  nombre: 'ia',
  deSesion: () => import('./textos/textos').then((m) => ({ textos: m.textosIA })),
};
