import { navegacion } from '../../compartido/navegacion/navegacion';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import { selectUsuario } from '../../server/store/selectores';
import { store } from '../../server/store/store';
import { JornadaDetallada } from '../entidades/JornadaDetallada';

const RUTA_EDITOR = 'detalle_registro_jornada';

/**
 * Opens the workday editor on a person's workday of a date ("yyyy-MM-dd"), in the user's own mode or in
 * validation mode; by default the session user's own. The editor reloads the workday itself. With
 * `nuevoFichaje` it offers a new clocked mark once loaded and the promise waits for it to close.
 */
export async function abrirEditorJornada(
  fecha: string,
  {
    idPersonal = selectUsuario(store.getState())?.idPersonal ?? 0,
    modoValidacion = false,
    nuevoFichaje = false,
  } = {},
): Promise<void> {
  if (!nuevoFichaje)
    return navegacion.abrir(RUTA_EDITOR, `${modoValidacion ? 'v' : 'u'}/${idPersonal}/${fecha}`);
  const { QuorviaPanelDetalleJornada } = await import('./QuorviaPanelDetalleJornada');
  const jornada = new JornadaDetallada({ idPersonal, fecha });
  await QuorviaPanelDetalleJornada.show(
    jornada,
    modoValidacion,
    true,
    KeloCurrentDesktop.current?.getActivedWindow(),
  );
}
