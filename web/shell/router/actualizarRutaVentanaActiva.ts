import type { KeloDesktop } from '../../kelo/desktop/KeloDesktopCore';
import { esPanelConRuta, tipoRutaDePanel } from './PanelConRuta';
import type { RouterBase } from './RouterBase';

/**
 * Has the router write the URL of the active window: its panel's element name and, for a routable
 * panel, its state, read once the panel has rendered. No active window names the bare base path.
 * The desktop shell calls it on every "kelo-updateRoute" of its desktop.
 */
export async function actualizarRutaVentanaActiva(
  escritorio: KeloDesktop,
  router: RouterBase,
  reemplazar = false,
): Promise<void> {
  const panel = escritorio.getActivedWindow()?.getPanel();
  if (!panel) {
    router.setRutaDePanel('', undefined, reemplazar);
    return;
  }
  await (panel as { updateComplete?: Promise<unknown> }).updateComplete;
  const estado = esPanelConRuta(panel) ? panel.getEstadoRuta() : undefined;
  router.setRutaDePanel(tipoRutaDePanel(panel), estado, reemplazar);
}
