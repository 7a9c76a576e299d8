import type { CentroDirigido, UsosTiempos } from '../compartido/tiempos/usosTiempos';
import { RolEquipo, textoRolEquipo } from './entidades/MiembroEquipo';
import { LogicaTiempos } from './LogicaTiempos';
import { ServicioTiempos } from './ServicioTiempos';

const ROLES_DIRIGENTES: readonly string[] = [RolEquipo.SOCIO, RolEquipo.MANAGER];

/** What the organisation screens ask of the time sheets. */
export const usosTiemposOrganizacion: UsosTiempos = {
  async getPersonalICAC(idPersonal, owner) {
    return (await ServicioTiempos.getPersonalICAC(idPersonal, owner, true)) ?? {};
  },
  async setPersonalICAC(datos, owner) {
    return (await ServicioTiempos.setPersonalICAC(datos, owner, true)) === true;
  },
  async getCentrosDirigidos(idPersonal, owner) {
    const miembros = (await ServicioTiempos.getEquiposAsignados(idPersonal, owner, true)) ?? [];
    const dirigidos = miembros.filter((m) => ROLES_DIRIGENTES.includes(m.rol));
    await LogicaTiempos.asegurarCentrosCoste(dirigidos.map((m) => m.idCentroCoste));
    return dirigidos
      .map((m): CentroDirigido => {
        const centro = LogicaTiempos.getCentroCoste(m.idCentroCoste);
        return {
          idCentroCoste: m.idCentroCoste,
          nombre: centro?.nombre ?? String(m.idCentroCoste),
          rol: textoRolEquipo(m.rol),
          cerrado: centro?.cerrado ?? false,
          bloqueado: centro?.bloqueado ?? false,
        };
      })
      .sort((a, b) => a.nombre.localeCompare(b.nombre));
  },
};
