import { KeloString } from '../kelo/util/KeloString';
import { CentroCoste } from './entidades/CentroCoste';

/** The fields a cost centre cannot be stored without, in the order the form checks them, with their label keys. */
const OBLIGATORIOS: readonly [keyof CentroCoste, string][] = [
  ['nombre', 'NOMBRE'],
  ['tipoCentroCoste', 'TIPO'],
  ['idDepartamento', 'DEPARTAMENTO'],
  ['idTipoTrabajo', 'TIPO_DE_TRABAJO'],
  ['idCentroTrabajo', 'CENTRO_DE_TRABAJO'],
];

/** The label key of the first required field the cost centre lacks, or nothing when it has them all. */
export function campoObligatorioQueFalta(centro: CentroCoste): string | undefined {
  for (const [campo, clave] of OBLIGATORIOS) {
    const valor = centro[campo];
    if (typeof valor === 'number' ? valor <= 0 : !String(valor ?? '').trim()) return clave;
  }
  return undefined;
}

interface CentroTrabajoCandidato {
  idCentroTrabajo: number;
}

/**
 * The work centre a new cost centre starts with: none without work centres, the only one when there is
 * one, the user's own for managers and local administrators when it exists, else the lowest id.
 */
export function centroTrabajoPorDefecto(
  centros: readonly CentroTrabajoCandidato[],
  propio: { idCentroTrabajo: number; gestionaSuCentro: boolean } | undefined,
): number {
  if (!centros.length) return 0;
  if (centros.length === 1) return centros[0]!.idCentroTrabajo;
  if (propio?.gestionaSuCentro && centros.some((c) => c.idCentroTrabajo === propio.idCentroTrabajo))
    return propio.idCentroTrabajo;
  return Math.min(...centros.map((c) => c.idCentroTrabajo));
}

/** The form's fields that differ from the record as loaded. */
const CAMPOS_EDITABLES: readonly (keyof CentroCoste)[] = [
  'nombre',
  'codigo',
  'descripcion',
  'tipoCentroCoste',
  'idDepartamento',
  'idTipoTrabajo',
  'idCentroTrabajo',
  'idCliente',
  'idGrupoActividad',
  'idGrupoEtiqueta',
  'bloqueado',
  'cerrado',
  'fechaCierre',
  'propiedadesExtra',
];

/**
 * What is sent when a stored cost centre is saved: the current stored copy with only the fields the user
 * changed (form against the record as loaded), so that what others changed meanwhile is kept.
 */
export function cambiosSobreActual(
  cargado: CentroCoste,
  formulario: CentroCoste,
  actual: CentroCoste,
): CentroCoste {
  const envio = new CentroCoste(actual.obj() as never);
  for (const campo of CAMPOS_EDITABLES)
    if ((formulario[campo] ?? '') !== (cargado[campo] ?? ''))
      (envio as unknown as Record<string, unknown>)[campo] = formulario[campo];
  return envio;
}

/** A name for a copy that no other cost centre uses. */
export function nombreParaCopia(nombre: string, otros: readonly CentroCoste[]): string {
  return KeloString.uniqueName(
    nombre.trim(),
    otros.map((c) => c.nombre),
  );
}

/** How a run over several records ended: all done, refused by the server at one, or failed at one. */
export type FinRecorrido<T> =
  { fin: 'hecho' } | { fin: 'rechazado'; registro: T } | { fin: 'error'; registro: T; error: unknown };

/**
 * Saves the records one after another and stops at the first the server refuses (false) or fails on;
 * those already saved stay saved. Each success is told to `alGuardar`.
 */
export async function guardarUnoAUno<T>(
  registros: readonly T[],
  guardar: (registro: T) => Promise<boolean | undefined>,
  alGuardar: (registro: T) => void,
): Promise<FinRecorrido<T>> {
  for (const registro of registros) {
    try {
      if ((await guardar(registro)) !== true) return { fin: 'rechazado', registro };
    } catch (error) {
      return { fin: 'error', registro, error };
    }
    alGuardar(registro);
  }
  return { fin: 'hecho' };
}
