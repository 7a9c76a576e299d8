import type { EstadoStore } from '../server/store/store';
import { AbsLogicaCore } from '../server/registros/AbsLogicaCore';
import type { EstadoPresenciaUsuario } from './entidades/EstadoPresenciaUsuario';

/** One person of the team list, with what the line shows of them. */
export interface MiembroEquipo {
  idPersonal: number;
  nombre: string;
  email: string;
  idCentroTrabajo: number;
  idDepartamento: number;
  estado: EstadoPresenciaUsuario;
}

/** A row of the list: a heading of a work centre or a department, or a person, with its indent. */
export type FilaEquipo =
  | { tipo: 'centro' | 'departamento'; texto: string; nivel: number }
  | { tipo: 'persona'; miembro: MiembroEquipo; nivel: number };

/**
 * The team activity list: each answer line joined to the person the store knows (lines of unknown people
 * dropped), kept when the name or e-mail contains the search, sorted by work centre, department and name,
 * with a heading per centre and per department when the list holds more than one of them.
 */
export function filasEquipo(
  lineas: readonly EstadoPresenciaUsuario[],
  estado: Pick<EstadoStore, 'core' | 'organizacion'>,
  busqueda: string,
  locale?: string,
): FilaEquipo[] {
  const personas = new Map(estado.core.personal.map((p) => [p.idPersonal, p]));
  const buscado = busqueda.trim().toLocaleLowerCase(locale);
  const miembros: MiembroEquipo[] = [];
  for (const linea of lineas) {
    const p = personas.get(linea?.idPersonal);
    if (!p) continue;
    const nombre = AbsLogicaCore.getNombreNatural(p);
    const email = p.email ?? '';
    if (buscado && !`${nombre}\n${email}`.toLocaleLowerCase(locale).includes(buscado)) continue;
    miembros.push({
      idPersonal: p.idPersonal,
      nombre,
      email,
      idCentroTrabajo: p.idCentroTrabajo ?? 0,
      idDepartamento: p.idDepartamento ?? 0,
      estado: linea,
    });
  }
  miembros.sort(
    (a, b) =>
      a.idCentroTrabajo - b.idCentroTrabajo ||
      a.idDepartamento - b.idDepartamento ||
      a.nombre.localeCompare(b.nombre, locale),
  );
  const porCentros = new Set(miembros.map((m) => m.idCentroTrabajo)).size > 1;
  const porDepartamentos = new Set(miembros.map((m) => m.idDepartamento)).size > 1;
  const nombreCentro = (id: number) =>
    estado.organizacion.centrosTrabajo.find((c) => c.idCentroTrabajo === id)?.nombre ?? '';
  const nombreDepartamento = (id: number) =>
    estado.organizacion.departamentos.find((d) => d.idDepartamento === id)?.nombre ?? '';
  const niveles = Number(porCentros) + Number(porDepartamentos);
  const filas: FilaEquipo[] = [];
  let centro: number | undefined;
  let departamento: number | undefined;
  for (const m of miembros) {
    if (porCentros && m.idCentroTrabajo !== centro) {
      centro = m.idCentroTrabajo;
      departamento = undefined;
      filas.push({ tipo: 'centro', texto: nombreCentro(centro), nivel: 0 });
    }
    if (porDepartamentos && m.idDepartamento !== departamento) {
      departamento = m.idDepartamento;
      filas.push({
        tipo: 'departamento',
        texto: nombreDepartamento(departamento),
        nivel: Number(porCentros),
      });
    }
    filas.push({ tipo: 'persona', miembro: m, nivel: niveles });
  }
  return filas;
}
