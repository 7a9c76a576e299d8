/**
 * What the AI assistant does for screens of the features below it (reading expense receipts, proposing a
 * town's public holidays). The assistant is the top feature: its module fills these at start with
 * loaders of its code, fetched at the first use. Until then every use fails.
 */

/** One expense read from a receipt, checked: every field is of its type, or absent where the reading had none. */
export interface GastoLeidoIA {
  tipo: 'DIETAS' | 'ALOJAMIENTO' | 'TRANSPORTE' | 'KILOMETRAJE' | 'OTROS';
  descripcion: string;
  /** The amount; none for a mileage line, or when the reading had none. */
  importe: number | undefined;
  /** The distance of a mileage line, in km. */
  distancia: number | undefined;
  /** "yyyy-MM-dd": the receipt's date, or today when it had none. */
  fecha: string;
  /** None: the caller's default. */
  medioPago: 'EFECTIVO' | 'TARJETA_EMPRESA' | undefined;
  repercutible: boolean;
  /** The file sent that the expense was read from, when it can be told. */
  archivo: File | undefined;
}

/** A local public holiday proposed for a calendar, in the shape of an importable holiday. */
export interface FestivoLocalIA {
  periodo: number;
  /** "yyyy-MM-dd", a real date of `periodo`. */
  fecha: string;
  /** At most 50 characters, as a holiday's description holds. */
  nombre: string;
  nacional: false;
  local: true;
  pais: string;
  region: undefined;
}

export interface UsosIA {
  /**
   * The expenses the AI reads from receipt files (the caller checks the files first: one to five PDF or
   * image files of 20 MB in all). Errors of the service reach the caller.
   */
  leerJustificantesGastos(archivos: readonly File[]): Promise<GastoLeidoIA[]>;
  /** The local holidays of a town in a year; none without a town, a country or a year. */
  getFestivosLocalesImportables(anio: number, pais: string, lugar: string): Promise<FestivoLocalIA[]>;
}

const sinAsistente = () => Promise.reject(new Error('El asistente de IA no está disponible'));

/** The operations in use; read them at the moment of use. */
export const usosIA: UsosIA = {
  leerJustificantesGastos: sinAsistente,
  getFestivosLocalesImportables: sinAsistente,
};

export function registrarUsosIA(operaciones: Partial<UsosIA>): void {
  Object.assign(usosIA, operaciones);
}
