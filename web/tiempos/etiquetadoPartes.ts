import { periodoValido } from './movimientoPartes';
import type { DatosEtiquetado } from './ServicioTiempos';

/** What the mass-tagging window holds. */
export interface AjustesEtiquetado {
  readonly idCC: number;
  /** Every entry of the cost centre, or only those from `desde` to `hasta`. */
  readonly todasLasFechas: boolean;
  readonly desde: string;
  readonly hasta: string;
  /** 0: every department. */
  readonly idDepartamento: number;
  /** 0: every person. */
  readonly idPersonal: number;
  /** Only entries that have no tag yet. */
  readonly sinEtiquetar: boolean;
  /** The tag to set, 0 to remove it; nothing while none is chosen. */
  readonly idEtiqueta: number | undefined;
}

export const AJUSTES_ETIQUETADO: AjustesEtiquetado = {
  idCC: 0,
  todasLasFechas: false,
  desde: '',
  hasta: '',
  idDepartamento: 0,
  idPersonal: 0,
  sinEtiquetar: true,
  idEtiqueta: undefined,
};

/** The first warning before anything is sent, and which noun it names; nothing when all is set. */
export function avisoEtiquetado(a: AjustesEtiquetado): [string, 'centro' | 'etiqueta'] | undefined {
  if (a.idCC <= 0) return ['ES_NECESARIO_INDICAR_UN_X', 'centro'];
  if (!periodoValido(a)) return ['NO_SE_HA_INDICADO_UN_PERIODO_DE_FECHAS_VALIDO', 'centro'];
  if (a.idEtiqueta === undefined) return ['ES_NECESARIO_INDICAR_UNA_X', 'etiqueta'];
  return undefined;
}

/** The request body: dates only with a period chosen. */
export function datosEtiquetado(a: AjustesEtiquetado): DatosEtiquetado {
  return {
    idCC: a.idCC,
    idEtiqueta: a.idEtiqueta ?? 0,
    ...(a.todasLasFechas ? {} : { fechaInicio: a.desde, fechaFin: a.hasta }),
    sinEtiquetar: a.sinEtiquetar,
    idDepartamento: a.idDepartamento,
    idPersonal: a.idPersonal,
  };
}
