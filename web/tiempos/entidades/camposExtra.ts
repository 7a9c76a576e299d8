import { AbsLogicaCore } from '../../server/registros/AbsLogicaCore';
import { Personal } from '../../server/registros/organizacion/Personal';

/** The kinds of record whose company-defined extra fields the time sheets send. */
export type EntidadCamposExtra = 'CENTRO_DE_COSTE' | 'ACTIVIDAD' | 'CLIENTE';

/**
 * A record's body with its extra-field values completed and serialised for the definitions of its kind,
 * by the extra-properties codec (which installs its serialiser where people's records look for it).
 */
export function conCamposExtra(datos: Record<string, unknown>, tipo: EntidadCamposExtra) {
  return Personal.serializarPropiedadesExtra(datos, AbsLogicaCore.getCamposExtra(tipo));
}
