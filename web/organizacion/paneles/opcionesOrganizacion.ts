import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloString } from '../../kelo/util/KeloString';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { Rol } from '../../server/acceso/Rol';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { store } from '../../server/store/store';
import { LogicaOrganizacion } from '../LogicaOrganizacion';
import type { OpcionCampo } from './AbsPanelOrganizacion';

/** Enabled records and the current one: a record keeps showing what it has even once that is disabled. */
const vigente = (r: { habilitado: boolean }, id: number, actual: number) => r.habilitado || id === actual;

const porNombre = (a: OpcionCampo, b: OpcionCampo) => KeloString.compare(a.name, b.name);

/**
 * The options built from the store once per version of the lists they come from (the forms draw their
 * selects on every change of a field, and a company may have thousands of people).
 */
function enCache<T>(construir: () => T[], ...fuentes: (() => unknown)[]): () => T[] {
  let claves: unknown[] = [];
  let valor: T[] = [];
  return () => {
    const actuales = fuentes.map((f) => f());
    if (actuales.length !== claves.length || actuales.some((c, i) => c !== claves[i])) {
      valor = construir();
      claves = actuales;
    }
    return valor;
  };
}

/** The options of `todas` that are enabled, plus the current one. */
function conActual(todas: readonly (OpcionCampo & { habilitado: boolean })[], actual: number): OpcionCampo[] {
  return todas.filter((o) => vigente(o, o.value, actual));
}

const estado = () => store.getState();
const departamentosEnJerarquia = enCache(
  () =>
    LogicaOrganizacion.getDepartamentosEnJerarquia().map((d) => ({
      value: d.idDepartamento,
      name: LogicaOrganizacion.getNombreAbsolutoDepartamento(d.idDepartamento),
      habilitado: d.habilitado,
    })),
  () => estado().organizacion.departamentos,
);

/** The enabled departments in hierarchy order, with their path, plus the current one; of `candidatos` when given. */
export function opcionesDepartamento(
  actual: number,
  candidatos?: readonly { idDepartamento: number }[],
): OpcionCampo[] {
  const todas = departamentosEnJerarquia();
  if (!candidatos) return conActual(todas, actual);
  const permitidos = new Set(candidatos.map((d) => d.idDepartamento));
  return conActual(
    todas.filter((o) => permitidos.has(o.value)),
    actual,
  );
}

const centros = enCache(
  () =>
    LogicaOrganizacion.getCentrosTrabajo()
      .map((c) => ({ value: c.idCentroTrabajo, name: c.nombre, habilitado: c.habilitado }))
      .sort(porNombre),
  () => estado().organizacion.centrosTrabajo,
);

export function opcionesCentroTrabajo(actual: number): OpcionCampo[] {
  return conActual(centros(), actual);
}

const perfiles = enCache(
  () =>
    LogicaOrganizacion.getPerfiles()
      .map((p) => ({ value: p.idPerfil, name: p.nombre, habilitado: p.habilitado }))
      .sort(porNombre),
  () => estado().organizacion.perfiles,
);

export function opcionesPerfil(actual: number): OpcionCampo[] {
  return conActual(perfiles(), actual);
}

/** Every person the user administers, enabled or not, with whether they are in charge, sorted by name. */
const personas = enCache(
  () =>
    LogicaCore.getTodoPersonal()
      .filter((p) => LogicaSesion.getPuedeAdministrar(p.idPersonal))
      .map((p) => ({
        value: p.idPersonal,
        name: LogicaCore.getNombreNatural(p),
        habilitado: p.habilitado !== false,
        responsable: LogicaSesion.personaCumpleRol(p, Rol.MANAGER),
      }))
      .sort(porNombre),
  () => estado().core.personal,
  () => estado().core.idPersonalAdministrar,
);

/**
 * "Nobody" under the given key, then the enabled people the user administers (of role MANAGER or
 * higher when asked), plus the current one, sorted by name.
 */
export function opcionesPersona(clave: string, actual: number, soloResponsables: boolean): OpcionCampo[] {
  const todas = personas();
  const elegibles = todas.filter(
    (o) => o.value === actual || (o.habilitado && (!soloResponsables || o.responsable)),
  );
  const actualFuera = actual > 0 && !elegibles.some((o) => o.value === actual);
  const persona = actualFuera ? LogicaCore.getPersonal(actual) : undefined;
  return [
    { value: 0, name: translate(clave) },
    ...elegibles,
    ...(persona ? [{ value: actual, name: LogicaCore.getNombreNatural(persona) }] : []),
  ];
}
