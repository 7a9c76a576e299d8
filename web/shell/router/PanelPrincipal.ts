import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import type { KeloDesktop } from '../../kelo/desktop/KeloDesktopCore';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { guardarCambiosVentanas } from '../ventanas/guardarCambiosVentanas';
import { enlacesRouter } from './EnlacesRouter';
import { PanelNoDisponible } from './PanelNoDisponible';
import { cargarPanelRuta, panelRutaRegistrado } from './PanelesRuta';
import { Rutas } from './Rutas';
import { jornadaDisponible, principalDisponible } from './principales';
import { TABLA_RUTAS } from './tablaRutas';

/** The element of the time-sheets panel: its windows outlive a switch of principal panel. */
const TIPO_PARTES_TIEMPO = 'quorvia-panel_tiempos';
/** The workday register's state segment that asks for its validation mode. */
const ESTADO_VALIDACION = 'v';

interface Principal {
  codigo: string;
  modoValidacion: boolean;
  ventana: KeloWindow;
}

/** The principal window's builder: the registered panel's, else the stand-in's. */
function construirPrincipal(codigo: string, estado: string | undefined, modoValidacion: boolean): KeloWindow {
  const tipo = TABLA_RUTAS.find((entrada) => entrada.codigo === codigo)?.tipo ?? '';
  const clase = panelRutaRegistrado(tipo);
  if (clase && 'getVentanaPrincipal' in clase) return clase.getVentanaPrincipal({ estado, modoValidacion });
  return PanelNoDisponible.nuevaVentana(tipo);
}

/**
 * Every principal panel carries the main toolbar, and a desktop without one shows it alone. It and the
 * user options bring the session and the store with them, so they are loaded once the shell starts, not
 * at the program's start; the toolbar's element comes to life when they arrive.
 */
export async function cargarBotonera(): Promise<void> {
  await Promise.all([
    import('../escritorio/QuorviaBotoneraPrincipal'),
    import('./QuorviaOpcionesNoDisponible'),
    import('../escritorio/QuorviaOpcionesUsuarioFichaje'),
    import('../escritorio/QuorviaOpcionesUsuarioGastos'),
    import('../escritorio/QuorviaOpcionesUsuarioTiempos'),
    import('./QuorviaBarraConOpciones'),
  ]).catch((error: unknown) => console.warn('No se pudo cargar la barra principal:', error));
}

/** Takes every window off the desktop; the time-sheet windows stay in its list, to be brought back. */
function vaciar(escritorio: KeloDesktop): void {
  for (const ventana of escritorio.openedWindows) ventana.remove();
  escritorio.openedWindows = escritorio.openedWindows.filter(
    (ventana) => ventana.getWindowType() === TIPO_PARTES_TIEMPO,
  );
}

/**
 * The switch between the principal panels (time sheets, workday register, expense notes): the one shown
 * fills the desktop, alone.
 */
export class PanelPrincipal {
  private static actual: Principal | undefined;

  /**
   * Shows the principal panel of the code and answers its window: the one in the page when it has the
   * same code and mode, else a new one in place of every window (after each has been asked to save its
   * changes; a cancel keeps everything). Nothing without a desktop or the route's module.
   */
  static async irA(codigo: string, estado?: string): Promise<KeloWindow | undefined> {
    const escritorio = KeloCurrentDesktop.current;
    if (!escritorio || !principalDisponible(codigo)) return undefined;
    const modoValidacion =
      codigo === Rutas.REGISTRO_JORNADA &&
      enlacesRouter.tengoAsignadasValidaciones() &&
      ((estado ?? '').split('/')[0] === ESTADO_VALIDACION || !enlacesRouter.fichajeConfigurado());
    const actual = PanelPrincipal.actual;
    if (actual?.codigo === codigo && actual.modoValidacion === modoValidacion && actual.ventana.isConnected) {
      escritorio.activate(actual.ventana);
      return actual.ventana;
    }
    if (!(await guardarCambiosVentanas(escritorio))) return undefined;
    const entrada = TABLA_RUTAS.find((candidata) => candidata.codigo === codigo);
    if (entrada) await cargarPanelRuta(entrada);
    vaciar(escritorio);
    const nueva = construirPrincipal(codigo, estado, modoValidacion);
    // An open time-sheet window of a unique panel is brought back instead of the new one.
    const ventana = escritorio.getUniqueWindow(nueva);
    if (ventana === nueva) await escritorio.addWindow(nueva);
    else escritorio.activate(ventana);
    void cargarBotonera();
    await ventana.updateComplete;
    ventana.smash();
    PanelPrincipal.actual = { codigo, modoValidacion, ventana };
    return ventana;
  }

  /** The first principal panel of a session: time sheets, else the workday register, else expense notes. */
  static abrirInicial(): Promise<KeloWindow | undefined> {
    if (principalDisponible(Rutas.PARTES_TIEMPO)) return PanelPrincipal.irA(Rutas.PARTES_TIEMPO);
    if (jornadaDisponible()) return PanelPrincipal.irA(Rutas.REGISTRO_JORNADA);
    if (principalDisponible(Rutas.NOTAS_GASTOS)) return PanelPrincipal.irA(Rutas.NOTAS_GASTOS);
    return PanelPrincipal.irA(Rutas.REGISTRO_JORNADA);
  }
}
