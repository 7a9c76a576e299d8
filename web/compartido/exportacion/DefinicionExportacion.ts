/** How a column's values are written. */
export type TipoCampoExportacion = 'TEXT' | 'BOOL' | 'DECIMAL' | 'INTEGER' | 'DATE' | 'LIST';

/** A stored value and the name a LIST column writes for it. */
export interface ValorAsignacion {
  nombre: string;
  valor: unknown;
}

/** A LIST column's translation of ids to names; only "FIJO" assignments are read. */
export interface AsignacionExportacion {
  tipo: string;
  valoresAsignacion: ValorAsignacion[];
}

export interface CampoExportacion {
  /** The column's title. */
  nombre: string;
  /** The record's field the column reads. */
  nombreInterno: string;
  tipo: TipoCampoExportacion;
  asignaciones?: AsignacionExportacion[];
}

/** Which columns a list exports, in order, under which sheet title. */
export interface DefinicionExportacion {
  nombre: string;
  campos: CampoExportacion[];
}

/** A column; a column with fixed values is a LIST unless told, any other a TEXT. */
export function campoExportacion(
  nombre: string,
  nombreInterno: string,
  tipo?: TipoCampoExportacion,
  valores?: ValorAsignacion[],
): CampoExportacion {
  return {
    nombre,
    nombreInterno,
    tipo: tipo ?? (valores ? 'LIST' : 'TEXT'),
    ...(valores ? { asignaciones: [{ tipo: 'FIJO', valoresAsignacion: valores }] } : {}),
  };
}
