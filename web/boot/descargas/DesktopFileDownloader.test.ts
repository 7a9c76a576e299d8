import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { base64ABytes } from '../http/base64';
import { crearPuenteFalso } from '../puenteFalso';
import { DesktopFileDownloader } from './DesktopFileDownloader';
import { PdfPrinter } from './PdfPrinter';

const BASE = 'https://app.quorvia.example';
const TEMP = '/tmp/quorvia-downloads';
const AHORA = 1_772_000_000_000;
const CHROME = 'Mozilla/5.0 AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36';
const WEBKITGTK =
  'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Safari/605.1.15';

/** The host's file system, opener and dialog as the downloader sees them. */
function entorno({ ua = WEBKITGTK, elegido = '/home/ana/Documentos/elegido' as string | null } = {}) {
  const archivos = new Map<string, Uint8Array>();
  const carpetas = new Set<string>();
  const abiertos: string[] = [];
  const dialogos: unknown[] = [];
  const falso = crearPuenteFalso({
    'path|resolve_directory': ({ directory }: { directory: string }) =>
      directory === '$TEMP' ? '/tmp' : null,
    'fs|mkdir': ({ path }: { path: string }) => (carpetas.add(path), null),
    'fs|exists': ({ path }: { path: string }) => archivos.has(path) || carpetas.has(path),
    'fs|remove': ({ path }: { path: string }) => {
      if (!archivos.delete(path)) throw `No such file: ${path}`;
      return null;
    },
    'fs|write_file': ({ path, data }: { path: string; data: string }) => (
      archivos.set(path, base64ABytes(data)),
      null
    ),
    'fs|read_dir': ({ path }: { path: string }) =>
      [...archivos.keys()]
        .filter((r) => r.startsWith(path + '/'))
        .map((r) => ({ name: r.slice(path.length + 1), isFile: true })),
    'opener|open_path': ({ path }: { path: string }) => (abiertos.push(path), null),
    'dialog|save': (args: unknown) => (dialogos.push(args), elegido),
  });
  const fetchServidor = vi.fn<(url: string, init: RequestInit) => Promise<Response>>();
  const fetchDirecto = vi.fn<(url: string, init: RequestInit) => Promise<Response>>();
  const impresora = new PdfPrinter(() => ua);
  const imprimir = vi.spyOn(impresora, 'print').mockImplementation(() => {});
  const descargador = new DesktopFileDownloader('quorvia', {
    puente: falso.puente,
    fetchServidor,
    fetchDirecto,
    urlBase: () => BASE,
    impresora,
    ahora: () => AHORA,
    azar: () => 0.123456789,
  });
  const texto = (ruta: string) => new TextDecoder().decode(archivos.get(ruta));
  return {
    ...falso,
    archivos,
    carpetas,
    abiertos,
    dialogos,
    fetchServidor,
    fetchDirecto,
    imprimir,
    descargador,
    texto,
  };
}

const respuesta = (cuerpo: string, status = 200, cabeceras: Record<string, string> = {}) =>
  Promise.resolve(new Response(cuerpo, { status, headers: cabeceras }));

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('text content', () => {
  test.each([
    ['no type (CSV by default)', undefined, 'datos.csv', true],
    ['text/plain', 'text/plain', 'nota', true],
    ['application/json', 'application/json', 'datos.json', false],
    ['application/json named .txt', 'application/json', 'datos.txt', true],
    ['application/json named .CSV', 'application/json', 'datos.CSV', true],
  ])('%s: byte-order mark %s', async (_que, mimeType, filename, bom) => {
    const e = entorno();
    await e.descargador.download({ content: 'a;b\n', mimeType, filename });
    const bytes = e.archivos.get('/home/ana/Documentos/elegido')!;
    expect([...bytes.slice(0, 3)]).toEqual(bom ? [0xef, 0xbb, 0xbf] : [0x61, 0x3b, 0x62]);
  });
});

describe('where a download goes', () => {
  test('a nameless spreadsheet blob proposes archivo.xlsx with the spreadsheet filter', async () => {
    const e = entorno();
    const tipo = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';
    await e.descargador.download({ content: new Blob(['xlsx'], { type: tipo }) });
    expect(e.dialogos).toEqual([
      {
        defaultPath: 'archivo.xlsx',
        filters: [{ name: 'Hoja de cálculo', extensions: ['xlsx', 'xls', 'csv'] }],
      },
    ]);
    expect(e.texto('/home/ana/Documentos/elegido')).toBe('xlsx');
  });

  test('a name with a slash, a colon and a question mark is proposed with "_" for each', async () => {
    const e = entorno();
    await e.descargador.download({ content: new Blob(['x']), filename: 'a/b:c?.pdf' });
    expect(e.dialogos[0]).toMatchObject({ defaultPath: 'a_b_c_.pdf', filters: [{ name: 'PDF' }] });
  });

  test('a cancelled dialog writes nothing', async () => {
    const e = entorno({ elegido: null });
    await e.descargador.download({ content: 'x', filename: 'a.txt' });
    expect(e.archivos.size).toBe(0);
  });

  test.each([
    [
      'inline with a name, no open flag: opened from the temporary folder',
      'inline; filename="recibo.pdf"',
      {},
      true,
    ],
    ['attachment: the save dialog', 'attachment; filename="recibo.pdf"', {}, false],
    ['inline but open false: the save dialog', 'inline; filename="recibo.pdf"', { open: false }, false],
    ['attachment with open true: opened', 'attachment; filename="recibo.pdf"', { open: true }, true],
  ])('%s', async (_que, disposicion, flags, abierto) => {
    const e = entorno();
    e.fetchServidor.mockReturnValue(
      respuesta('%PDF', 200, { 'content-disposition': disposicion, 'content-type': 'application/pdf' }),
    );
    await e.descargador.download({ url: '/gen/recibo?id=4', ...flags });
    if (abierto) {
      expect(e.abiertos).toEqual([`${TEMP}/recibo.pdf`]);
      expect(e.carpetas.has(TEMP)).toBe(true);
      expect(e.dialogos).toEqual([]);
    } else {
      expect(e.abiertos).toEqual([]);
      expect(e.dialogos).toEqual([
        { defaultPath: 'recibo.pdf', filters: [{ name: 'PDF', extensions: ['pdf'] }] },
      ]);
    }
  });

  test('an opened file is deleted ten minutes later; a failure then is ignored', async () => {
    const e = entorno();
    await e.descargador.download({ content: new Blob(['a']), filename: 'a.pdf', open: true });
    await e.descargador.download({ content: new Blob(['b']), filename: 'b.pdf', temp: true });
    expect(e.abiertos).toEqual([`${TEMP}/a.pdf`]);
    e.archivos.delete(`${TEMP}/b.pdf`); // gone before its time
    await vi.advanceTimersByTimeAsync(DesktopFileDownloader.TEMP_DELETE_AFTER_OPEN_MS - 1);
    expect(e.archivos.has(`${TEMP}/a.pdf`)).toBe(true);
    await vi.advanceTimersByTimeAsync(1);
    expect(e.archivos.size).toBe(0);
  });

  test('a temporary file replaces one of the same name; a nameless one gets a unique name after its type', async () => {
    const e = entorno();
    e.archivos.set(`${TEMP}/a.txt`, new Uint8Array([1]));
    await e.descargador.download({ content: new Blob(['nuevo']), filename: 'a.txt', temp: true });
    expect(e.texto(`${TEMP}/a.txt`)).toBe('nuevo');
    await e.descargador.download({ content: new Blob(['%PDF'], { type: 'application/pdf' }), open: true });
    expect(e.abiertos[0]).toBe(`${TEMP}/quorvia-temp-${AHORA}-4fzzzxjy-archivo.pdf`);
  });

  test('a hostile name from the server stays inside the temporary folder', async () => {
    const e = entorno();
    e.fetchServidor.mockReturnValue(
      respuesta('x', 200, { 'content-disposition': 'inline; filename="../../.bashrc"' }),
    );
    await e.descargador.download({ url: `${BASE}/f` });
    expect([...e.archivos.keys()]).toEqual([`${TEMP}/.._.._.bashrc`]);
  });

  test.each([
    ['on a browser that prints PDFs, printed and no file written', CHROME, true],
    ['on WebKit, opened instead', WEBKITGTK, false],
  ])('a print request for a PDF %s', async (_que, ua, impreso) => {
    const e = entorno({ ua });
    await e.descargador.download({ content: new Blob(['%PDF'], { type: 'application/pdf' }), print: true });
    expect(e.imprimir).toHaveBeenCalledTimes(impreso ? 1 : 0);
    expect(e.archivos.size).toBe(impreso ? 0 : 1);
    expect(e.abiertos).toHaveLength(impreso ? 0 : 1);
  });
});

describe('URL sources', () => {
  test.each([
    [
      'a relative URL of the server, no headers: through http with credentials',
      '/api/f.csv',
      undefined,
      'servidor',
      `${BASE}/api/f.csv`,
    ],
    [
      'the server with headers of its own: the fetch service directly',
      `${BASE}/api/f.csv`,
      { 'x-a': '1' },
      'directo',
      `${BASE}/api/f.csv`,
    ],
    [
      'another origin: the fetch service directly',
      'https://cdn.example/f.csv',
      undefined,
      'directo',
      'https://cdn.example/f.csv',
    ],
  ])('%s', async (_que, url, headers, via, final) => {
    const e = entorno();
    e.fetchServidor.mockReturnValue(respuesta('a'));
    e.fetchDirecto.mockReturnValue(respuesta('a'));
    await e.descargador.download({ url, headers });
    const llamado = via === 'servidor' ? e.fetchServidor : e.fetchDirecto;
    expect(llamado).toHaveBeenCalledOnce();
    expect(llamado.mock.calls[0]![0]).toBe(final);
    expect(llamado.mock.calls[0]![1]).toMatchObject(
      via === 'servidor' ? { method: 'GET', credentials: 'include' } : { method: 'GET', headers },
    );
    expect(via === 'servidor' ? e.fetchDirecto : e.fetchServidor).not.toHaveBeenCalled();
  });

  test('names: the request first, then Content-Disposition, then the URL path decoded; the type from the response', async () => {
    const e = entorno();
    e.fetchServidor.mockImplementation(() => respuesta('a', 200, { 'content-type': 'text/csv' }));
    await e.descargador.download({ url: '/f/informe%20anual.csv', mimeType: 'application/pdf' });
    await e.descargador.download({ url: '/f/x.csv', filename: 'propio.csv' });
    expect(e.dialogos).toEqual([
      {
        defaultPath: 'informe anual.csv',
        filters: [{ name: 'Hoja de cálculo', extensions: ['xlsx', 'xls', 'csv'] }],
      },
      {
        defaultPath: 'propio.csv',
        filters: [{ name: 'Hoja de cálculo', extensions: ['xlsx', 'xls', 'csv'] }],
      },
    ]);
  });

  test.each([
    ['a status outside 2xx', { url: '/f' }, 'Error al descargar el archivo. HTTP 404'],
    ['neither content nor url', {}, 'FileDownloadRequest requiere content o url'],
    ['an empty url', { url: '' }, 'Falta req.url'],
  ])('%s rejects', async (_que, req, texto) => {
    const e = entorno();
    e.fetchServidor.mockReturnValue(respuesta('no', 404));
    await expect(e.descargador.download(req)).rejects.toThrow(texto);
    expect(e.archivos.size).toBe(0);
  });

  test('a failure of the host rejects the download', async () => {
    const e = entorno();
    e.respuestas['fs|write_file'] = () => {
      throw 'forbidden path: /etc/x';
    };
    await expect(e.descargador.download({ content: 'x' })).rejects.toThrow('forbidden path');
  });
});

describe('cleanupTempDownloads', () => {
  test('removes prefixed files a day old and keeps the rest', async () => {
    const e = entorno();
    const dia = DesktopFileDownloader.TEMP_TTL_MS;
    const nombres = {
      viejo: `quorvia-temp-${AHORA - dia}-abc-archivo.pdf`,
      reciente: `quorvia-temp-${AHORA - dia + 1}-abc-archivo.pdf`,
      sinPrefijo: `otro-temp-${AHORA - 2 * dia}-abc-x`,
      conNombre: 'recibo.pdf',
      marcaMala: 'quorvia-temp-abc-1-x',
      cero: 'quorvia-temp-0-abc-x',
    };
    for (const n of Object.values(nombres)) e.archivos.set(`${TEMP}/${n}`, new Uint8Array());
    e.carpetas.add(TEMP);
    await e.descargador.cleanupTempDownloads();
    expect([...e.archivos.keys()].map((r) => r.slice(TEMP.length + 1)).sort()).toEqual(
      [nombres.reciente, nombres.sinPrefijo, nombres.conNombre, nombres.marcaMala, nombres.cero].sort(),
    );
  });

  test('without the folder it does nothing, and a failed deletion is ignored', async () => {
    const e = entorno();
    await e.descargador.cleanupTempDownloads();
    expect(e.comandos()).toEqual(['path|resolve_directory', 'fs|exists']);
    e.carpetas.add(TEMP);
    e.archivos.set(`${TEMP}/quorvia-temp-1-a-x`, new Uint8Array());
    e.respuestas['fs|remove'] = () => {
      throw 'busy';
    };
    await expect(e.descargador.cleanupTempDownloads()).resolves.toBeUndefined();
  });
});
