import { translate } from '../kelo/i18n/KeloI18n';
import { KeloDate } from '../kelo/util/KeloDate';
import { Ausencia } from '../server/registros/organizacion/Ausencia';
import { EstadoAusencia } from '../server/registros/organizacion/EstadoAusencia';
import type { TipoAusencia } from '../server/registros/organizacion/TipoAusencia';

/** How long the absence is: one whole day, several whole days (or an open end), or hours of one day. */
export enum DuracionAusencia {
  UN_DIA = 'UN_DIA',
  VARIOS_DIAS = 'VARIOS_DIAS',
  FRACCION = 'FRACCION',
}

/** The periods the absence list is filtered by. */
export enum PeriodoAusencias {
  ULTIMOS_DOCE_MESES = 'ULTIMOS_DOCE_MESES',
  ANIO_ACTUAL = 'ANIO_ACTUAL',
  ANIO_ANTERIOR = 'ANIO_ANTERIOR',
  TODOS = 'TODOS',
}

/** What the form holds; dates are "yyyy-MM-dd", empty for none. */
export interface CamposAusencia {
  idTipoAusencia: number;
  duracion: DuracionAusencia;
  fechaInicio: string;
  fechaFin: string;
  horas: number;
  comentario: string;
}

/** A refusal of the form: the message key and its values. */
export interface AvisoAusencia {
  clave: string;
  valores: string[];
}

/** Earliest and latest days asked for "every absence": the server's whole range of dates. */
const PRIMER_DIA = '1900-01-01';
const ULTIMO_DIA = '2100-12-31';

/** The duration a stored absence was given with. */
export function duracionDe(a: Pick<Ausencia, 'minutos' | 'fechaInicio' | 'fechaFin' | 'fechaFinIndefinida'>) {
  if (a.minutos >= 0) return DuracionAusencia.FRACCION;
  if (a.fechaFinIndefinida || (a.fechaFin && a.fechaFin.slice(0, 10) !== a.fechaInicio?.slice(0, 10)))
    return DuracionAusencia.VARIOS_DIAS;
  return DuracionAusencia.UN_DIA;
}

/** The form's fields of an absence. */
export function camposDe(a: Ausencia): CamposAusencia {
  const duracion = duracionDe(a);
  return {
    idTipoAusencia: a.idTipoAusencia,
    duracion,
    fechaInicio: a.fechaInicio?.slice(0, 10) ?? '',
    fechaFin: duracion === DuracionAusencia.VARIOS_DIAS ? (a.fechaFin?.slice(0, 10) ?? '') : '',
    horas: a.minutos >= 0 ? a.minutos / 60 : 0,
    comentario: a.comentario,
  };
}

/**
 * The record the form gives, over `base` (the selected absence or a new one): one day and a fraction end
 * on their start; several days end on their end, or run open-ended without one; the minutes are the hours
 * rounded to whole minutes, -1 for whole days.
 */
export function construirAusencia(base: Ausencia, campos: CamposAusencia): Ausencia {
  const a = new Ausencia(base);
  a.idTipoAusencia = campos.idTipoAusencia;
  a.fechaInicio = campos.fechaInicio || null;
  const variosDias = campos.duracion === DuracionAusencia.VARIOS_DIAS;
  a.fechaFin = variosDias ? campos.fechaFin || null : a.fechaInicio;
  a.fechaFinIndefinida = variosDias && !!campos.fechaInicio && !campos.fechaFin;
  a.minutos =
    campos.duracion === DuracionAusencia.FRACCION && campos.horas > 0 ? Math.round(campos.horas * 60) : -1;
  a.comentario = campos.comentario;
  return a;
}

/**
 * What keeps the form from being saved, or nothing: a type and a start are needed; a type that charges
 * vacation needs an end; a fraction needs hours (a fraction of no hours would be saved as a whole day).
 */
export function comprobarCampos(
  campos: CamposAusencia,
  tipo: TipoAusencia | undefined,
): AvisoAusencia | undefined {
  const obligatorio = (campo: string) => ({
    clave: 'EL_CAMPO_X_ES_OBLIGATORIO',
    valores: [translate(campo)],
  });
  if (!tipo) return obligatorio('TIPO_DE_AUSENCIA');
  if (!campos.fechaInicio) return obligatorio('FECHA_INICIO');
  if (campos.duracion === DuracionAusencia.VARIOS_DIAS && !campos.fechaFin && tipo.descuentaVacaciones)
    return obligatorio('FECHA_FIN');
  if (campos.duracion === DuracionAusencia.FRACCION && !(Math.round(campos.horas * 60) > 0))
    return { clave: 'INDIQUE_LAS_HORAS_DE_LA_FRACCION_DE_JORNADA', valores: [] };
  return undefined;
}

/** Why an existing absence may not be edited, or nothing: a disabled type; a granted request for its owner. */
export function motivoNoEditable(
  a: Ausencia,
  tipo: TipoAusencia | undefined,
  administrador: boolean,
): string | undefined {
  if (a.idAusencia <= 0) return undefined;
  if (tipo && !tipo.habilitado) return 'NO_SE_PERMITE_EDITAR_AUSENCIAS_CON_SU_TIPO_DESHABILITADO';
  if (tipo?.necesitaAprovacion && a.estado === EstadoAusencia.CONCEDIDO && !administrador)
    return 'NO_SE_PERMITE_EDITAR_AUSENCIAS_YA_AUTORIZADAS';
  return undefined;
}

/**
 * The state a changed absence has once saved: an owner's change of a request that was not granted asks
 * again; an administrator's edit of another person's absence grants it.
 */
export function estadoTrasCambio(
  a: Ausencia,
  tipo: TipoAusencia | undefined,
  propia: boolean,
): EstadoAusencia {
  if (!propia) return EstadoAusencia.CONCEDIDO;
  if (a.estado !== EstadoAusencia.CONCEDIDO && tipo?.necesitaAprovacion) return EstadoAusencia.SOLICITADO;
  return a.estado;
}

/** The days a period of the list covers, around `hoy`. */
export function rangoPeriodo(periodo: PeriodoAusencias, hoy: Date): { desde: string; hasta: string } {
  const anio = hoy.getFullYear();
  switch (periodo) {
    case PeriodoAusencias.ANIO_ACTUAL:
      return { desde: `${anio}-01-01`, hasta: `${anio}-12-31` };
    case PeriodoAusencias.ANIO_ANTERIOR:
      return { desde: `${anio - 1}-01-01`, hasta: `${anio - 1}-12-31` };
    case PeriodoAusencias.TODOS:
      return { desde: PRIMER_DIA, hasta: ULTIMO_DIA };
    default:
      return {
        desde: KeloDate.toString(KeloDate.subtractYears(hoy, 1)),
        hasta: KeloDate.toString(KeloDate.addYears(hoy, 1)),
      };
  }
}

/** Newest first, by start. */
export function ordenarAusencias(lista: readonly Ausencia[]): Ausencia[] {
  return [...lista].sort((a, b) => (b.fechaInicio ?? '').localeCompare(a.fechaInicio ?? ''));
}

/** A sentence ends in a full stop unless it already ends in a stop of its own. */
function conPunto(texto: string): string {
  const t = texto.trim();
  return /[.!?…:]$/.test(t) ? t : `${t}.`;
}

/** The question after an overlap refusal: what failed, the server's reason, and whether to clear what overlaps. */
export function preguntaConflicto(mensajeServidor: string): string {
  return [
    conPunto(translate('NO_SE_HA_PODIDO_GUARDAR')),
    conPunto(mensajeServidor),
    translate('_DESEA_INTENTAR_BORRAR_LA_INFORMACION_QUE_COINCIDE_CON_LA_AUSENCIA_'),
  ].join('\n');
}
