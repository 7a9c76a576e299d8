import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';

/**
 * The reports part: its texts and the printing other screens use, fetched with the session; the
 * screens load with their routes.
 */
export const moduloInformes: ModuloAplicacion = {
  nombre: 'informes',
  deSesion: () => import('./registrosInformes').then((m) => m.registrosInformes),
};
