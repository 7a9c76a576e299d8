import type { RegistrosModulo } from '../server/modulos/ModuloAplicacion';
import { LogicaCalendario } from './LogicaCalendario';
import { ServicioOrganizacion } from './ServicioOrganizacion';
import { registrarEditoresSeleccion } from './paneles/editoresSeleccion';
import { textosOrganizacion } from './textos/textos';

export const registrosOrganizacion: RegistrosModulo = {
  servicios: { organizacion: ServicioOrganizacion },
  extensionesStore: { servicioOrganizacion: ServicioOrganizacion, logicaCalendario: LogicaCalendario },
  textos: textosOrganizacion,
  registrar: () =>
    registrarEditoresSeleccion({
      perfil: () => import('./paneles/QuorviaPanelPerfil').then((m) => m.QuorviaPanelPerfil),
      centroTrabajo: () => import('./paneles/YqPanelCentroTrabajo').then((m) => m.YqPanelCentroTrabajo),
      departamento: () =>
        import('./paneles/QuorviaPanelDepartamento').then((m) => m.QuorviaPanelDepartamento),
      personal: () => import('./paneles/QuorviaPanelPersonal').then((m) => m.QuorviaPanelPersonal),
    }),
};
