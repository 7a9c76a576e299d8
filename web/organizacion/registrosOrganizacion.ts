import type { RegistrosModulo } from '../server/modulos/ModuloAplicacion';
import { LogicaCalendario } from './LogicaCalendario';
import { ServicioOrganizacion } from './ServicioOrganizacion';
import { textosOrganizacion } from './textos/textos';

export const registrosOrganizacion: RegistrosModulo = {
  servicios: { organizacion: ServicioOrganizacion },
  extensionesStore: { servicioOrganizacion: ServicioOrganizacion, logicaCalendario: LogicaCalendario },
  textos: textosOrganizacion,
};
