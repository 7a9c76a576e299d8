import { describe, expect, test } from 'vitest';
import { DesktopHttp } from './DesktopHttp';
import { ServicioFetch } from './ServicioFetch';
import type { CabeceraNativa, PeticionNativa, TransporteHttp, TrozoCuerpo } from './TransporteHttp';

const texto = new TextEncoder();
const RID = 7;
const CABECERA: CabeceraNativa = {
  status: 200,
  statusText: 'OK',
  url: 'https://app.quorvia.example/final',
  headers: [['content-type', 'text/plain']],
};

function diferido<T>() {
  let resolver!: (valor: T) => void;
  let rechazar!: (error: unknown) => void;
  const promesa = new Promise<T>((res, rej) => ((resolver = res), (rechazar = rej)));
  return { promesa, resolver, rechazar };
}

/** A transport that names every request RID, answers with `cabecera` and then serves `trozos` one read at a time. */
class TransporteFalso implements TransporteHttp {
  readonly registradas: PeticionNativa[] = [];
  readonly enviadas: number[] = [];
  readonly lecturas: number[] = [];
  readonly canceladas: number[] = [];
  readonly cuerposCancelados: number[] = [];
  registro: Promise<number> = Promise.resolve(RID);
  cabecera: Promise<CabeceraNativa> = Promise.resolve(CABECERA);
  trozos: (TrozoCuerpo | Promise<TrozoCuerpo>)[] = [];

  registrar(peticion: PeticionNativa) {
    this.registradas.push(peticion);
    return this.registro;
  }
  enviar(rid: number) {
    this.enviadas.push(rid);
    return this.cabecera;
  }
  async leerCuerpo(rid: number) {
    this.lecturas.push(rid);
    const trozo = this.trozos.shift();
    if (!trozo) throw new Error('read past the end');
    return trozo;
  }
  async cancelar(rid: number) {
    this.canceladas.push(rid);
  }
  async cancelarCuerpo(rid: number) {
    this.cuerposCancelados.push(rid);
  }
}

const trozo = (t: string, done = false): TrozoCuerpo => ({ chunk: texto.encode(t), done });

function http(transporte: TransporteFalso) {
  return new DesktopHttp(new ServicioFetch(transporte));
}

const esperarTareas = () => new Promise((resolver) => setTimeout(resolver, 0));

describe('DesktopHttp.fetch', () => {
  test('sends the method, the caller headers, the headers the request adds and the body bytes', async () => {
    const transporte = new TransporteFalso();
    transporte.trozos = [trozo('', true)];
    await http(transporte).fetch('https://app.quorvia.example/api', {
      method: 'post',
      headers: { 'X-Uno': '1', Cookie: 'propia=1' },
      body: 'hola',
      credentials: 'include',
    });
    const [enviada] = transporte.registradas;
    expect(transporte.enviadas).toEqual([RID]);
    expect(enviada.url).toBe('https://app.quorvia.example/api');
    expect(enviada.method).toBe('POST');
    expect(new Map(enviada.headers)).toEqual(
      new Map([
        ['x-uno', '1'],
        ['cookie', 'propia=1'],
        ['content-type', 'text/plain;charset=UTF-8'],
      ]),
    );
    expect(new TextDecoder().decode(enviada.body!)).toBe('hola');
  });

  test('a form body keeps the boundary of its content type; an empty body is sent as none', async () => {
    const transporte = new TransporteFalso();
    transporte.trozos = [trozo('', true), trozo('', true)];
    const formulario = new FormData();
    formulario.append('archivo', new Blob(['datos']), 'a.csv');
    await http(transporte).fetch('https://app.quorvia.example/subir', { method: 'POST', body: formulario });
    await http(transporte).fetch('https://app.quorvia.example/vacio', { method: 'PUT', body: '' });

    const [multiparte, vacia] = transporte.registradas;
    const tipo = new Map(multiparte.headers).get('content-type')!;
    const limite = /^multipart\/form-data; boundary=(.+)$/.exec(tipo)![1];
    expect(new TextDecoder().decode(multiparte.body!)).toContain(`--${limite}\r\n`);
    expect(vacia.body).toBeNull();
  });

  test('answers with the status, text, final URL and headers, and streams the body as it is read', async () => {
    const transporte = new TransporteFalso();
    transporte.cabecera = Promise.resolve({ ...CABECERA, status: 404, statusText: 'Not Found' });
    transporte.trozos = [trozo('uno,'), trozo(''), trozo('dos,'), trozo('tres', true)];
    const respuesta = await http(transporte).fetch('https://app.quorvia.example/x');
    expect([respuesta.status, respuesta.statusText, respuesta.ok, respuesta.url]).toEqual([
      404,
      'Not Found',
      false,
      'https://app.quorvia.example/final',
    ]);
    expect(respuesta.headers.get('Content-Type')).toBe('text/plain');

    const lector = respuesta.body!.getReader();
    const leidos: string[] = [];
    for (let r = await lector.read(); !r.done; r = await lector.read())
      leidos.push(new TextDecoder().decode(r.value));
    expect(leidos).toEqual(['uno,', 'dos,', 'tres']);
    expect(transporte.lecturas).toEqual([RID, RID, RID, RID]);
    expect([...transporte.canceladas, ...transporte.cuerposCancelados]).toEqual([]);
  });

  test.each([101, 103, 204, 205, 304])(
    'status %i has no body and its native request is released',
    async (status) => {
      const transporte = new TransporteFalso();
      transporte.cabecera = Promise.resolve({ ...CABECERA, status });
      const respuesta = await http(transporte).fetch('https://app.quorvia.example/x');
      expect(respuesta.status).toBe(status);
      expect(respuesta.body).toBeNull();
      expect(await respuesta.text()).toBe('');
      expect(transporte.lecturas).toEqual([]);
      expect(transporte.cuerposCancelados).toEqual([RID]);
    },
  );

  test.each([
    [
      'the scope refusal when the request is registered',
      'registro' as const,
      new Error('url not allowed on the configured scope: https://x.example/'),
    ],
    ['a bare error text when it is sent', 'cabecera' as const, 'error sending request: connection refused'],
  ])('%s rejects with a TypeError of the same text', async (_caso, paso, error) => {
    const transporte = new TransporteFalso();
    if (paso === 'registro') transporte.registro = Promise.reject(error);
    else transporte.cabecera = Promise.reject(error);
    const fallo = await http(transporte)
      .fetch('https://x.example/')
      .catch((e: unknown) => e);
    expect(fallo).toBeInstanceOf(TypeError);
    expect((fallo as TypeError).message).toBe(error instanceof Error ? error.message : error);
  });

  test('a request the standard request object refuses is a TypeError too', async () => {
    const transporte = new TransporteFalso();
    await expect(http(transporte).fetch('https://x.example/', { method: 'GET', body: 'x' })).rejects.toThrow(
      TypeError,
    );
    expect(transporte.registradas).toEqual([]);
  });

  test('a body that fails while it is read rejects the read with a TypeError', async () => {
    const transporte = new TransporteFalso();
    transporte.trozos = [trozo('parte'), Promise.reject(new Error('connection reset'))];
    const respuesta = await http(transporte).fetch('https://app.quorvia.example/x');
    await expect(respuesta.text()).rejects.toThrow(new TypeError('connection reset'));
  });

  test('an aborted signal fails at once with the cancel error, not a TypeError, and sends nothing', async () => {
    const transporte = new TransporteFalso();
    const fallo = await http(transporte)
      .fetch('https://x.example/', { signal: AbortSignal.abort() })
      .catch((e: unknown) => e);
    expect(fallo).not.toBeInstanceOf(TypeError);
    expect(fallo).toEqual(new Error('Request cancelled'));
    expect(transporte.registradas).toEqual([]);
  });

  test('aborting while the head is awaited rejects at once and cancels the native request at once', async () => {
    const transporte = new TransporteFalso();
    const cabecera = diferido<CabeceraNativa>();
    transporte.cabecera = cabecera.promesa;
    const control = new AbortController();
    const peticion = http(transporte).fetch('https://x.example/', { signal: control.signal });
    await esperarTareas();
    expect(transporte.enviadas).toEqual([RID]);
    control.abort();
    await expect(peticion).rejects.toEqual(new Error('Request cancelled'));
    expect(transporte.canceladas).toEqual([RID]);
    // the host then fails the send it was holding
    cabecera.rechazar('Request cancelled');
    await esperarTareas();
    expect(transporte.canceladas).toEqual([RID]);
  });

  test('aborting before the request is named cancels it once its id arrives, without sending it', async () => {
    const transporte = new TransporteFalso();
    const registro = diferido<number>();
    transporte.registro = registro.promesa;
    const control = new AbortController();
    const peticion = http(transporte).fetch('https://x.example/', { signal: control.signal });
    await esperarTareas();
    control.abort();
    registro.resolver(RID);
    await expect(peticion).rejects.toEqual(new Error('Request cancelled'));
    expect(transporte.canceladas).toEqual([RID]);
    expect(transporte.enviadas).toEqual([]);
  });

  test('aborting while the body is read fails the read with the cancel error and cancels it', async () => {
    const transporte = new TransporteFalso();
    const segundo = diferido<TrozoCuerpo>();
    transporte.trozos = [trozo('primero'), segundo.promesa];
    const control = new AbortController();
    const respuesta = await http(transporte).fetch('https://x.example/', { signal: control.signal });
    const lector = respuesta.body!.getReader();
    expect(new TextDecoder().decode((await lector.read()).value)).toBe('primero');
    const lectura = lector.read();
    control.abort();
    const fallo = await lectura.catch((e: unknown) => e);
    expect(fallo).not.toBeInstanceOf(TypeError);
    expect(fallo).toEqual(new Error('Request cancelled'));
    expect(transporte.cuerposCancelados).toEqual([RID]);
    segundo.resolver(trozo('tarde', true));
  });

  test('cancelling the body stream cancels the native request', async () => {
    const transporte = new TransporteFalso();
    transporte.trozos = [trozo('a')];
    const respuesta = await http(transporte).fetch('https://x.example/');
    await respuesta.body!.cancel();
    expect(transporte.cuerposCancelados).toEqual([RID]);
  });
});
