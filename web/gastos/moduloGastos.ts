import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';

/** Expense notes: the service for the store's loads and the texts, with the session. */
export const moduloGastos: ModuloAplicacion = {
  nombre: 'gastos',
  deSesion: () => import('./registrosGastos').then((m) => m.registrosGastos),
};
