import { metodosDiferidos } from '../server/modulos/metodosDiferidos';
import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';
import { ServicioOrganizacion } from './ServicioOrganizacion';
import { textosOrganizacion } from './textos/textos';

/** The calendar logic, loaded with the store's first load rather than with the start. */
const logicaCalendario = metodosDiferidos(
  () => import('./LogicaCalendario').then((m) => m.LogicaCalendario),
  ['getAusencias', 'getCalendarioEmpresa'],
);

/** The organisation: its service, for the shared layer and the store's loads, the calendar logic's caches and its texts. */
export const moduloOrganizacion: ModuloAplicacion = {
  nombre: 'organizacion',
  servicios: { organizacion: ServicioOrganizacion },
  extensionesStore: { servicioOrganizacion: ServicioOrganizacion, logicaCalendario },
  textos: textosOrganizacion,
};
