// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { iniciarPlataformaFalsa } from '../../boot/plataformaFalsa';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import { KeloWindowState } from '../../kelo/window/KeloWindowTypes';
import { esPaginaPanel } from './VentanaPanel';

const falla = () => {
  throw 'the calling window main no longer exists';
};

/** A page at `url` with the platform over a fake bridge, and `VentanaPanel` loaded in it. */
async function pagina(url: string, respuestas: Record<string, unknown> = {}) {
  vi.resetModules();
  history.replaceState(null, '', url);
  const plataforma = await iniciarPlataformaFalsa({
    abrir_ventana_panel: null,
    cerrar_ventanas_panel: null,
    'window|set_title': null,
    'window|close': null,
    ...respuestas,
  });
  const { VentanaPanel } = await import('./VentanaPanel');
  return { ...plataforma, VentanaPanel };
}

function pantalla(ancho: number, alto: number) {
  Object.defineProperty(screen, 'availWidth', { value: ancho, configurable: true });
  Object.defineProperty(screen, 'availHeight', { value: alto, configurable: true });
}

let aviso: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  aviso = vi.spyOn(console, 'warn').mockImplementation(() => {});
  pantalla(1280, 1024);
});
afterEach(() => vi.restoreAllMocks());

describe('the panel-window marker', () => {
  test.each([
    ['?ventana=panel', true],
    ['?a=1&ventana=panel', true],
    ['?ventana=principal', false],
    ['?ventanas=panel', false],
    ['', false],
  ])('%j is a panel-window page: %s', (busqueda, panel) => {
    expect(esPaginaPanel(busqueda)).toBe(panel);
  });

  test.each([
    ['/qvkelo-dev/inf_pre/e30=?ventana=panel', true],
    ['/qvkelo-dev/', false],
  ])('Activa is settled from the page address when the page loads: %s', async (url, activa) => {
    const { VentanaPanel } = await pagina(url);
    history.replaceState(null, '', activa ? '/' : '/?ventana=panel');
    expect(VentanaPanel.Activa).toBe(activa);
  });
});

describe('VentanaPanel.abrir', () => {
  test.each([
    ['/qvkelo-dev/inf_pre/e30=', 1100, 1000, '/qvkelo-dev/inf_pre/e30=?ventana=panel', 1100, 922],
    ['/qvkelo-dev/inf_pre/e30=?x=1', 1200, 900, '/qvkelo-dev/inf_pre/e30=?x=1&ventana=panel', 1152, 900],
    ['/qvkelo-dev/inf_pre/e30=', 800, 600, '/qvkelo-dev/inf_pre/e30=?ventana=panel', 800, 600],
  ])(
    '%s at %i × %i opens %s at %i × %i',
    async (ruta, ancho, alto, rutaAbierta, anchoAbierto, altoAbierto) => {
      const { VentanaPanel, llamadas } = await pagina('/qvkelo-dev/');
      expect(await VentanaPanel.abrir('informe-1', ruta, 'Vista previa', ancho, alto)).toBe(true);
      expect(llamadas).toEqual([
        [
          'abrir_ventana_panel',
          {
            etiqueta: 'informe-1',
            ruta: rutaAbierta,
            titulo: 'Vista previa',
            ancho: anchoAbierto,
            alto: altoAbierto,
          },
        ],
      ]);
    },
  );

  test('a failure is logged and answers false, so that the caller opens the panel in its own desktop', async () => {
    const { VentanaPanel } = await pagina('/qvkelo-dev/', { abrir_ventana_panel: falla });
    expect(await VentanaPanel.abrir('informe-1', '/x', 'Vista previa', 1100, 1000)).toBe(false);
    expect(aviso).toHaveBeenCalledWith(
      'No se pudo abrir el panel en su propia ventana:',
      new Error('the calling window main no longer exists'),
    );
  });

  test('without a window manager nothing is asked and the answer is false', async () => {
    const { VentanaPanel, getPlatform, llamadas } = await pagina('/qvkelo-dev/');
    delete getPlatform().windowManager;
    expect(await VentanaPanel.abrir('informe-1', '/x', 'Vista previa', 1100, 1000)).toBe(false);
    await VentanaPanel.cerrarTodas();
    expect(llamadas).toEqual([]);
  });
});

describe('VentanaPanel.cerrarTodas', () => {
  test('closes the panel windows; a failure is only logged', async () => {
    const { VentanaPanel, comandos, respuestas } = await pagina('/qvkelo-dev/');
    await VentanaPanel.cerrarTodas();
    expect(comandos()).toEqual(['cerrar_ventanas_panel']);
    respuestas.cerrar_ventanas_panel = falla;
    await expect(VentanaPanel.cerrarTodas()).resolves.toBeUndefined();
    expect(aviso).toHaveBeenCalledWith(
      'No se pudieron cerrar las ventanas de panel:',
      new Error('the calling window main no longer exists'),
    );
    expect(comandos()).toEqual(['cerrar_ventanas_panel', 'cerrar_ventanas_panel']);
  });
});

describe('VentanaPanel.prepararVentana', () => {
  test('outside a panel-window page the window is left as it is', async () => {
    const { VentanaPanel, llamadas } = await pagina('/qvkelo-dev/');
    const ventana = new KeloWindow();
    VentanaPanel.prepararVentana(ventana);
    expect(VentanaPanel.ventanaPanel).toBeUndefined();
    expect([ventana.disableMinimize, ventana.disableResize, ventana.state]).toEqual([
      false,
      false,
      KeloWindowState.RESTORED,
    ]);
    ventana.dispatchEvent(new CustomEvent('kelo-closeWindow'));
    expect(llamadas).toEqual([]);
  });

  test('on a panel-window page the first window fills the page, lends its title and closes the native window', async () => {
    const { VentanaPanel, llamadas } = await pagina('/inf_pre/e30=?ventana=panel');
    const ventana = new KeloWindow();
    ventana.windowTitle = 'Vista previa del informe';
    VentanaPanel.prepararVentana(ventana);
    expect(VentanaPanel.ventanaPanel).toBe(ventana);
    expect([ventana.disableMinimize, ventana.disableResize, ventana.state]).toEqual([
      true,
      true,
      KeloWindowState.SMASHED,
    ]);

    ventana.windowTitle = 'Informe de horas';
    ventana.dispatchEvent(new CustomEvent('kelo-titleChange', { detail: ventana }));
    const otra = new KeloWindow();
    VentanaPanel.prepararVentana(otra);
    expect(VentanaPanel.ventanaPanel).toBe(ventana);
    expect(otra.state).toBe(KeloWindowState.RESTORED);
    otra.dispatchEvent(new CustomEvent('kelo-closeWindow'));

    ventana.dispatchEvent(new CustomEvent('kelo-closeWindow'));
    ventana.dispatchEvent(new CustomEvent('kelo-closeWindow'));
    await vi.waitFor(() => expect(llamadas).toHaveLength(3));
    expect(llamadas).toEqual([
      ['window|set_title', { title: 'Vista previa del informe' }],
      ['window|set_title', { title: 'Informe de horas' }],
      ['window|close', undefined],
    ]);
  });

  test('failures to set the title or close the native window are only logged', async () => {
    const { VentanaPanel } = await pagina('/inf_pre/e30=?ventana=panel', {
      'window|set_title': falla,
      'window|close': falla,
    });
    const ventana = new KeloWindow();
    VentanaPanel.prepararVentana(ventana);
    ventana.dispatchEvent(new CustomEvent('kelo-closeWindow'));
    const error = new Error('the calling window main no longer exists');
    await vi.waitFor(() => expect(aviso).toHaveBeenCalledTimes(2));
    expect(aviso).toHaveBeenCalledWith('No se pudo poner el título de la ventana del panel:', error);
    expect(aviso).toHaveBeenCalledWith('No se pudo cerrar la ventana del panel:', error);
  });
});
