import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';
import { ServicioOrganizacion } from './ServicioOrganizacion';
import { textosOrganizacion } from './textos/textos';

/** The organisation: its service, for the shared layer and the store's loads, and its texts. */
export const moduloOrganizacion: ModuloAplicacion = {
  nombre: 'organizacion',
  servicios: { organizacion: ServicioOrganizacion },
  extensionesStore: { servicioOrganizacion: ServicioOrganizacion },
  textos: textosOrganizacion,
};
