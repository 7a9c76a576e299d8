/** A document attached to an absence. */
export interface JustificanteAusencia {
  idJustificante: number;
  idAusencia: number;
  /** File name. */
  nombre: string;
  /** Timestamp text of the upload. */
  fechaSubida: string;
  /** The uploader. */
  idPersonal: number;
  /** Bytes. */
  tamanio: number;
}

/** A document record with the defaults for whatever the data leaves out. */
export function nuevoJustificanteAusencia(datos: Partial<JustificanteAusencia> = {}): JustificanteAusencia {
  return {
    idJustificante: 0,
    idAusencia: 0,
    nombre: '',
    fechaSubida: '',
    idPersonal: 0,
    tamanio: 0,
    ...datos,
  };
}
