/**
 * How screens open other screens by route. The router is in the shell, above the features and the
 * toolbar that use it: the shell's module fills these at start. Until then nothing opens.
 */
export interface Navegacion {
  /** Opens a route's panel, with its state when given. */
  abrir(codigo: string, estado?: string): Promise<void>;
  /** Shows a principal panel (time sheets, workday register, expense notes) in place of every window. */
  irAPrincipal(codigo: string, estado?: string): Promise<unknown>;
  /** A principal route whose module the user has. */
  principalDisponible(codigo: string): boolean;
  /** The workday register has something to show: the user's own clock-in, or validations. */
  jornadaDisponible(): boolean;
  /** Opens a route in a native panel window; false when it could not. */
  abrirEnVentanaPropia(
    tipo: string,
    estado: string | undefined,
    etiqueta: string,
    titulo: string,
    ancho: number,
    alto: number,
  ): Promise<boolean>;
}

const porDefecto: Navegacion = {
  abrir: async () => undefined,
  irAPrincipal: async () => undefined,
  principalDisponible: () => false,
  jornadaDisponible: () => false,
  abrirEnVentanaPropia: async () => false,
};

/** The operations in use; read them at the moment of use. */
export const navegacion: Navegacion = { ...porDefecto };

export function registrarNavegacion(operaciones: Partial<Navegacion>): void {
  Object.assign(navegacion, operaciones);
}
