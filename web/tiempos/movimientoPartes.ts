import type { DatosMovimiento } from './ServicioTiempos';

/** What the mass-move window holds. */
export interface AjustesMovimiento {
  readonly idOrigen: number;
  readonly idDestino: number;
  /** Every entry, or only those from `desde` to `hasta`. */
  readonly todasLasFechas: boolean;
  readonly desde: string;
  readonly hasta: string;
  /** Every person's entries, or only those of `idsUsuario`. */
  readonly todosLosUsuarios: boolean;
  readonly idsUsuario: readonly number[];
  readonly eliminarCC: boolean;
}

export const AJUSTES_MOVIMIENTO: AjustesMovimiento = {
  idOrigen: 0,
  idDestino: 0,
  todasLasFechas: true,
  desde: '',
  hasta: '',
  todosLosUsuarios: true,
  idsUsuario: [],
  eliminarCC: false,
};

/** A period is valid when every entry is meant, or both dates are given in order. */
export function periodoValido(a: Pick<AjustesMovimiento, 'todasLasFechas' | 'desde' | 'hasta'>): boolean {
  return a.todasLasFechas || (a.desde !== '' && a.hasta !== '' && a.desde <= a.hasta);
}

/**
 * The key of the first warning the settings give before anything is sent, or nothing. A move onto the
 * same cost centre would change nothing and is refused here too.
 */
export function avisoMovimiento(a: AjustesMovimiento): string | undefined {
  if (a.idOrigen <= 0) return 'ES_NECESARIO_INDICAR_UN_X_DE_ORIGEN';
  if (a.idDestino <= 0) return 'ES_NECESARIO_INDICAR_UN_X_DE_DESTINO';
  if (a.idOrigen === a.idDestino) return 'EL_X_DE_DESTINO_DEBE_SER_DISTINTO_DEL_DE_ORIGEN';
  if (!periodoValido(a)) return 'NO_SE_HA_INDICADO_UN_PERIODO_DE_FECHAS_VALIDO';
  if (!a.todosLosUsuarios && a.idsUsuario.length === 0)
    return 'SI_VA_A_MOVER_UNICAMENTE_LOS_PARTES_DE_TIEMPO_DE_ALGUNOS_USUARIOS_DEBE_INDICAR_EN_LA_LISTA_QUE_USUARIOS_SON';
  return undefined;
}

/** The request body: dates only with a period chosen, people only when some are chosen. */
export function datosMovimiento(a: AjustesMovimiento): DatosMovimiento {
  return {
    idCCOrigen: a.idOrigen,
    idCCDestino: a.idDestino,
    ...(a.todasLasFechas ? {} : { fechaInicio: a.desde, fechaFin: a.hasta }),
    idsUsuario: a.todosLosUsuarios ? [] : [...a.idsUsuario],
    eliminarCC: a.eliminarCC,
  };
}

/** A mass change's answer: 100 clean, 101 to 199 done with warnings, anything else refused. */
export const esExitoCambioMasivo = (codigo: number): boolean => codigo >= 100 && codigo < 200;
