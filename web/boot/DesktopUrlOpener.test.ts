import { describe, expect, test } from 'vitest';
import { DesktopUrlOpener } from './DesktopUrlOpener';
import type { PuenteAnfitrion } from './puente';

function abridor(respuesta: () => Promise<unknown> = async () => null) {
  const llamadas: [string, unknown][] = [];
  const navegadas: string[] = [];
  const puente: PuenteAnfitrion = {
    invoke: (cmd, args) => {
      llamadas.push([cmd, args]);
      return respuesta();
    },
    listen: () => () => {},
  };
  return { opener: new DesktopUrlOpener(puente, (url) => navegadas.push(url)), llamadas, navegadas };
}

describe('DesktopUrlOpener', () => {
  test.each([
    ['', ''],
    ['   ', ''],
    ['//cdn.example/a', 'https://cdn.example/a'],
    ['tel:+34600000000', 'tel:+34600000000'],
    ['mailto:ayuda@quorvia.example', 'mailto:ayuda@quorvia.example'],
    ['HTTP://Example.com', 'HTTP://Example.com'],
    ['  app.quorvia.example/ayuda  ', 'https://app.quorvia.example/ayuda'],
    ['localhost:8020', 'localhost:8020'],
    ['1password.example', 'https://1password.example'],
  ])('normalizarUrl(%j) is %j', (url, esperado) => {
    expect(abridor().opener.normalizarUrl(url)).toBe(esperado);
  });

  test.each(['auto', 'external', undefined] as const)(
    'target %s opens the normalised URL with the host opener',
    async (target) => {
      const { opener, llamadas, navegadas } = abridor();
      await opener.openUrl({ url: 'quorvia.example', target });
      expect(llamadas).toEqual([['opener|open_url', { url: 'https://quorvia.example' }]]);
      expect(navegadas).toEqual([]);
    },
  );

  test('target internal navigates the page itself, as given', async () => {
    const { opener, llamadas, navegadas } = abridor();
    await opener.openUrl({ url: '/pts/3', target: 'internal' });
    expect(navegadas).toEqual(['/pts/3']);
    expect(llamadas).toEqual([]);
  });

  test('a failure of the opener rejects with the host text', async () => {
    const { opener } = abridor(() => Promise.reject('Not allowed to open url'));
    await expect(opener.openUrl({ url: 'https://a.example' })).rejects.toThrow(
      new Error('Not allowed to open url'),
    );
  });
});
