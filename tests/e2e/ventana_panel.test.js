// Panel windows from the page through the real binary: `VentanaPanel` opens a native panel window with
// its route, the marker and the capped size; the page in it fills it with its one inner window, lends
// that window's title to the native window and closes it with the inner window, which gives the main
// window back. The shipped page opens panels only for a started session, so the page side is bundled
// from the sources and run over the real bridge in documents of the program's origin that do not run the
// shipped entry (its icon), so that the bundle's elements and singletons meet none of the page's.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { crearEscritorio } from './soporte/escritorio.js';
import { empaquetar } from './soporte/empaquetar.js';
import { estadoVentana, hasta, iniciarPrograma } from './soporte/programa.js';
import { dejarArranque, sinArranque } from './soporte/sinArranque.js';

const RUTA = '/qvkelo-dev/inf_pre/eyJhIjoxfQ%3D%3D';

const moduloPagina = () => empaquetar('tests/e2e/soporte/paginaVentanas.js', 'paginaVentanas');

describe('panel windows opened by the page', () => {
  let escritorio, programa, codigo, principal;

  /** Runs `cuerpo` in the current page with the bundle loaded and the platform built (once a page). */
  const enPagina = (cuerpo, ...args) =>
    programa.ejecutar(
      `if (!window.paginaVentanas) { ${codigo}; window.paginaVentanas = paginaVentanas; }
       const { iniciar, getPlatform, VentanaPanel, mostrarPanel } = window.paginaVentanas;
       await iniciar();
       ${cuerpo}`,
      ...args,
    );
  const invocar = (comando) =>
    programa.ejecutar('return await window.__quorvia.invoke(args[0]);', comando).then((r) => r.ok);
  const visible = (titulo) =>
    hasta(async () => (await estadoVentana(escritorio, titulo)) === 'viewable', { que: titulo });
  const cerrada = (titulo) =>
    hasta(async () => (await estadoVentana(escritorio, titulo)) === 'absent', { que: `${titulo} closed` });
  const abrir = (etiqueta, titulo, ancho = 1100, alto = 1000) =>
    enPagina('return await VentanaPanel.abrir(...args);', etiqueta, RUTA, titulo, ancho, alto);

  /** Switches the driver to the one window that is not the main window. */
  async function aLaVentanaPanel() {
    const vistas = await programa.esperarVentanas(2, 'the panel among the driver windows');
    await programa.cambiarA(vistas.find((h) => h !== principal));
    await hasta(
      () =>
        programa.ejecutar('return typeof window.__quorvia;').then(
          (r) => r.ok === 'object',
          () => false,
        ),
      { que: 'the panel page bridge' },
    );
  }

  before(async () => {
    codigo = await moduloPagina();
    escritorio = await crearEscritorio();
    programa = await iniciarPrograma(escritorio);
    principal = await programa.ventanaActual();
    await dejarArranque(programa);
  });
  after(async () => {
    await programa?.cerrar();
    await escritorio?.cerrar();
  });

  test('a page without the marker is no panel page; a panel opens with its route, the marker and at most 90 % of the screen', async () => {
    assert.deepEqual(await enPagina('return VentanaPanel.Activa;'), { ok: false });
    assert.deepEqual(await abrir('informe-1', 'Vista previa'), { ok: true });
    await visible('Vista previa');
    assert.equal(await invocar('window|is_enabled'), false, 'the main window waits for the panel');

    await aLaVentanaPanel();
    // 1100 × 1000 asked for on a 1280 × 1024 screen; the shipped page is loaded at the route.
    assert.deepEqual(
      await programa.ejecutar(
        `return [location.pathname + location.search, !!document.querySelector('quorvia-main'), innerWidth,
                 innerHeight, screen.availWidth, screen.availHeight];`,
      ),
      { ok: [`${RUTA}?ventana=panel`, true, 1100, 922, 1280, 1024] },
    );
  });

  test('the panel page fills the native window with its one window, whose title and closing it follows', async () => {
    // Still the panel window, with its marker.
    await sinArranque(programa, '?ventana=panel');
    const r = await enPagina(`
      const activa = VentanaPanel.Activa;
      const ventana = await mostrarPanel('Informe de horas');
      const caja = ventana.getBoundingClientRect();
      return [activa, ventana.state, caja.width === innerWidth && caja.height === innerHeight];`);
    assert.deepEqual(r, { ok: [true, 'SMASHED', true] });
    await visible('Informe de horas');
    assert.equal(await estadoVentana(escritorio, 'Vista previa'), 'absent');

    await enPagina(`
      const ventana = VentanaPanel.ventanaPanel;
      ventana.windowTitle = 'Informe de horas de mayo';
      await ventana.updateComplete;`);
    await visible('Informe de horas de mayo');

    // Closing the inner window closes the native window; the host then gives the main window back.
    // The window may be gone before the driver answers the script that closes it.
    await programa
      .ejecutar('setTimeout(() => window.paginaVentanas.VentanaPanel.ventanaPanel.requestClose(), 0);')
      .catch((e) => {
        if (!/no such window/.test(String(e?.message ?? e))) throw e;
      });
    await cerrada('Informe de horas de mayo');
    await programa.cambiarA(principal);
    assert.equal(await invocar('window|is_enabled'), true);
    await hasta(() => invocar('window|is_focused'), { que: 'the main window focused' });
  });

  test('cerrarTodas closes every panel window and gives the main window back', async () => {
    assert.deepEqual(await abrir('a', 'Panel A', 820, 640), { ok: true });
    assert.deepEqual(await abrir('b', 'Panel B'), { ok: true });
    await visible('Panel A');
    await visible('Panel B');
    assert.deepEqual(await enPagina('await VentanaPanel.cerrarTodas();'), { ok: null });
    await cerrada('Panel A');
    await cerrada('Panel B');
    assert.equal(await invocar('window|is_enabled'), true);
  });
});
