// @vitest-environment happy-dom
import { afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { KeloClock } from '../../kelo/util/KeloClock';
import { CajaMensajesGrabada } from '../../pruebas/CajaMensajesGrabada';
import { instalarFetch, respuesta } from '../../pruebas/FetchGrabado';
import { registrarModulosServidor } from '../../pruebas/modulosServidor';
import { prepararUsuarioFichaje, ServidorFichajeGrabado } from '../../pruebas/ServidorFichajeGrabado';
import { cargarTextosEs } from '../../pruebas/textos';
import { QuorviaHistorialJornadas } from './QuorviaHistorialJornadas';

registrarModulosServidor();
const servidor = new ServidorFichajeGrabado();
let caja: CajaMensajesGrabada;

const LUNES = new Date(2026, 2, 2);
const DOMINGO = new Date(2026, 2, 8);
const marcas = (...horas: number[]) =>
  horas.map((hora, i) => ({ idFicha: 500 + hora, hora, esEntrada: i % 2 === 0 }));

beforeAll(async () => {
  cargarTextosEs();
  caja = CajaMensajesGrabada.instalar();
  await instalarFetch(servidor.fetch);
});
beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  KeloClock.set(new Date(2026, 2, 10, 9));
  prepararUsuarioFichaje();
  servidor.jornadas.clear();
  servidor.fallos.clear();
  servidor.respuestaJornadas = undefined;
  caja.cajas.length = 0;
});
afterEach(() => {
  document.body.replaceChildren();
  vi.restoreAllMocks();
});

async function montar(): Promise<QuorviaHistorialJornadas> {
  const grid = new QuorviaHistorialJornadas();
  document.body.append(grid);
  await grid.setup(LUNES, DOMINGO, 1, 2, false);
  await grid.updateComplete;
  return grid;
}
const dias = (grid: QuorviaHistorialJornadas) =>
  [...grid.shadowRoot!.querySelectorAll<HTMLElement>('.columna.dia')].map((c) => {
    // The grid's own parts, found by name: the test DOM takes no "_" in a tag selector.
    const info = [...c.children].find((e) => e.localName === 'quorvia-historial_info_jornada') as
      HTMLElementTagNameMap['quorvia-historial_info_jornada'] | undefined;
    if (!info) throw new Error(`no cells for ${c.dataset.fecha}`);
    return `${c.dataset.fecha}: ${info.marcas.map((m) => m.hora).join(' ')}`;
  });

describe('the period grid', () => {
  test('a history with gaps, overlapping and next-day marks, no schedule, strangers and repeats: shown, no crash', async () => {
    servidor.respuestaJornadas = [
      { idJornada: 1, fecha: '2026-03-02', estado: 1, fichas: marcas(600, 540, 840, 700) },
      { idJornada: 2, fecha: '2026-03-04', estado: 0, fichas: marcas(1320, 1500), horarioPrevisto: null },
      { idJornada: 3, fecha: '2026-03-04', estado: 0, fichas: marcas(1) },
      { idJornada: 4, fecha: '2026-04-01', estado: 0, fichas: marcas(480, 900) },
      { idJornada: 5, fecha: '2026-03-05', estado: 0, fichas: null, horarioPrevisto: null, ausencia: null },
    ];
    const grid = await montar();
    expect(dias(grid)).toEqual([
      '2026-03-02: 540 600 700 840',
      '2026-03-03: ',
      '2026-03-04: 1320 1500',
      '2026-03-05: ',
      '2026-03-06: ',
      '2026-03-07: ',
      '2026-03-08: ',
    ]);
    expect(grid.shadowRoot!.querySelectorAll('.columna.dia .dia-semana')).toHaveLength(7);
  });

  test('a refused block validation: the warning, the toggles back as loaded, and the period reloaded', async () => {
    servidor.horarioPrevisto = [];
    servidor.jornada('2026-03-02', {
      estado: 0,
      fichas: [
        [540, true],
        [840, false],
      ],
    });
    servidor.respuestaJornadas = undefined;
    const grid = await montar();
    // The server's empty days have no foreseen work: only the stored one is in the block.
    servidor.fallos.set('POST /validar', respuesta(500, { codigo: 1, mensaje: 'Falló' }));
    servidor.pedidas();
    grid.shadowRoot!.querySelector<HTMLElement>('kelo-button.bloque')!.click();
    await vi.waitFor(() => expect(caja.cajas.length).toBeGreaterThan(0));
    const recargas = () =>
      servidor.fetch.peticiones.filter((p) => p.method === 'GET' && p.url.includes('/jornada_detallada/'))
        .length;
    await vi.waitFor(() => expect(recargas()).toBe(1));
    expect(caja.cajas[0].texto).toMatch(/No se han podido guardar los cambios\.\s*Falló/);
    expect(grid.shadowRoot!.querySelector<HTMLElement>('kelo-button.bloque')?.dataset.accion).toBe('validar');
  });
});
