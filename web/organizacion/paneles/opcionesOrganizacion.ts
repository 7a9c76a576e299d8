import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloString } from '../../kelo/util/KeloString';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { Rol } from '../../server/acceso/Rol';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { LogicaOrganizacion } from '../LogicaOrganizacion';
import type { OpcionCampo } from './AbsPanelOrganizacion';

/** Enabled records and the current one: a record keeps showing what it has even once that is disabled. */
const vigente = (r: { habilitado: boolean }, id: number, actual: number) => r.habilitado || id === actual;

/** The enabled departments in hierarchy order, with their path, plus the current one. */
export function opcionesDepartamento(
  actual: number,
  candidatos = LogicaOrganizacion.getDepartamentosEnJerarquia(),
): OpcionCampo[] {
  return candidatos
    .filter((d) => vigente(d, d.idDepartamento, actual))
    .map((d) => ({
      value: d.idDepartamento,
      name: LogicaOrganizacion.getNombreAbsolutoDepartamento(d.idDepartamento),
    }));
}

export function opcionesCentroTrabajo(actual: number): OpcionCampo[] {
  return LogicaOrganizacion.getCentrosTrabajo()
    .filter((c) => vigente(c, c.idCentroTrabajo, actual))
    .map((c) => ({ value: c.idCentroTrabajo, name: c.nombre }))
    .sort((a, b) => KeloString.compare(a.name, b.name));
}

export function opcionesPerfil(actual: number): OpcionCampo[] {
  return LogicaOrganizacion.getPerfiles()
    .filter((p) => vigente(p, p.idPerfil, actual))
    .map((p) => ({ value: p.idPerfil, name: p.nombre }))
    .sort((a, b) => KeloString.compare(a.name, b.name));
}

/**
 * "Nobody" under the given key, then the enabled people the user administers (of role MANAGER or
 * higher when asked), plus the current one, sorted by name.
 */
export function opcionesPersona(clave: string, actual: number, soloResponsables: boolean): OpcionCampo[] {
  const personas = LogicaCore.getTodoPersonal().filter(
    (p) =>
      p.idPersonal === actual ||
      (p.habilitado !== false &&
        LogicaSesion.getPuedeAdministrar(p.idPersonal) &&
        (!soloResponsables || LogicaSesion.personaCumpleRol(p, Rol.MANAGER))),
  );
  return [
    { value: 0, name: translate(clave) },
    ...personas
      .map((p) => ({ value: p.idPersonal, name: LogicaCore.getNombreNatural(p) }))
      .sort((a, b) => KeloString.compare(a.name, b.name)),
  ];
}
