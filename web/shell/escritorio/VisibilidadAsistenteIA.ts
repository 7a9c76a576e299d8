import { store } from '../../server/store/store';
import { selectModoSoporte } from '../../server/store/selectores';

const CLAVE = 'quorvia.mostrarAsistenteIA';
export const EVENTO_MOSTRAR_ASISTENTE = 'quorvia-mostrarAsistenteIA';

/**
 * Whether the floating AI assistant is shown: only support sessions have it, and then the user's switch
 * on this machine decides. A change is announced to the page with a window event carrying the new value.
 */
export class VisibilidadAsistenteIA {
  static get Disponible(): boolean {
    return selectModoSoporte(store.getState());
  }

  /** The user's switch, whatever the session. */
  static get Activado(): boolean {
    return localStorage.getItem(CLAVE) === 'true';
  }

  static get Visible(): boolean {
    return VisibilidadAsistenteIA.Disponible && VisibilidadAsistenteIA.Activado;
  }

  static cambiar(mostrar: boolean): void {
    localStorage.setItem(CLAVE, String(mostrar));
    window.dispatchEvent(new CustomEvent(EVENTO_MOSTRAR_ASISTENTE, { detail: mostrar }));
  }
}
