// @vitest-environment happy-dom
import { LitElement } from 'lit';
import { afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { KeloDesktopRaw } from '../../kelo/desktop/KeloDesktopRaw';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import { CajaMensajesGrabada } from '../../pruebas/CajaMensajesGrabada';
import { cargarTextosEs } from '../../pruebas/textos';
import { actualizadorRuta } from './actualizadorRuta';
import { registrarEnlacesRouter } from './EnlacesRouter';
import { PanelNoDisponible } from './PanelNoDisponible';
import { registrarPanelRuta } from './PanelesRuta';
import { RegistroRutaTabla } from './RegistroRutaTabla';
import { RouterDesktop } from './RouterDesktop';

const BASE = '/qvkelo-dev';
/** A route whose screen has no loader: the stand-in opens, which is cheap for tests about windows. */
const SIN_HACER = 'sin_hacer';

/** The cost-centre panel as its own issue will register it: it keeps the state the router hands it. */
class PanelCentroCoste extends LitElement {
  static readonly codigoRuta: string = 'pts_cc';
  static falla: Error | undefined;
  owner: KeloWindow | undefined = undefined;
  estados: string[] = [];
  /** The panel tells the router of a state change of its own while opening. */
  avisaAlAbrir = true;

  static getWindow(): KeloWindow {
    if (PanelCentroCoste.falla) throw PanelCentroCoste.falla;
    const ventana = new KeloWindow();
    ventana.setPanel(new PanelCentroCoste());
    return ventana;
  }

  getIcon = () => new KeloIcon('ico_info');
  getTitle = () => 'Centros de coste';
  getMinSize = (): KeloSize | undefined => undefined;
  getMaxSize = (): KeloSize | undefined => undefined;
  getDefaultSize = (): KeloSize => ({ width: '20rem', height: '10rem' });
  getEstadoRuta = () => this.estados.at(-1) ?? '';
  setEstadoRuta(estado: string) {
    this.estados.push(estado);
    if (this.avisaAlAbrir) actualizadorRuta.actualizarRuta(this.localName, `${estado}-cambiado`);
  }
}
customElements.define('quorvia-panel_centro_coste', PanelCentroCoste);

/** A workday panel opened for the record the route state names. */
class PanelDetalleJornada extends PanelCentroCoste {
  static override readonly codigoRuta = 'detalle_registro_jornada';
  static ids: number[] = [];
  static getWindowWithId(id: number): KeloWindow {
    PanelDetalleJornada.ids.push(id);
    const ventana = new KeloWindow();
    ventana.setPanel(new PanelDetalleJornada());
    return ventana;
  }
}
customElements.define('quorvia-panel_detalle_jornada', PanelDetalleJornada);

let escritorio: KeloDesktopRaw;
let router: RouterDesktop;
let cajas: CajaMensajesGrabada;
let log: { mock: { calls: unknown[][] } };

beforeAll(() => {
  cargarTextosEs();
  escritorio = KeloDesktopRaw.get();
  document.body.append(escritorio);
  registrarPanelRuta('quorvia-panel_centro_coste', {
    codigoRuta: 'pts_cc',
    getWindow: () => PanelCentroCoste.getWindow(),
  });
  registrarPanelRuta('quorvia-panel_detalle_jornada', {
    codigoRuta: 'detalle_registro_jornada',
    getWindowWithId: (id) => PanelDetalleJornada.getWindowWithId(id),
  });
});

beforeEach(() => {
  for (const ventana of [...escritorio.openedWindows]) ventana.remove();
  escritorio.openedWindows = [];
  PanelCentroCoste.falla = undefined;
  PanelDetalleJornada.ids = [];
  cajas = CajaMensajesGrabada.instalar();
  log = vi.spyOn(console, 'log').mockImplementation(() => {});
  history.replaceState(null, '', BASE);
  router = new RouterDesktop(BASE);
  router.registrarRuta(new RegistroRutaTabla({ codigo: SIN_HACER, tipo: 'quorvia-panel_sin_hacer' }));
});

afterEach(() => {
  router.destruir();
  vi.restoreAllMocks();
});

const url = () => location.pathname + location.search;
/** Lets every pending opening finish (each awaits a few renders). */
const asentar = () => new Promise((resolver) => setTimeout(resolver, 20));
const panelDelFrente = () => escritorio.getActivedWindow()?.getPanel();

describe('rewriting the URL for the panel in front', () => {
  test('pushes one entry per new path, nothing for the same path; replaces on request', () => {
    router.escucharRutas();
    const inicio = history.length;
    router.setRutaDePanel('quorvia-panel_informes');
    router.setRutaDePanel('quorvia-panel_informes');
    expect([url(), history.length - inicio]).toEqual([`${BASE}/inf`, 1]);
    router.setRutaDePanel('quorvia-panel_centro_coste', '12');
    expect([url(), history.length - inicio]).toEqual([`${BASE}/pts_cc/12`, 2]);
    router.setRutaDePanel('quorvia-panel_grupos', undefined, true);
    expect([url(), history.length - inicio]).toEqual([`${BASE}/pts_grp`, 2]);
    router.setRutaDePanel('');
    expect(url()).toBe(`${BASE}/`);
  });

  test('does nothing before the routes are listened to, nor for a panel without a route (logged)', () => {
    router.setRutaDePanel('quorvia-panel_informes');
    expect(url()).toBe(BASE);
    router.escucharRutas();
    router.setRutaDePanel('kelo-message_box_panel');
    expect(url()).toBe(BASE);
    expect(log.mock.calls.map((llamada) => llamada[1])).toContain(
      'Ruta de panel no registrada: kelo-message_box_panel',
    );
  });

  test("keeps the page's query, so a panel window stays one across a reload", () => {
    history.replaceState(null, '', `${BASE}/inf_pre/9?ventana=panel`);
    router.escucharRutas();
    router.setRutaDePanel('quorvia-panel_previsualizar_informe', '10');
    expect(url()).toBe(`${BASE}/inf_pre/10?ventana=panel`);
  });

  test('panels reach the router through the shared hook, until the router is destroyed', () => {
    router.escucharRutas();
    actualizadorRuta.actualizarRuta('quorvia-panel_informes', 'x');
    expect(url()).toBe(`${BASE}/inf/x`);
    router.destruir();
    actualizadorRuta.actualizarRuta('quorvia-panel_empresa');
    expect(url()).toBe(`${BASE}/inf/x`);
  });

  test('back to the bare base path without opening anything; the same panel then pushes again', async () => {
    router.escucharRutas();
    router.setRutaDePanel('quorvia-panel_centro_coste', '12');
    router.volverABase();
    expect(url()).toBe(`${BASE}/`);
    router.resolver();
    await asentar();
    expect(escritorio.openedWindows).toEqual([]);
    router.setRutaDePanel('quorvia-panel_centro_coste', '12');
    expect(url()).toBe(`${BASE}/pts_cc/12`);
  });
});

describe('opening a route', () => {
  test("a reload at a deep route hands the panel its state; the panel's own change while opening pushes nothing", async () => {
    history.replaceState(null, '', `${BASE}/pts_cc/12`);
    router.escucharRutas();
    const inicio = history.length;
    router.resolver();
    await asentar();
    const panel = panelDelFrente() as PanelCentroCoste;
    expect(panel).toBeInstanceOf(PanelCentroCoste);
    expect(panel.estados).toEqual(['12']);
    expect([url(), history.length - inicio, router.ultimoCamino]).toEqual([
      `${BASE}/pts_cc/12`,
      0,
      'pts_cc/12',
    ]);
    // Rewriting is back on once the opening is done.
    router.setRutaDePanel('quorvia-panel_informes');
    expect(url()).toBe(`${BASE}/inf`);
  });

  test('a window opened by a route belongs to the window that was active', async () => {
    router.escucharRutas();
    await router.abrir(SIN_HACER);
    const grupos = escritorio.getActivedWindow()!;
    await router.abrir('pts_cc', '1');
    expect(escritorio.getActivedWindow()!.owner).toBe(grupos);
  });

  test('a route whose panel fails shows the warning and keeps the desktop; rewriting comes back on', async () => {
    router.escucharRutas();
    PanelCentroCoste.falla = new Error('sin datos');
    await router.abrir('pts_cc', '12');
    expect(cajas.cajas.map(({ titulo, texto }) => [titulo, texto])).toEqual([
      [
        'Ruta incorrecta',
        'Se ha producido un problema al cargar la ruta indicada\nVentana: pts_cc\nsin datos',
      ],
    ]);
    expect(escritorio.openedWindows).toEqual([]);
    router.setRutaDePanel('quorvia-panel_informes');
    expect(url()).toBe(`${BASE}/inf`);
  });

  test('openings that overlap leave rewriting on once both are done', async () => {
    router.escucharRutas();
    await Promise.all([router.abrir('pts_cc', '1'), router.abrir(SIN_HACER, '2')]);
    router.setRutaDePanel('quorvia-panel_empresa');
    expect(url()).toBe(`${BASE}/org_empresa`);
  });

  test('a record route reads the id from its state; a state without one is a wrong route', async () => {
    await router.abrir('detalle_registro_jornada', '345/v');
    await router.abrir('detalle_registro_jornada', 'nuevo');
    expect(PanelDetalleJornada.ids).toEqual([345]);
    expect(cajas.cajas.map(({ texto }) => texto.split('\n').at(-1))).toEqual([
      'La ruta no indica el registro: "nuevo"',
    ]);
  });

  test('a screen not built yet opens its stand-in, once however often its route is opened', async () => {
    await router.abrir(SIN_HACER, 'a');
    await router.abrir(SIN_HACER, 'b');
    expect(escritorio.openedWindows).toHaveLength(1);
    const panel = panelDelFrente() as PanelNoDisponible;
    expect([panel.tipoRuta, panel.getEstadoRuta(), panel.shadowRoot?.textContent?.trim()]).toEqual([
      'quorvia-panel_sin_hacer',
      'b',
      'Esta pantalla aún no está disponible.',
    ]);
  });

  test('codes without a route and blank codes open nothing', async () => {
    await router.abrir('no_existe', '1');
    await router.abrir('  ');
    expect([escritorio.openedWindows, cajas.cajas]).toEqual([[], []]);
  });
});

describe('paths from deep links', () => {
  test('before the routes are listened to a path is only recorded; resolving then opens it', async () => {
    const inicio = history.length;
    router.abrirCamino('/pts_cc/42/');
    await asentar();
    expect([url(), history.length - inicio, escritorio.openedWindows.length]).toEqual([
      `${BASE}/pts_cc/42`,
      0,
      0,
    ]);
    router.escucharRutas();
    router.resolver();
    await asentar();
    expect((panelDelFrente() as PanelCentroCoste).estados).toEqual(['42']);
  });

  test('while listening a path opens its code with its state', async () => {
    router.escucharRutas();
    router.abrirCamino('pts_cc/7');
    await asentar();
    expect((panelDelFrente() as PanelCentroCoste).estados).toEqual(['7']);
  });
});

describe('a route in a native panel window', () => {
  test('opens the base path and the panel path; false for a panel without a route', async () => {
    const abiertas: unknown[] = [];
    registrarEnlacesRouter({
      abrirVentanaPanel: async (...argumentos) => {
        abiertas.push(argumentos);
        return true;
      },
    });
    expect(
      await router.abrirEnVentanaPropia(
        'quorvia-panel_previsualizar_informe',
        'r1',
        'inf',
        'Informe',
        800,
        600,
      ),
    ).toBe(true);
    expect(await router.abrirEnVentanaPropia('kelo-x', undefined, 'x', 'X', 1, 1)).toBe(false);
    expect(abiertas).toEqual([['inf', `${BASE}/inf_pre/r1`, 'Informe', 800, 600]]);
  });
});
