import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloString } from '../../kelo/util/KeloString';
import type {
  AsignacionCampo,
  CampoImportacion,
  TipoCampoImportacion,
  UnidadTiempoImportacion,
  ValorAsignacionImportacion,
} from './tiposImportacion';

/** Texts without blanks or repetitions, in their first order. */
export function listaAlias(...textos: (string | undefined)[]): string[] {
  const vistos = new Set<string>();
  const lista: string[] = [];
  for (const texto of textos) {
    const limpio = KeloString.trim(texto);
    if (limpio === '' || vistos.has(limpio)) continue;
    vistos.add(limpio);
    lista.push(limpio);
  }
  return lista;
}

const porColumna = (columnas: string[]): ValorAsignacionImportacion[] =>
  columnas.map((columna) => ({ nombre: columna, valor: columna }));

export function asignacionEnOrigen(
  columnas: string[],
  tipoCampo?: TipoCampoImportacion,
  alias: string[] = [],
): AsignacionCampo {
  return {
    nombre: translate('COLUMNA'),
    tipo: 'EN_ORIGEN',
    tipoCampoImportacion: tipoCampo,
    alias: listaAlias(...alias),
    valoresAsignacion: porColumna(columnas),
  };
}

/** A duration column, in minutes (whole) or hours (with decimals). */
export function asignacionDuracion(
  columnas: string[],
  unidad: UnidadTiempoImportacion,
  alias: string[] = [],
): AsignacionCampo {
  return {
    ...asignacionEnOrigen(columnas, unidad === 'MINUTOS' ? 'INTEGER' : 'DECIMAL', alias),
    nombre: `${translate('COLUMNA')} (${unidad === 'MINUTOS' ? translate('MINUTOS') : translate('HORAS')})`,
    unidad,
  };
}

export function asignacionNulo(): AsignacionCampo {
  return { nombre: translate('NULO'), tipo: 'NULO', alias: [], valoresAsignacion: [] };
}

export function asignacionAutomatica(): AsignacionCampo {
  return { nombre: translate('VALOR_AUTOMATICO'), tipo: 'AUTOMATICO', alias: [], valoresAsignacion: [] };
}

export function asignacionEnTabla(
  columnas: string[],
  tabla: string,
  campoTabla: string,
  alias: string[] = [],
): AsignacionCampo {
  return {
    nombre: `${translate('BUSCAR_POR')}: [${tabla}].[${campoTabla}]`,
    tipo: 'EN_TABLA',
    alias: listaAlias(...alias),
    valoresAsignacion: porColumna(columnas),
    tabla,
    campoTabla,
  };
}

/** Every record as a fixed value: its name (or text form) shown, its id stored. */
export function asignacionFija<R>(
  registros: readonly R[],
  valorDe: (registro: R) => unknown,
  nombreDe: (registro: R) => string,
): AsignacionCampo {
  return {
    nombre: translate('VALOR_FIJO'),
    tipo: 'FIJO',
    alias: [],
    valoresAsignacion: registros.map((registro) => ({
      nombre: nombreDe(registro),
      valor: valorDe(registro),
    })),
  };
}

/** An enumeration's values, which also become the field's allowed values. */
export function asignacionFijaEnumerada(
  tipo: 'TEXT' | 'BOOL',
  valores: ValorAsignacionImportacion[],
): AsignacionCampo {
  return {
    nombre: translate('VALOR_FIJO'),
    tipo: 'FIJO',
    tipoCampoImportacion: tipo,
    alias: [],
    valoresAsignacion: valores,
  };
}

export function asignacionFijaEditable(
  tipo: TipoCampoImportacion,
  valor?: unknown,
  longitudMax?: number,
): AsignacionCampo {
  const texto = valor === undefined || valor === null ? '' : String(valor);
  return {
    nombre: translate('VALOR_FIJO'),
    tipo: 'FIJO',
    tipoCampoImportacion: tipo,
    alias: [],
    valoresAsignacion: KeloString.trim(texto) === '' ? [] : [{ nombre: texto, valor }],
    valorEditable: true,
    longitudMaximaValorEditable: longitudMax,
  };
}

export interface OpcionesCampo {
  tipo?: TipoCampoImportacion;
  longitud?: number;
  obligatorio?: boolean;
  tipoPersonalizadoValoresVacios?: string;
}

/** A field with its assignments; the definition's builder then preselects from its starting one. */
export function campoImportacion(
  nombre: string,
  nombreInterno: string,
  asignaciones: AsignacionCampo[],
  opciones: OpcionesCampo = {},
): CampoImportacion {
  const obligatorio = opciones.obligatorio ?? false;
  return {
    nombre,
    nombreInterno,
    tipo: opciones.tipo ?? 'TEXT',
    longitud: opciones.longitud ?? 0,
    obligatorio,
    ...(obligatorio ? { tooltip: translate('OBLIGATORIO') } : {}),
    asignaciones,
    ...(opciones.tipoPersonalizadoValoresVacios
      ? { tipoPersonalizadoValoresVacios: opciones.tipoPersonalizadoValoresVacios }
      : {}),
  };
}
