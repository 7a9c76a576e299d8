import { KeloObject } from '../kelo/util/KeloObject';
import type { ElementoInforme } from './entidades/ElementoInforme';
import type { ParametrosInforme } from './entidades/ParametrosInforme';

/** What a preview shows: the report's parameters and the catalogue row, for its name. */
export interface DatosPrevisualizacion {
  modoAdministracion: boolean;
  parametros: ParametrosInforme;
  elementoSeleccionado?: Pick<ElementoInforme, 'nombre'> & Partial<ElementoInforme>;
}

export const estadoRutaPrevisualizacion = (datos: DatosPrevisualizacion): string =>
  KeloObject.jsonToBase64(datos);

/** The data of a route state; nothing for a state that is not a preview's. */
export function leerEstadoPrevisualizacion(estado: string): DatosPrevisualizacion | undefined {
  if (!estado) return undefined;
  try {
    const datos = KeloObject.base64ToJson<DatosPrevisualizacion>(estado);
    const p = datos?.parametros;
    return p && typeof p.tipoInforme === 'string' ? datos : undefined;
  } catch {
    return undefined;
  }
}
