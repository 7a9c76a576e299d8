/** What the session logic asks of the main element. */
export interface ElementoMain {
  inicializarAplicacion(): unknown;
  mostrarEspera(mensaje?: string): void;
}

/**
 * The main element of the page, once it is created. It is loaded on its own after the platform and the
 * router, so the shell's registrations reach it through this holder instead of importing it.
 */
export const elementoMain: { actual?: ElementoMain } = {};
