import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { KeloGateway } from '../../kelo/gateway/KeloGateway';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { CajaMensajesGrabada } from '../../pruebas/CajaMensajesGrabada';
import { FetchGrabado, instalarFetch, respuesta } from '../../pruebas/FetchGrabado';
import { cargarTextosEs } from '../../pruebas/textos';
import { gestorErroresSesionRegistry } from '../registros/registros';
import type { RespuestaGestionError } from './AbsResponseInterceptor';
import { cabecerasRest, jsonHeaders } from './CabecerasRest';
import { ResponseInterceptor } from './ResponseInterceptor';
import { ResultadoRest } from './ResultadoRest';
import { TipoRespuestaRest } from './TipoRespuestaRest';

const { JSON: J, STRING, BOOL, BOOL_STATUS, INT, FLOAT } = TipoRespuestaRest;
const VENTANA = { nombre: 'ventana' } as unknown as KeloWindow;
const BASE = 'https://app.quorvia.example';
const URL_PRUEBA = `${BASE}/QuorviaWeb/restkelo/core/prueba`;
const SONDA = `${BASE}/QuorviaWeb/restkelo/core/version`;
const INIT = { method: 'GET', headers: cabecerasRest(jsonHeaders) };
const HTML = '<html><body>Not found</body></html>';

const FALLO = 'No se ha podido realizar la operación.\n';
// The diagnoses are the framework's; what this layer adds around them is checked here.
cargarTextosEs();
const SIN_CONTACTO = KeloGateway.diagnose(0);
const SE_REINTENTARA =
  '\n\nSe reintentará automáticamente cuando el servidor vuelva a responder.\n¿Reintentar?';

let fetch: FetchGrabado;
let cajas: CajaMensajesGrabada;

beforeEach(async () => {
  fetch = await instalarFetch(new FetchGrabado());
  cajas = CajaMensajesGrabada.instalar();
  gestorErroresSesionRegistry.register({ gestionarError: async () => false });
});
afterEach(() => {
  vi.useRealTimers();
});

/** What a call ended with: its value or its error, and the boxes it showed. */
async function resultado(promesa: Promise<unknown>) {
  try {
    return { valor: await promesa, cajas: cajas.resumen };
  } catch (error) {
    const visto =
      error instanceof ResultadoRest
        ? { codigo: error.codigo, mensaje: error.mensaje, status: error.status }
        : { tipo: (error as Error).name };
    return { error: visto, cajas: cajas.resumen };
  }
}

type Respondida = { status: number | 'red'; cuerpo?: string };
type Caso = [string, Respondida, TipoRespuestaRest, boolean, boolean | undefined, boolean, object];

const registro206 = JSON.stringify({ codigo: 206, mensaje: 'Fecha no válida' });
const error206 = { codigo: 206, mensaje: 'Fecha no válida', status: undefined };
const error404 = { codigo: 200, mensaje: '404 NOT_FOUND', status: 404 };
const pregunta404 = `pregunta: ${FALLO}404 NOT_FOUND\n¿Reintentar?`;
const error503 = { codigo: 200, mensaje: 'SERVICE UNAVAILABLE: El servidor no responde.', status: 503 };
const errorRed = { codigo: 200, mensaje: SIN_CONTACTO, status: 0 };

// [case, answer, kind, owner, lanzar, propagar, outcome]; questions are answered No.
const CASOS: Caso[] = [
  ['JSON', { status: 200, cuerpo: '{"a":[1]}' }, J, false, undefined, false, { valor: { a: [1] }, cajas: [] }],
  ['text', { status: 200, cuerpo: ' tal cual ' }, STRING, false, undefined, false, { valor: ' tal cual ', cajas: [] }],
  ['TRUE between blanks', { status: 200, cuerpo: ' TRUE \n' }, BOOL, false, undefined, false, { valor: true, cajas: [] }],
  ['1 as a boolean', { status: 200, cuerpo: '1' }, BOOL, false, undefined, false, { valor: false, cajas: [] }],
  ['status only', { status: 201, cuerpo: 'false' }, BOOL_STATUS, false, undefined, false, { valor: true, cajas: [] }],
  ['204 to JSON', { status: 204 }, J, false, undefined, false, { valor: undefined, cajas: [] }],
  ['204 to status only', { status: 204 }, BOOL_STATUS, false, undefined, false, { valor: true, cajas: [] }],
  ['leading digits', { status: 200, cuerpo: '42 personas' }, INT, false, undefined, false, { valor: 42, cajas: [] }],
  ['no digits', { status: 200, cuerpo: 'nada' }, INT, false, undefined, false, { valor: NaN, cajas: [] }],
  ['a decimal', { status: 200, cuerpo: '3.75' }, FLOAT, false, undefined, false, { valor: 3.75, cajas: [] }],
  ['malformed JSON', { status: 200, cuerpo: '{"a":' }, J, true, undefined, false, { error: { tipo: 'SyntaxError' }, cajas: [] }],
  ['a record, owner', { status: 400, cuerpo: registro206 }, J, true, undefined, false,
    { valor: undefined, cajas: [`aviso: ${FALLO}206: Fecha no válida`] }],
  ['a record, no owner', { status: 400, cuerpo: registro206 }, J, false, undefined, false, { error: error206, cajas: [] }],
  ['a record, owner and lanzar', { status: 400, cuerpo: registro206 }, J, true, true, false, { error: error206, cajas: [] }],
  ['a record, lanzar false without owner', { status: 400, cuerpo: registro206 }, J, false, false, false,
    { valor: undefined, cajas: [`aviso: ${FALLO}206: Fecha no válida`] }],
  ['a JSON text as the record', { status: 409, cuerpo: '"En uso"' }, J, false, undefined, false,
    { error: { codigo: 200, mensaje: 'En uso', status: undefined }, cajas: [] }],
  ['HTML 404', { status: 404, cuerpo: HTML }, J, true, undefined, false, { error: error404, cajas: [pregunta404] }],
  ['HTML 404, lanzar', { status: 404, cuerpo: HTML }, J, true, true, false, { error: error404, cajas: [] }],
  ['0 is no record', { status: 400, cuerpo: '0' }, J, false, true, false,
    { error: { codigo: 200, mensaje: '400 BAD_REQUEST', status: 400 }, cajas: [] }],
  ['short text, login', { status: 404, cuerpo: ' Usuario desconocido ' }, J, false, true, true,
    { error: { codigo: 200, mensaje: 'Usuario desconocido', status: undefined }, cajas: [] }],
  ['short text, not login', { status: 404, cuerpo: 'Usuario desconocido' }, J, false, true, false, { error: error404, cajas: [] }],
  ['long text, login', { status: 404, cuerpo: 'x'.repeat(501) }, J, false, true, true, { error: error404, cajas: [] }],
  ['HTML, login', { status: 404, cuerpo: HTML }, J, false, true, true, { error: error404, cajas: [] }],
  ['text on 500, login', { status: 500, cuerpo: 'roto' }, J, false, true, true,
    { error: { codigo: 200, mensaje: 'INTERNAL SERVER ERROR: Error interno del servidor.', status: 500 }, cajas: [] }],
  ['empty 500', { status: 500 }, J, true, undefined, false,
    {
      error: { codigo: 200, mensaje: 'INTERNAL SERVER ERROR: Error interno del servidor.', status: 500 },
      cajas: [`pregunta: ${FALLO}INTERNAL SERVER ERROR: Error interno del servidor.\n¿Reintentar?`],
    }],
  ['503, lanzar', { status: 503, cuerpo: HTML }, J, true, true, false, { error: error503, cajas: [] }],
  ['503', { status: 503, cuerpo: HTML }, J, true, undefined, false,
    {
      error: error503,
      cajas: [
        `pregunta: ${KeloGateway.diagnose(503)}${SE_REINTENTARA}`,
      ],
    }],
  ['network failure, lanzar', { status: 'red' }, J, false, true, false, { error: errorRed, cajas: [] }],
  ['network failure', { status: 'red' }, J, true, undefined, false,
    { error: errorRed, cajas: [`pregunta: ${SIN_CONTACTO}${SE_REINTENTARA}`] }],
]; // prettier-ignore

describe('callRest', () => {
  test.each(CASOS)('%s', async (_caso, { status, cuerpo }, tipo, conOwner, lanzar, propagar, esperado) => {
    fetch.responder(status === 'red' ? new Error('connection refused') : respuesta(status, cuerpo));
    const llamada = ResponseInterceptor.callRest(
      URL_PRUEBA,
      INIT,
      tipo,
      conOwner ? VENTANA : undefined,
      lanzar,
      propagar,
    );
    expect(await resultado(llamada)).toEqual(esperado);
    expect(
      cajas.cajas.every(
        (caja) => caja.titulo === 'Atención' && caja.owner === (conOwner ? VENTANA : undefined),
      ),
    ).toBe(true);
    expect(fetch.peticiones.filter((p) => p.url !== SONDA)).toEqual([
      { url: URL_PRUEBA, method: 'GET', headers: INIT.headers },
    ]);
  });

  test('a retry question answered Yes sends the same request again', async () => {
    cajas.respuestaPregunta = KeloMessageResult.YES;
    fetch.responder(respuesta(404, HTML), respuesta(200, '"ya"'));
    const post = { method: 'POST', headers: cabecerasRest(jsonHeaders), body: '{"x":1}' };
    expect(await ResponseInterceptor.callRest(URL_PRUEBA, post, J, VENTANA)).toBe('ya');
    expect(fetch.peticiones.map((p) => [p.method, p.url, p.body])).toEqual([
      ['POST', URL_PRUEBA, '{"x":1}'],
      ['POST', URL_PRUEBA, '{"x":1}'],
    ]);
  });

  test('an exception that is not a lost connection reaches the caller unchanged', async () => {
    const { getPlatform } = await import('../../boot/plataforma');
    const fallo = new RangeError('bad init');
    getPlatform().http.fetch = () => Promise.reject(fallo);
    await expect(ResponseInterceptor.callRest(URL_PRUEBA, INIT, J, VENTANA)).rejects.toBe(fallo);
    expect(cajas.cajas).toEqual([]);
  });
});

describe('the session hook', () => {
  const registro202 = () => respuesta(401, { codigo: 202, mensaje: 'Sesión caducada' });
  const hook = (valor: RespuestaGestionError) => {
    const gestionarError = vi.fn(async (_resultado: ResultadoRest) => valor);
    gestorErroresSesionRegistry.register({ gestionarError });
    return gestionarError;
  };

  test.each([true, 'reintentar'] as const)(
    '%j repeats the call once the session is repaired',
    async (valor) => {
      const gestionarError = hook(valor);
      fetch.responder(registro202(), respuesta(200, { ok: 1 }));
      expect(await ResponseInterceptor.callRest(URL_PRUEBA, INIT, J)).toEqual({ ok: 1 });
      expect(gestionarError).toHaveBeenCalledOnce();
      expect(gestionarError.mock.calls[0][0]).toMatchObject({ codigo: 202, mensaje: 'Sesión caducada' });
      expect(fetch.peticiones).toHaveLength(2);
    },
  );

  test('"gestionado" leaves the call unsettled and shows nothing', async () => {
    hook('gestionado');
    fetch.responder(registro202());
    const llamada = ResponseInterceptor.callRest(URL_PRUEBA, INIT, J, VENTANA);
    const pendiente = new Promise((resolver) => setTimeout(() => resolver('pendiente'), 20));
    expect(await Promise.race([llamada, pendiente])).toBe('pendiente');
    expect([fetch.peticiones.length, cajas.cajas.length]).toEqual([1, 0]);
  });

  test.each(['propagar', false] as const)('%j lets the layer throw or show the record', async (valor) => {
    hook(valor);
    fetch.responder(registro202(), registro202());
    await expect(ResponseInterceptor.callRest(URL_PRUEBA, INIT, J)).rejects.toMatchObject({ codigo: 202 });
    await ResponseInterceptor.callRest(URL_PRUEBA, INIT, J, VENTANA);
    expect(cajas.resumen).toEqual([`aviso: ${FALLO}202: Sesión caducada`]);
  });

  test('the login call (propagar) never asks the session logic', async () => {
    const gestionarError = hook(true);
    fetch.responder(registro202());
    await expect(
      ResponseInterceptor.callRest(URL_PRUEBA, INIT, J, undefined, true, true),
    ).rejects.toMatchObject({
      codigo: 202,
    });
    expect(gestionarError).not.toHaveBeenCalled();
  });

  test('without a session logic registered, records are thrown or shown as they are', async () => {
    gestorErroresSesionRegistry.register(undefined as never);
    fetch.responder(registro202());
    await expect(ResponseInterceptor.callRest(URL_PRUEBA, INIT, J)).rejects.toMatchObject({ codigo: 202 });
  });
});
