/** The event that tells the record editors a kind's extra fields were defined again; detail {tipoEntidad}. */
export const EVENTO_PROPIEDADES_REDEFINIDAS = 'yq-propiedades-extra-redefinidas';

export function notificarPropiedadesRedefinidas(origen: Element, tipoEntidad: string): void {
  origen.dispatchEvent(
    new CustomEvent(EVENTO_PROPIEDADES_REDEFINIDAS, {
      detail: { tipoEntidad },
      bubbles: true,
      composed: true,
    }),
  );
}
