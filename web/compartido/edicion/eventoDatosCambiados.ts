/** The notice an editing panel gives to the page that hosts it after each record it created, changed or deleted. */
export const EVENTO_DATOS_CAMBIADOS = 'quorvia-kelo-data-changed';

export type AccionDatosCambiados = 'new' | 'set' | 'del';

export interface DetalleDatosCambiados {
  /** The panel's tag name in lower case. */
  panel: string;
  accion: AccionDatosCambiados;
  id: number;
}

/** Dispatches the notice from the panel; it bubbles and crosses shadow roots. Without a detail for panels that edit no single record. */
export function notificarDatosCambiados(
  panel: Element,
  detalle?: Omit<DetalleDatosCambiados, 'panel'>,
): void {
  panel.dispatchEvent(
    new CustomEvent(EVENTO_DATOS_CAMBIADOS, {
      detail: detalle ? { panel: panel.localName, ...detalle } : undefined,
      bubbles: true,
      composed: true,
    }),
  );
}
