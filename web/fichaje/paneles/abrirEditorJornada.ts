import { navegacion } from '../../compartido/navegacion/navegacion';
import { selectUsuario } from '../../server/store/selectores';
import { store } from '../../server/store/store';

const RUTA_EDITOR = 'detalle_registro_jornada';

/**
 * Opens the workday editor on a person's workday of a date ("yyyy-MM-dd"), in the user's own mode or in
 * validation mode; by default the session user's own. The editor reloads the workday itself.
 */
export function abrirEditorJornada(
  fecha: string,
  { idPersonal = selectUsuario(store.getState())?.idPersonal ?? 0, modoValidacion = false } = {},
): Promise<void> {
  return navegacion.abrir(RUTA_EDITOR, `${modoValidacion ? 'v' : 'u'}/${idPersonal}/${fecha}`);
}
