// The report server's client: what the start and the polls send, and how each answer of the state
// service ends a run (recorded answers), then a whole run against the simulator.
import { afterAll, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { Entorno, InfoServidorApp } from '../boot/InfoServidor';
import { LocalStorageStore } from '../boot/LocalStorageStore';
import { getPlatform } from '../boot/plataforma';
import { FetchGrabado, instalarFetch, respuesta } from '../pruebas/FetchGrabado';
import { AlmacenMemoria } from '../pruebas/sesionSimulador';
import { parametrosInforme } from './entidades/ParametrosInforme';
import { ServicioInformes } from './ServicioInformes';

let red: FetchGrabado;
const esperaOriginal = ServicioInformes.esperar;
const pausas: number[] = [];

beforeAll(async () => {
  red = await instalarFetch(new FetchGrabado());
  getPlatform().storage = new LocalStorageStore(new AlmacenMemoria());
  InfoServidorApp.setEntorno(Entorno.DESARROLLO);
  ServicioInformes.esperar = async (ms) => {
    pausas.push(ms);
  };
});
afterAll(() => {
  ServicioInformes.esperar = esperaOriginal;
});
beforeEach(() => {
  red.peticiones.length = 0;
  pausas.length = 0;
});

const PARAMETROS = parametrosInforme({ tipoInforme: 'INFORME_TIEMPOS_HORAS_POR_PERSONA' }, [
  { nombre: 'fechaInicio', valor: '2026-02-01' },
]);
const estado = (e: string, codigo = 100, mensaje = '') =>
  respuesta(200, { estado: e, infoResultadoWeb: { codigo, mensaje } });
const inicio = () => respuesta(200, { reportId: 'r-7' });
const veces = <T>(n: number, r: () => T): T[] => Array.from({ length: n }, r);

async function ejecutar(...respuestas: (Response | Error)[]) {
  red.responder(...respuestas);
  const progreso: string[] = [];
  try {
    return { resultado: await ServicioInformes.generar(PARAMETROS, (m) => progreso.push(m)), progreso };
  } catch (e) {
    return { error: (e as Error).message, progreso };
  }
}

describe('a generation run', () => {
  test('posts the parameters, polls the state once a second and answers the file address', async () => {
    const r = await ejecutar(
      inicio(),
      estado('ESTADO', 100, 'Paso 1'),
      estado('OTRO'),
      estado('COMPLETADO', 100, '/f/1'),
    );
    const base = InfoServidorApp.getUrlBase();
    expect(r.resultado).toEqual({ ok: true, url: `${base}/QuorviaWeb/f/1` });
    expect(r.progreso).toEqual(['Paso 1']);
    expect(pausas).toEqual([1000, 1000]);
    const [post, ...sondeos] = red.peticiones;
    expect(post).toMatchObject({
      url: `${base}/QuorviaWeb/restkelo/birt-report/generate`,
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
    });
    expect(JSON.parse(post.body ?? '')).toEqual({
      deAdministrador: true,
      tipoInforme: 'INFORME_TIEMPOS_HORAS_POR_PERSONA',
      formatoInforme: 'PDF',
      filtro: '[{"nombre":"fechaInicio","valor":"2026-02-01"}]',
    });
    expect(sondeos.map((p) => p.url)).toEqual(
      veces(3, () => `${base}/QuorviaWeb/restkelo/birt-report/progress-state/r-7`),
    );
  });

  test.each([
    ['the start refused', [respuesta(500, { codigo: 205 })], 'Error en la respuesta del servidor'],
    ['a start without an id', [respuesta(200, {})], 'No se recibió un reportId válido'],
    ['a start with an empty id', [respuesta(200, { reportId: ' ' })], 'No se recibió un reportId válido'],
    ['a start that is not JSON', [respuesta(200, 'hola')], 'No se recibió un reportId válido'],
    ['a failed state', [inicio(), respuesta(500)], 'Error consultando el estado del informe. Status: 500'],
    [
      '180 states not found in a row',
      [inicio(), ...veces(180, () => respuesta(404))],
      'No se ha podido recuperar el estado del informe',
    ],
    ['the connection lost', [new Error('sin red')], 'sin red'],
  ])('fails on %s', async (_caso, respuestas, mensaje) => {
    const r = await ejecutar(...respuestas);
    expect(r.error).toContain(mensaje);
  });

  test.each([
    ['an error state', estado('ERROR', 206, 'Fechas no válidas'), 'Fechas no válidas'],
    ['a completed state whose result is an error', estado('COMPLETADO', 205, 'Sin datos'), 'Sin datos'],
  ])('the server refuses it with %s', async (_caso, final, mensaje) => {
    expect((await ejecutar(inicio(), final)).resultado).toEqual({ ok: false, mensaje });
  });

  test('179 states not found, then one in progress, start the count again; an empty progress text is passed on', async () => {
    const r = await ejecutar(
      inicio(),
      ...veces(179, () => respuesta(404)),
      respuesta(200, { estado: 'ESTADO', infoResultadoWeb: null }),
      ...veces(179, () => respuesta(404)),
      estado('COMPLETADO', 100, '/f'),
    );
    expect(r.resultado).toMatchObject({ ok: true });
    expect(r.progreso).toEqual(['']);
  });

  test('the HTML of a finished report; a failed fetch says its status', async () => {
    red.responder(respuesta(200, '<p>hola</p>'), respuesta(403));
    await expect(ServicioInformes.obtenerHtml('http://x/a')).resolves.toBe('<p>hola</p>');
    expect(red.peticiones[0].headers).toEqual({ 'Content-Type': 'text/html' });
    await expect(ServicioInformes.obtenerHtml('http://x/a')).rejects.toThrow(
      'Error al obtener el informe. Status: 403',
    );
  });
});
