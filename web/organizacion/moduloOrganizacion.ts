import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';
import type { LogicaCalendarioStore } from '../server/store/extensionesStore';
import { ServicioOrganizacion } from './ServicioOrganizacion';
import { textosOrganizacion } from './textos/textos';

/** The calendar logic is loaded with the store's first load, not with the start. */
const logicaCalendario = () => import('./LogicaCalendario').then((m) => m.LogicaCalendario);

const calendarioStore: LogicaCalendarioStore = {
  getAusencias: (desde, hasta) => logicaCalendario().then((L) => L.getAusencias(desde, hasta)),
  getCalendarioEmpresa: (periodo, forzar) =>
    logicaCalendario().then((L) => L.getCalendarioEmpresa(periodo, forzar)),
};

/** The organisation: its service, for the shared layer and the store's loads, the calendar logic and its texts. */
export const moduloOrganizacion: ModuloAplicacion = {
  nombre: 'organizacion',
  servicios: { organizacion: ServicioOrganizacion },
  extensionesStore: { servicioOrganizacion: ServicioOrganizacion, logicaCalendario: calendarioStore },
  textos: textosOrganizacion,
};
