import { EstadoNotaGastos } from '../entidades/NotaGastos';

const E = EstadoNotaGastos;

/** The state choice of the notes filter: one state, or the two filter values. */
export const FILTRO_ACTIVOS = E.SOLO_MODIFICABLES;
export const FILTRO_TODOS = E.TODOS;

export interface FiltroPanelNotas {
  /** No date limits. */
  todos: boolean;
  fechaInicio: string;
  fechaFin: string;
  estado: string;
  idCentroTrabajo: number;
  idPersonal: number;
  descripcion: string;
}

const ACTIVOS_USUARIO = [
  E.BORRADOR,
  E.ENVIADO,
  E.VALIDADO,
  E.AUTORIZADO,
  E.LIQUIDADO,
  E.RECHAZADA_VALIDACION,
  E.RECHAZADA_AUTORIZACION,
];
const ACTIVOS_GESTOR = [E.ENVIADO, E.VALIDADO, E.AUTORIZADO, E.LIQUIDADO];
const TODOS_ADMINISTRADOR = [
  E.ENVIADO,
  E.VALIDADO,
  E.AUTORIZADO,
  E.LIQUIDADO,
  E.RECHAZADA_VALIDACION,
  E.RECHAZADA_AUTORIZACION,
  E.BORRADO,
  E.RECIBIDO,
];

/**
 * The states the list asks for. An administrator never sees drafts; one below MANAGER asks the active
 * notes with no state list, the server then answering only those waiting for the user's step.
 */
export function estadosFiltro(estado: string, administrador: boolean, gestor: boolean): EstadoNotaGastos[] {
  if (estado === FILTRO_ACTIVOS) return administrador ? (gestor ? ACTIVOS_GESTOR : []) : ACTIVOS_USUARIO;
  if (estado === FILTRO_TODOS) return administrador ? TODOS_ADMINISTRADOR : [];
  return [estado as EstadoNotaGastos];
}
