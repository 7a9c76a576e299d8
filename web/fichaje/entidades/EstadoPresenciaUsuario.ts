/** One person's line of the team presence answer. */
export interface EstadoPresenciaUsuario {
  idPersonal: number;
  presente: boolean;
  /** Minutes of the last mark. */
  horaFicha: number;
  idUbicacion: number;
  /** The cost centre the person is working on. */
  idCentroCoste: number;
  /** The absence type, when absent. */
  idTipoAusencia: number;
}
