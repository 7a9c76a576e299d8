/** The supporting document (receipt) of an entry, as the server lists it. */
export interface JustificanteParteTiempo {
  idJustificante: number;
  idParteTiempo: number;
  /** The file's name. */
  nombre: string;
  /** "yyyy-MM-dd HH:mm:ss". */
  fechaSubida: string;
  /** Who uploaded it. */
  idPersonal: number;
  /** Bytes. */
  tamanio: number;
}
