import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { PanelNoDisponible } from './PanelNoDisponible';
import { cargarPanelRuta, panelRutaRegistrado } from './PanelesRuta';
import type { RegistroRuta } from './RegistroRuta';
import type { EntradaRuta } from './tablaRutas';

/**
 * A route of the table. Its window builder is looked up each time, so a panel registered after the
 * router was created is the one that opens; until then the stand-in opens.
 */
export class RegistroRutaTabla implements RegistroRuta {
  readonly ruta: string;
  readonly tipo: string;
  readonly principal: boolean;

  constructor(private readonly entrada: EntradaRuta) {
    this.ruta = entrada.codigo;
    this.tipo = entrada.tipo;
    this.principal = entrada.modulo !== undefined;
  }

  cargar(): Promise<void> {
    return cargarPanelRuta(this.entrada);
  }

  get getWindow(): (() => KeloWindow) | undefined {
    if (this.principal) return undefined;
    const clase = panelRutaRegistrado(this.tipo);
    if (!clase) return () => PanelNoDisponible.getWindow(this.tipo);
    return 'getWindow' in clase && clase.getWindow ? () => clase.getWindow!() : undefined;
  }

  get getWindowWithId(): ((id: number) => KeloWindow) | undefined {
    const clase = panelRutaRegistrado(this.tipo);
    return clase && 'getWindowWithId' in clase && clase.getWindowWithId
      ? (id) => clase.getWindowWithId!(id)
      : undefined;
  }
}
