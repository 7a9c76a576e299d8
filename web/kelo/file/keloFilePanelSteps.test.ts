import { describe, expect, test } from 'vitest';
import { KeloFileInfo, KeloFileType } from './KeloFileInfo';
import { uploadInTurn } from './keloFileUploads';
import { resolveStartPath } from './keloStartPath';

const folder = (name: string, fullPath: string) =>
  new KeloFileInfo({ name, fullPath, fileType: KeloFileType.DIRECTORY });

describe('the start path', () => {
  const tree: Record<string, KeloFileInfo[]> = {
    '/Obras/': [folder('2025', '/Obras/2025/'), folder('Mis Documentos', '/Obras/Mis Documentos/')],
    '/Obras/2025/': [folder('Marzo', '/Obras/2025/Marzo/')],
    'C:\\Users\\ana\\': [folder('Recibos', 'C:\\Users\\ana\\Recibos\\')],
  };
  const loaded: string[] = [];
  const load = async (f: KeloFileInfo) => {
    loaded.push(f.fullPath);
    if (f.fullPath === '/Obras/2025/Marzo/') throw new Error('offline');
    return tree[f.fullPath] ?? [];
  };
  const roots = [folder('obras', '/Obras/'), folder('Home', 'C:\\Users\\ana\\')];
  const run = async (path: string) => {
    loaded.length = 0;
    const { chain, missing } = await resolveStartPath(path, roots, load);
    return { chain: chain.map((f) => f.name), missing, loaded: [...loaded] };
  };

  test.each([
    [
      '/Obras/2025/Marzo',
      { chain: ['obras', '2025', 'Marzo'], missing: undefined, loaded: ['/Obras/', '/Obras/2025/'] },
    ],
    [
      '\\obras\\mis_documentos\\',
      { chain: ['obras', 'Mis Documentos'], missing: undefined, loaded: ['/Obras/'] },
    ],
    [
      'C:\\Users\\ana\\Recibos',
      { chain: ['Home', 'Recibos'], missing: undefined, loaded: ['C:\\Users\\ana\\'] },
    ],
    ['/Obras/2024/Enero', { chain: ['obras'], missing: '2024', loaded: ['/Obras/'] }],
    [
      '/Obras/2025/Marzo/Semana 1',
      {
        chain: ['obras', '2025', 'Marzo'],
        missing: 'Semana 1',
        loaded: ['/Obras/', '/Obras/2025/', '/Obras/2025/Marzo/'],
      },
    ],
    ['', { chain: [], missing: undefined, loaded: [] }],
  ])('%j', async (path, expected) => {
    expect(await run(path)).toEqual(expected);
  });
});

describe('uploads in turn', () => {
  const files = ['a.png', 'b.png', 'c.png'].map((n) => new File(['x'], n));

  test('each file is sent after the one before, each turn told', async () => {
    const turns: string[] = [];
    const run = await uploadInTurn(
      files,
      async (f) => new KeloFileInfo({ name: f.name }),
      (f, n, total) => turns.push(`${f.name} ${n}/${total}`),
    );
    expect(turns).toEqual(['a.png 1/3', 'b.png 2/3', 'c.png 3/3']);
    expect(run.uploaded.map((e) => e.name)).toEqual(['a.png', 'b.png', 'c.png']);
    expect(run.failed).toBeUndefined();
  });

  test.each([
    ['answers nothing', async () => undefined],
    ['fails', async () => Promise.reject(new Error('413'))],
  ])('the run stops at the first file the callback %s', async (_case, refusal) => {
    const sent: string[] = [];
    const run = await uploadInTurn(files, async (f) => {
      sent.push(f.name);
      return f.name === 'b.png' ? refusal() : new KeloFileInfo({ name: f.name });
    });
    expect(sent).toEqual(['a.png', 'b.png']);
    expect(run.uploaded.map((e) => e.name)).toEqual(['a.png']);
    expect(run.failed?.name).toBe('b.png');
  });
});
