// The AI service's client against the simulator's stand-in, over HTTP with the session's cookies: the
// contexts, the one-piece answers and the streams (read whole, cut midway, refused with a detail).
import { afterAll, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { registrarModulosServidor } from '../pruebas/modulosServidor';
import { abrirSesionSimulador, controlSimulador, usarSimuladorEn } from '../pruebas/sesionSimulador';
import { iniciarSimulador, type Simulador } from '../pruebas/simulador';
import { cargarTextosEs } from '../pruebas/textos';
import { ResultadoRest } from '../server/rest/ResultadoRest';
import { getPlatform } from '../boot/plataforma';
import type { MensajeStreamIA } from './entidades/MensajeStreamIA';
import { LineasStreamIA } from './lecturaStream';
import { salidaJson, ServicioIA } from './ServicioIA';

registrarModulosServidor();
let sim: Simulador;

beforeAll(async () => {
  sim = await iniciarSimulador();
  usarSimuladorEn(sim.url);
  cargarTextosEs();
});
afterAll(() => sim?.close());
beforeEach(async () => {
  await controlSimulador('/reiniciar', {});
  await abrirSesionSimulador('admin@demo.test');
});

/** A stream read as the chat reads it: its messages, and whether it ended. */
async function leer(pedir: (alTrozo: (t: string) => void, alFin: () => void) => Promise<void>) {
  const mensajes: MensajeStreamIA[] = [];
  const lineas = new LineasStreamIA((e) => expect.fail(e));
  let terminado = false;
  await pedir(
    (t) => void mensajes.push(...lineas.agregar(t)),
    () => (terminado = true),
  );
  return { mensajes, terminado };
}

describe('contexts and sessions', () => {
  test('the contexts come with their defaults; one context by its code; an unknown code is an error', async () => {
    const contextos = await ServicioIA.getContextos();
    expect(contextos.map((c) => [c.codigo, c.ocr, c.archivos])).toEqual([
      ['QUORVIA_MCP', false, 'VARIOS'],
      ['AYUDA_QUORVIA', false, 'NO'],
      ['OCR_DETALLE_NOTA_GASTOS', true, 'VARIOS'],
      ['IMPORTAR_FESTIVOS', true, 'NO'],
    ]);
    expect(contextos[1]).toMatchObject({
      modo: 'chat_completions',
      formatoSalida: 'texto',
      consumeTokens: true,
    });
    expect((await ServicioIA.getContexto('QUORVIA_MCP')).esIgual(contextos[0])).toBe(true);
    await expect(ServicioIA.getContexto('NADA')).rejects.toBeInstanceOf(ResultadoRest);
  });

  test('a question before a context is chosen is refused with the detail the service gives', async () => {
    expect(await ServicioIA.abrirSesion()).toBe(true);
    const error = await ServicioIA.preguntarStream(
      'hola',
      () => undefined,
      () => undefined,
    ).catch((e) => e);
    expect(error).toBeInstanceOf(ResultadoRest);
    expect(error).toMatchObject({
      mensaje: 'No se ha seleccionado ningún contexto en la sesión',
      status: 409,
    });
  });
});

describe('streamed answers', () => {
  test("a context's opening answer, then a question with a file: status, text, a table, a chart, the counts", async () => {
    const apertura = await leer((t, f) => ServicioIA.setSesionContextoStream('QUORVIA_MCP', {}, t, f));
    expect(apertura.terminado).toBe(true);
    expect(apertura.mensajes.map((m) => m.tipo)).toEqual(['texto', 'texto', 'break']);

    const archivo = new File(['%PDF-1.4'], 'informe.pdf', { type: 'application/pdf' });
    const { mensajes, terminado } = await leer((t, f) =>
      ServicioIA.preguntarStream('¿Horas?', t, f, [archivo]),
    );
    expect(terminado).toBe(true);
    expect(mensajes.map((m) => m.tipo)).toEqual([
      'estado',
      'info',
      'texto',
      'texto',
      'info',
      'tabla',
      'texto',
      'grafico',
      'token',
    ]);
    expect(mensajes[2].mensaje).toBe('Sobre «¿Horas?» (con 1 archivo adjunto): ');
    expect(mensajes[5].tabla?.filas).toHaveLength(3);
  });

  test('a stream cut midway throws after the pieces that came, and never calls its end', async () => {
    await ServicioIA.setSesionContextoStream(
      'QUORVIA_MCP',
      {},
      () => undefined,
      () => undefined,
    );
    await controlSimulador('/ia', { cortes: 1 });
    const mensajes: MensajeStreamIA[] = [];
    const lineas = new LineasStreamIA(() => undefined);
    let terminado = false;
    const lectura = ServicioIA.preguntarStream(
      'corta',
      (t) => void mensajes.push(...lineas.agregar(t)),
      () => (terminado = true),
    );
    await expect(lectura).rejects.toBeInstanceOf(ResultadoRest);
    expect(terminado).toBe(false);
    expect(mensajes.length).toBeGreaterThan(0);
    // the next question is answered whole
    expect((await leer((t, f) => ServicioIA.preguntarStream('otra', t, f))).terminado).toBe(true);
  });
});

describe('one-piece answers', () => {
  test('a receipt reading comes unwrapped from {"data": …}, one item per file sent', async () => {
    const archivos = [new File(['x'], 'taxi.pdf', { type: 'application/pdf' }), new File(['y'], 'otro.png')];
    const items = await ServicioIA.preguntarConContextoJson('OCR_DETALLE_NOTA_GASTOS', 'Lee', {}, archivos);
    expect(items).toMatchObject([
      { tipo: 'TRANSPORTE', nombreArchivo: 'taxi.pdf', importeNormalizado: 23.4 },
      { tipo: 'OTROS', nombreArchivo: 'otro.png' },
    ]);
  });

  test.each([
    ['{"data":[1,2]}', [1, 2]],
    ['{"data":[1],"otro":true}', { data: [1], otro: true }],
    ['[{"data":1}]', [{ data: 1 }]],
    ['7', 7],
    ['{"data":null}', null],
  ])('the output %s reads as %j', (mensaje, esperado) => {
    expect(salidaJson({ mensaje })).toEqual(esperado);
  });

  test.each([
    ['no message', {}, 'La respuesta de Varnok IA no contiene un mensaje JSON'],
    ['an empty message', { mensaje: ' ' }, 'La respuesta de Varnok IA no contiene un mensaje JSON'],
    [
      'a message that is not JSON',
      { mensaje: '{roto' },
      'No se ha podido interpretar la respuesta JSON de Varnok IA',
    ],
  ])('%s is an error with its text', (_caso, respuesta, texto) => {
    expect(() => salidaJson(respuesta)).toThrow(expect.objectContaining({ mensaje: texto }));
  });
});

describe('error answers of a stream', () => {
  const conRespuesta = async (respuesta: Response) => {
    const anterior = getPlatform().http;
    getPlatform().http = { fetch: () => Promise.resolve(respuesta) } as unknown as typeof anterior;
    try {
      return await ServicioIA.preguntarStream(
        'x',
        () => undefined,
        () => undefined,
      ).catch((e: unknown) => e);
    } finally {
      getPlatform().http = anterior;
    }
  };

  test.each([
    ['a {"detail"} body', '{"detail":"Cuota agotada"}', 429, 'Cuota agotada'],
    ['a server error record', '{"codigo":206,"mensaje":"Datos no válidos"}', 400, 'Datos no válidos'],
    ['an HTML body', '<html><body>Bad gateway</body></html>', 502, '<html><body>Bad gateway</body></html>'],
    ['an empty body', '', 500, 'Error HTTP 500'],
  ])('%s is reported by what it says', async (_caso, cuerpo, status, mensaje) => {
    const error = await conRespuesta(new Response(cuerpo, { status }));
    expect(error).toBeInstanceOf(ResultadoRest);
    expect(error).toMatchObject({ mensaje, status });
  });
});
