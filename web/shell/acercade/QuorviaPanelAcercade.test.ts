// @vitest-environment happy-dom
import { beforeAll, describe, expect, test } from 'vitest';
import { despliegue } from '../../boot/despliegue';
import { KeloWindowPosition } from '../../kelo/window/KeloWindowTypes';
import { FetchGrabado, instalarFetch, respuesta } from '../../pruebas/FetchGrabado';
import { cargarTextosEs } from '../../pruebas/textos';
import { PanelNoDisponible } from '../router/PanelNoDisponible';
import { RegistroRutaTabla } from '../router/RegistroRutaTabla';
import { TABLA_RUTAS } from '../router/tablaRutas';
import { QuorviaPanelAcercade } from './QuorviaPanelAcercade';

beforeAll(async () => {
  await instalarFetch(
    new FetchGrabado((p) => (p.url.endsWith('/version') ? respuesta(200, '3.4.0') : respuesta(404))),
  );
  cargarTextosEs();
});

/** The window the route "acerca_de" opens, loaded and built as the router does. */
async function ventanaDeLaRuta() {
  const registro = new RegistroRutaTabla(TABLA_RUTAS.find((ruta) => ruta.codigo === 'acerca_de')!);
  await registro.cargar();
  return registro.getWindow!();
}

describe('quorvia-panel_acercade', () => {
  test('the route opens the panel, not the stand-in, in a fixed centred window', async () => {
    const ventana = await ventanaDeLaRuta();
    const panel = ventana.getPanel();
    expect(panel).toBeInstanceOf(QuorviaPanelAcercade);
    expect(panel).not.toBeInstanceOf(PanelNoDisponible);
    expect(ventana.windowTitle).toBe('Acerca de Quorvia');
    expect(ventana.isUnique()).toBe(true);
    expect([ventana.disableResize, ventana.disableMinimize]).toEqual([true, true]);
    expect(ventana.startPosition).toBe(KeloWindowPosition.CENTER);
    const tamano = { width: '30rem', height: '20rem' };
    const p = panel as QuorviaPanelAcercade;
    expect([p.getDefaultSize(), p.getMinSize(), p.getMaxSize()]).toEqual([tamano, tamano, tamano]);
  });

  test('shows the deployment addresses, the maker and both versions', async () => {
    const panel = new QuorviaPanelAcercade();
    document.body.append(panel);
    const raiz = panel.shadowRoot!;
    await expect.poll(() => raiz.querySelector('.version')?.textContent).toBe('1.1.6 / 3.4.0');
    expect(raiz.querySelector('.producto')?.getAttribute('href')).toBe(despliegue.urlWebProducto);
    expect(raiz.querySelector('.fabricante')?.textContent).toBe(despliegue.urlWebFabricante);
    expect(raiz.querySelector('.empresa')?.textContent).toBe(despliegue.nombreFabricante);
    panel.remove();
  });
});
