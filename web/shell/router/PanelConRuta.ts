import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';

/** A panel that the router can hand a route state and ask for its own. */
export type PanelConRuta = Element &
  Required<Pick<KeloIGeneralPanel, 'getEstadoRuta' | 'setEstadoRuta'>> & {
    /** The panel element the route names, when it is not the element's own name (a stand-in). */
    readonly tipoRuta?: string;
  };

/** The panel answers both route operations. */
export function esPanelConRuta(panel: unknown): panel is PanelConRuta {
  const candidato = panel as Partial<PanelConRuta> | null | undefined;
  return typeof candidato?.getEstadoRuta === 'function' && typeof candidato.setEstadoRuta === 'function';
}

/** The element name under which the panel's route is registered. */
export function tipoRutaDePanel(panel: Element): string {
  const tipoRuta = (panel as { tipoRuta?: unknown }).tipoRuta;
  return typeof tipoRuta === 'string' && tipoRuta !== '' ? tipoRuta : panel.localName;
}
