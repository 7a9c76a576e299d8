import { beforeEach, describe, expect, test } from 'vitest';
import { KeloGateway } from '../../kelo/gateway/KeloGateway';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { CajaMensajesGrabada } from '../../pruebas/CajaMensajesGrabada';
import { FetchGrabado, instalarFetch, respuesta } from '../../pruebas/FetchGrabado';
import { cargarTextosEs } from '../../pruebas/textos';
import { nombreDeContentDisposition, ResponseFileDownloader } from './ResponseFileDownloader';

const URL_ARCHIVO = 'https://app.quorvia.example/QuorviaWeb/restkelo/core/qr/download';
const VENTANA = {} as KeloWindow;

cargarTextosEs();
let fetch: FetchGrabado;
let cajas: CajaMensajesGrabada;

beforeEach(async () => {
  fetch = await instalarFetch(new FetchGrabado());
  cajas = CajaMensajesGrabada.instalar();
  cajas.respuestaPregunta = 'abierta';
});

async function fallo(promesa: Promise<unknown>) {
  const error = await promesa.then(
    () => undefined,
    (e: unknown) => e,
  );
  return { error: { ...(error as object) }, cajas: cajas.resumen };
}

describe('ResponseFileDownloader.download', () => {
  test('answers the bytes and the quoted name, asking with the no-cache headers only', async () => {
    fetch.responder(
      respuesta(200, 'contenido', { 'Content-Disposition': 'attachment; filename="nota gastos.pdf"' }),
    );
    const { blob, nombre } = await ResponseFileDownloader.download(URL_ARCHIVO);
    expect([await blob.text(), nombre]).toEqual(['contenido', 'nota gastos.pdf']);
    expect(fetch.peticiones).toEqual([
      { url: URL_ARCHIVO, method: 'GET', headers: { pragma: 'no-cache', 'cache-control': 'no-cache' } },
    ]);
  });

  test.each([
    [null, 'archivo'],
    ['attachment', 'archivo'],
    ['attachment; filename=sin_comillas.pdf', 'archivo'],
    ['attachment; filename="../../.bashrc"', '.bashrc'],
    ['attachment; filename="C:\\Users\\x\\foto.jpg"', 'foto.jpg'],
    ['attachment; filename="carpeta/.."', 'archivo'],
  ])('Content-Disposition %j gives the name %j', (cabecera, nombre) => {
    expect(nombreDeContentDisposition(cabecera)).toBe(nombre);
  });

  test.each([
    [false, ['aviso: 200: [Status 404] No se ha podido realizar la operación']],
    [true, []],
  ])('an error answer is thrown with its status (silent %s), never retried', async (silent, avisos) => {
    fetch.responder(respuesta(404, { codigo: 202, mensaje: 'Sesión caducada' }));
    expect(await fallo(ResponseFileDownloader.download(URL_ARCHIVO, VENTANA, silent))).toEqual({
      error: { codigo: 200, mensaje: 'No se ha podido realizar la operación', status: 404 },
      cajas: avisos,
    });
    expect(fetch.peticiones).toHaveLength(1);
  });

  test.each([
    [false, [`aviso: ${KeloGateway.diagnose(0)}`]],
    [true, []],
  ])(
    'a lost connection warns with the diagnosis (silent %s) and throws, asking nothing',
    async (silent, avisos) => {
      fetch.responder(new Error('connection refused'));
      expect(await fallo(ResponseFileDownloader.download(URL_ARCHIVO, VENTANA, silent))).toEqual({
        error: { codigo: 200, mensaje: KeloGateway.diagnose(0), status: 0 },
        cajas: avisos,
      });
    },
  );
});
