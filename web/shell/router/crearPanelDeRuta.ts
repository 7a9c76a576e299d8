import type { SubPanel } from '../administrar/fabricaSubPaneles';
import { PanelNoDisponible } from './PanelNoDisponible';
import { cargarPanelRuta, panelRutaRegistrado } from './PanelesRuta';
import { TABLA_RUTAS, type EntradaRuta } from './tablaRutas';

/** The panel of a route, built from its class once loaded, or the stand-in while it has none. */
export async function crearPanelDeRuta(codigo: string): Promise<SubPanel | undefined> {
  const entrada: EntradaRuta | undefined = TABLA_RUTAS.find((e) => e.codigo === codigo);
  if (!entrada) return undefined;
  await cargarPanelRuta(entrada);
  const clase = panelRutaRegistrado(entrada.tipo) as unknown as (new () => SubPanel) | undefined;
  return clase ? new clase() : (new PanelNoDisponible(entrada.tipo) as unknown as SubPanel);
}
