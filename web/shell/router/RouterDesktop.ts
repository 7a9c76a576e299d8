import Navigo from 'navigo';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import { isKeloGeneralPanel, type KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import { translate } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { registrarFabricaSubPaneles } from '../administrar/fabricaSubPaneles';
import { actualizarRutaVentanaActiva } from './actualizarRutaVentanaActiva';
import { crearPanelDeRuta } from './crearPanelDeRuta';
import { enlacesRouter } from './EnlacesRouter';
import { PanelPrincipal } from './PanelPrincipal';
import type { RegistroRuta } from './RegistroRuta';
import { RegistroRutaTabla } from './RegistroRutaTabla';
import { RouterBase } from './RouterBase';
import { TABLA_RUTAS } from './tablaRutas';

/** The panel a window holds, when it answers the panel interface. */
function panelDe(ventana: KeloWindow | undefined): KeloIGeneralPanel | undefined {
  const panel = ventana?.getPanel();
  return isKeloGeneralPanel(panel, 'RouterDesktop') ? panel : undefined;
}

/** The record id a route state starts with. */
function idDeEstado(estado: string | undefined): number {
  const id = Number.parseInt(estado ?? '', 10);
  if (!Number.isFinite(id)) throw new Error(`La ruta no indica el registro: "${estado ?? ''}"`);
  return id;
}

/** The router of the desktop edition: the 43 routes over the history under the base path. */
export class RouterDesktop extends RouterBase {
  /** The base path, "/qvkelo" or "/qvkelo-dev". */
  readonly base: string;

  constructor(base: string) {
    super(new Navigo(base, { strategy: 'ONE', hash: false, noMatchWarning: true }));
    this.base = base;
    this.registrarRutas(TABLA_RUTAS.map((entrada) => new RegistroRutaTabla(entrada)));
    registrarFabricaSubPaneles(crearPanelDeRuta);
  }

  /**
   * A principal route switches the principal panel. Any other builds its window, owned by the active
   * window when new, and brings it to the front on the current desktop.
   */
  async abrirPanel(
    registro: RegistroRuta,
    estado: string | undefined,
  ): Promise<KeloIGeneralPanel | undefined> {
    await registro.cargar?.();
    if (registro.principal) return panelDe(await PanelPrincipal.irA(registro.ruta, estado));
    const { getWindow, getWindowWithId } = registro;
    let ventana: KeloWindow;
    if (getWindow) ventana = getWindow();
    else if (getWindowWithId) ventana = getWindowWithId(idDeEstado(estado));
    else throw new Error(`La ruta ${registro.ruta} no tiene ventana`);
    const escritorio = KeloCurrentDesktop.current;
    // A unique panel that is already open answers its open window, which is only brought forward.
    const mostrada = escritorio?.getUniqueWindow(ventana) ?? ventana;
    if (escritorio?.openedWindows.includes(mostrada)) escritorio.activate(mostrada);
    else {
      mostrada.owner ??= escritorio?.getActivedWindow();
      await KeloCurrentDesktop.addWindow(mostrada);
    }
    await mostrada.updateComplete;
    enlacesRouter.prepararVentana(mostrada);
    return getWindow ? panelDe(mostrada) : undefined;
  }

  /** Opens the route in a native panel window; false for an element without a route or when it could not. */
  async abrirEnVentanaPropia(
    tipo: string,
    estado: string | undefined,
    etiqueta: string,
    titulo: string,
    ancho: number,
    alto: number,
  ): Promise<boolean> {
    const camino = this.getCaminoPanel(tipo, estado);
    if (camino === undefined) return false;
    return enlacesRouter.abrirVentanaPanel(etiqueta, `${this.base}/${camino}`, titulo, ancho, alto);
  }

  protected override async escribirRutaEnFrente(): Promise<void> {
    const escritorio = KeloCurrentDesktop.current;
    if (escritorio) await actualizarRutaVentanaActiva(escritorio, this);
  }

  avisarRutaIncorrecta(codigo: string, error: unknown): void {
    const detalle = error instanceof Error ? error.message : String(error);
    void getMessageBox().showWarning(
      translate('RUTA_INCORRECTA'),
      `${translate('SE_HA_PRODUCIDO_UN_PROBLEMA_AL_CARGAR_LA_RUTA_INDICADA')}\n${translate('VENTANA')}: ${codigo}\n${detalle}`,
    );
  }
}
