import type { TemplateResult } from 'lit';

/** The summary of one workday, as a history row shows it. */
export interface ResumenJornada {
  /** Worked minutes. */
  tiempoJornada: number;
  /** Foreseen minutes. */
  tiempoHorario: number;
  /** Worked minus foreseen. */
  tiempoDiferencia: number;
  estadoVisible: boolean;
  /** The incidents of the workday against its schedule, when there are any. */
  incidencia?: TemplateResult;
  /** The state icon toggles the state. */
  btnEstadoVisible: boolean;
  /** The name of the state icon in the application's icon set. */
  imgEstado?: string;
  infoEstado?: TemplateResult;
}
