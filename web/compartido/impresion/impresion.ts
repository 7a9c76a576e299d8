import type { KeloWindow } from '../../kelo/window/KeloWindow';

/** A report one screen prints: its type, its format and the filter that screen builds. */
export interface PeticionImpresion {
  tipoInforme: string;
  /** "PDF", "WORD", "EXCEL", "ODT", "ODS", "HTML" or "CSV". */
  formato: string;
  /** The report's filter: a text is sent as it is, anything else as JSON. */
  filtro: unknown;
  /** Opens the file once it is downloaded. */
  abrir: boolean;
  /** Run as an administration report (the default) or as the user's own, as the screen's mode is. */
  deAdministrador?: boolean;
  /** The name the report is shown and saved under. */
  nombre?: string;
  owner?: KeloWindow;
}

/**
 * How screens below the reports print: the budget detail, the calendar and the expense notes build
 * their report's filter and hand it here. The reports part fills these once a session starts; until
 * then nothing prints.
 */
export interface Impresion {
  /** Generates the report on the server and downloads it; true when it was delivered. */
  generar(peticion: PeticionImpresion): Promise<boolean>;
  /** Opens the report's preview. */
  previsualizar(peticion: Omit<PeticionImpresion, 'formato' | 'abrir'>): Promise<void>;
}

const porDefecto: Impresion = {
  generar: async () => false,
  previsualizar: async () => undefined,
};

/** The operations in use; read them at the moment of use. */
export const impresion: Impresion = { ...porDefecto };

export function registrarImpresion(operaciones: Partial<Impresion>): void {
  Object.assign(impresion, operaciones);
}
