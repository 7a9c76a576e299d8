import { translate } from '../../kelo/i18n/KeloI18n';
import {
  campoExportacion,
  type DefinicionExportacion,
  type TipoCampoExportacion,
  type ValorAsignacion,
} from './DefinicionExportacion';

/** A column by its field and the key of its title; a list column names its values when exported. */
export interface ColumnaExportacion {
  campo: string;
  clave: string;
  tipo?: TipoCampoExportacion;
  valores?: () => ValorAsignacion[];
}

/** A definition with its column titles in the user's language. */
export function definicionTraducida(
  nombre: string,
  columnas: readonly ColumnaExportacion[],
): DefinicionExportacion {
  return {
    nombre,
    campos: columnas.map((c) => campoExportacion(translate(c.clave), c.campo, c.tipo, c.valores?.())),
  };
}
