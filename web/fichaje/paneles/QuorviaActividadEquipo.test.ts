// @vitest-environment happy-dom
import { afterEach, beforeAll, describe, expect, test, vi } from 'vitest';
import { FetchGrabado, instalarFetch, respuesta } from '../../pruebas/FetchGrabado';
import { registrarModulosServidor } from '../../pruebas/modulosServidor';
import { cargarTextosEs } from '../../pruebas/textos';
import { QuorviaActividadEquipo } from './QuorviaActividadEquipo';

registrarModulosServidor();
let fetch: FetchGrabado;
const pedidas = () => fetch.peticiones.filter((p) => p.url.endsWith('/estadoUsuarios')).length;

beforeAll(async () => {
  cargarTextosEs();
  fetch = await instalarFetch(new FetchGrabado(() => respuesta(200, [])));
});
afterEach(() => {
  vi.useRealTimers();
  document.body.replaceChildren();
});

describe('the team activity drawer', () => {
  test('open for 95 s it asks four times; closed, and then taken off the page, it asks no more', async () => {
    vi.useFakeTimers();
    fetch.peticiones.length = 0;
    const host = document.createElement('div');
    const cajon = new QuorviaActividadEquipo();
    host.append(cajon);
    document.body.append(host);
    cajon.conectar(host);
    host.dispatchEvent(new CustomEvent('quorvia-actividad_equipo'));
    await vi.advanceTimersByTimeAsync(95_000);
    expect(pedidas()).toBe(4);
    // A click inside the drawer leaves it open; one elsewhere in its host closes it.
    cajon.dispatchEvent(new MouseEvent('mousedown', { bubbles: true, composed: true }));
    expect(cajon.abierto).toBe(true);
    host.dispatchEvent(new MouseEvent('mousedown', { bubbles: true }));
    expect(cajon.abierto).toBe(false);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(pedidas()).toBe(4);
    cajon.abrir();
    cajon.remove();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(pedidas()).toBe(5);
  });
});
