import { Rol } from '../../server/acceso/Rol';
import { AbsLogicaSesion } from '../../server/sesion/AbsLogicaSesion';
import { JerarquiaDepartamentos } from '../../server/registros/organizacion/JerarquiaDepartamentos';

/** What the computation needs of a person. */
export interface PersonaResponsable {
  idPersonal: number;
  rol?: string | null;
  idCentroTrabajo?: number | null;
  idDepartamento?: number | null;
  supervisor?: number | null;
}

/** A department or work centre a person answers for: "DEP-" or "CT-" and its id. */
export interface Responsabilidad {
  clave: string;
  nombre: string;
}

interface Organizacion {
  departamentos: readonly {
    idDepartamento: number;
    nombre?: string | null;
    padre?: number | null;
    responsable?: number | null;
  }[];
  centrosTrabajo: readonly { idCentroTrabajo: number; nombre?: string | null }[];
  personal: readonly PersonaResponsable[];
}

/**
 * The departments whose person in charge `persona` is, then the work centres its role gives it: its
 * own for a local administrator, every one from the global administrator up.
 */
export function responsabilidades(persona: PersonaResponsable, org: Organizacion): Responsabilidad[] {
  const departamentos = org.departamentos
    .filter((d) => d.responsable === persona.idPersonal)
    .map((d) => ({ clave: `DEP-${d.idDepartamento}`, nombre: d.nombre ?? '' }));
  const rol = persona.rol ?? Rol.USER;
  const centros = AbsLogicaSesion.rolCumpleRol(rol, Rol.G_ADMIN)
    ? org.centrosTrabajo
    : rol === Rol.L_ADMIN
      ? org.centrosTrabajo.filter((c) => c.idCentroTrabajo === persona.idCentroTrabajo)
      : [];
  return [
    ...departamentos,
    ...centros.map((c) => ({ clave: `CT-${c.idCentroTrabajo}`, nombre: c.nombre ?? '' })),
  ];
}

/**
 * The people `persona` administers through the responsibilities (all of them, or those chosen): the
 * people of those departments (with their sub-departments) and, unless only the supervised are asked
 * for, of those work centres; and always the people it supervises. The person is not among them.
 */
export function personasAdministradas(
  persona: PersonaResponsable,
  org: Organizacion,
  { elegidas = [] as readonly string[], soloSupervisados = false } = {},
): PersonaResponsable[] {
  const todas = responsabilidades(persona, org).map((r) => r.clave);
  const claves = new Set(elegidas.length ? elegidas.filter((c) => todas.includes(c)) : todas);
  const jerarquia = JerarquiaDepartamentos.de(org.departamentos as never);
  const departamentos = new Set<number>();
  const centros = new Set<number>();
  for (const clave of claves) {
    const id = Number(clave.slice(clave.indexOf('-') + 1));
    if (clave.startsWith('DEP-')) for (const d of [id, ...jerarquia.descendientes(id)]) departamentos.add(d);
    else if (!soloSupervisados) centros.add(id);
  }
  return org.personal.filter(
    (p) =>
      p.idPersonal !== persona.idPersonal &&
      (p.supervisor === persona.idPersonal ||
        departamentos.has(p.idDepartamento ?? 0) ||
        centros.has(p.idCentroTrabajo ?? 0)),
  );
}
