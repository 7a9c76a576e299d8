import { afterEach, describe, expect, test, vi } from 'vitest';
import { KeloFile, KeloUploadError, type KeloFetch } from './KeloFile';
import { KeloFileType } from './KeloFileInfo';

afterEach(() => KeloFile.setFetch(undefined));

describe('paths', () => {
  test.each([
    [
      'C:\\datos\\informe.final.pdf',
      '\\',
      'informe.final.pdf',
      'pdf',
      'C:\\datos',
      ['C:', 'datos', 'informe.final.pdf'],
    ],
    ['/home/ana/notas.txt', '/', 'notas.txt', 'txt', '/home/ana', ['', 'home', 'ana', 'notas.txt']],
    ['/home/ana/', '/', '', '', '/home/ana', ['', 'home', 'ana']],
    ['/home/.profile', '/', '.profile', '', '/home', ['', 'home', '.profile']],
    ['LEEME', '/', 'LEEME', '', 'LEEME', ['LEEME']],
    ['', '', '', '', '', []],
  ])('%j', (path, separator, name, extension, parent, segments) => {
    expect(KeloFile.getFolderSeparator(path)).toBe(separator);
    expect(KeloFile.getFileName(path)).toBe(name);
    expect(KeloFile.getFileExtension(path)).toBe(extension);
    expect(KeloFile.getParentFolder(path)).toBe(parent);
    expect(KeloFile.splitPath(path)).toEqual(segments);
  });

  test('pathToFileInfoArray gives one folder entry per segment with its accumulated path', () => {
    expect(KeloFile.pathToFileInfoArray('/docs/2024').map((f) => [f.name, f.fullPath, f.fileType])).toEqual([
      ['root', '/', KeloFileType.DIRECTORY],
      ['docs', '/docs/', KeloFileType.DIRECTORY],
      ['2024', '/docs/2024/', KeloFileType.DIRECTORY],
    ]);
    expect(KeloFile.pathToFolderArray('D:\\a\\b\\')).toEqual(['D:\\', 'D:\\a\\', 'D:\\a\\b\\']);
  });
});

describe('fetch hook', () => {
  test('the installed function replaces the browser fetch', async () => {
    const installed = vi.fn<KeloFetch>(async () => new Response('x'));
    KeloFile.setFetch(installed);
    await KeloFile.fetch('https://servidor/a', { method: 'GET' });
    expect(installed).toHaveBeenCalledWith('https://servidor/a', { method: 'GET' });
  });
});

describe('uploadBigFile', () => {
  /** A recording server that answers each chunk with the given answers in turn (then 200). */
  function server(answers: { status: number; body: string }[] = []) {
    const chunks: { fields: Record<string, string>; content: string; name: string }[] = [];
    const send: KeloFetch = async (_url, init) => {
      const form = init!.body as FormData;
      const content = form.get('content') as File;
      const fields = Object.fromEntries([...form.entries()].filter(([k]) => k !== 'content')) as Record<
        string,
        string
      >;
      chunks.push({ fields, content: await content.text(), name: content.name });
      const answer = answers.shift() ?? { status: 200, body: '{}' };
      return new Response(answer.body, { status: answer.status });
    };
    return { chunks, send };
  }

  test('sends consecutive chunks from the offset and reports progress', async () => {
    const { chunks, send } = server();
    const progress: [number, number][] = [];
    const file = new File(['abcdefghij'], 'datos.csv');
    await KeloFile.uploadBigFile(
      file,
      '/subir',
      { id: '7' },
      4,
      2,
      (sent, total) => progress.push([sent, total]),
      send,
    );
    expect(chunks).toEqual([
      { fields: { id: '7' }, content: 'cdef', name: 'datos.csv' },
      { fields: { id: '7' }, content: 'ghij', name: 'datos.csv' },
    ]);
    expect(progress).toEqual([
      [2, 10],
      [6, 10],
      [10, 10],
    ]);
  });

  test('uses 1,024-byte chunks and the installed fetch by default', async () => {
    const { chunks, send } = server();
    KeloFile.setFetch(send);
    await KeloFile.uploadBigFile(new Blob(['x'.repeat(2050)]), '/subir');
    expect(chunks.map((c) => c.content.length)).toEqual([1024, 1024, 2]);
  });

  test('an empty file is refused and nothing is sent', async () => {
    const { chunks, send } = server();
    const progress = vi.fn();
    await expect(KeloFile.uploadBigFile(new Blob([]), '/subir', {}, 4, 0, progress, send)).rejects.toThrow(
      'KeloFile: the file to upload is empty',
    );
    expect(chunks).toHaveLength(0);
    expect(progress).not.toHaveBeenCalled();
  });

  test('a refused chunk rejects with the JSON answer and stops', async () => {
    const { chunks, send } = server([
      { status: 200, body: '{}' },
      { status: 500, body: '{"codigo":201,"mensaje":"No"}' },
    ]);
    const progress = vi.fn();
    const upload = KeloFile.uploadBigFile(new Blob(['abcdefghij']), '/subir', {}, 4, 0, progress, send);
    await expect(upload).rejects.toEqual({ codigo: 201, mensaje: 'No' });
    expect(chunks).toHaveLength(2);
    expect(progress.mock.calls).toEqual([[0, 10]]);
  });

  test.each([
    [502, '<html><body>Bad gateway</body></html>', 'HTTP 502: <html><body>Bad gateway</body></html>'],
    [503, '', 'HTTP 503'],
  ])('a %d with a body that is not JSON rejects with the status and text', async (status, body, message) => {
    const { send } = server([{ status, body }]);
    const error = await KeloFile.uploadBigFile(new Blob(['abc']), '/subir', {}, 4, 0, undefined, send).catch(
      (e) => e,
    );
    expect(error).toBeInstanceOf(KeloUploadError);
    expect(error).toMatchObject({ status, body, message });
  });

  test('a network failure rejects with the error', async () => {
    const failure = new TypeError('Failed to fetch');
    const send: KeloFetch = async () => {
      throw failure;
    };
    await expect(KeloFile.uploadBigFile(new Blob(['abc']), '/subir', {}, 4, 0, undefined, send)).rejects.toBe(
      failure,
    );
  });

  test('an offset at the end only reports completion', async () => {
    const { chunks, send } = server();
    const progress = vi.fn();
    await KeloFile.uploadBigFile(new Blob(['abc']), '/subir', {}, 4, 3, progress, send);
    expect(chunks).toHaveLength(0);
    expect(progress.mock.calls).toEqual([[3, 3]]);
  });
});
