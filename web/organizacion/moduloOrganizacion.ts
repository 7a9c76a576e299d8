import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';

/**
 * The organisation: its service, for the shared layer and the store's loads, the calendar logic's caches
 * and its texts, with the session.
 */
export const moduloOrganizacion: ModuloAplicacion = {
  nombre: 'organizacion',
  deSesion: () => import('./registrosOrganizacion').then((m) => m.registrosOrganizacion),
};
