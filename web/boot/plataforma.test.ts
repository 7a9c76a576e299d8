// @vitest-environment happy-dom
import { beforeEach, describe, expect, test, vi } from 'vitest';
import type { PuenteAnfitrion } from './puente';

const OPCIONES = { appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true };

/** A bridge that answers "app|version" and the fetch steps (a 204) and records every call. */
function puenteFalso(llamadas: string[] = []): PuenteAnfitrion {
  return {
    invoke: async (cmd: string) => {
      llamadas.push(cmd);
      if (cmd === 'app|version') return '1.1.6';
      if (cmd === 'http|fetch')
        return { status: 204, statusText: '', url: 'https://a.example/', headers: [] };
      return null;
    },
    listen: () => () => {},
  };
}

beforeEach(() => {
  vi.resetModules();
  delete window.__quorvia;
});

describe('getPlatform and initPlatform', () => {
  test('before initPlatform, getPlatform logs and throws the same text', async () => {
    const { getPlatform } = await import('./plataforma');
    const consola = vi.spyOn(console, 'error').mockImplementation(() => {});
    const texto = 'Platform not initialized. Call initPlatform() first.';
    expect(() => getPlatform()).toThrow(new Error(texto));
    expect(consola).toHaveBeenCalledWith(texto);
    consola.mockRestore();
  });

  test('without the host bridge the platform is not built and the call rejects', async () => {
    const { initPlatform, getPlatform } = await import('./plataforma');
    await expect(initPlatform(OPCIONES)).rejects.toThrow('The host bridge is not available');
    vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(() => getPlatform()).toThrow();
  });

  test('builds one platform over the page bridge, routes framework fetches and fixes the desktop mode', async () => {
    const llamadas: string[] = [];
    window.__quorvia = puenteFalso(llamadas);
    const { initPlatform, getPlatform } = await import('./plataforma');
    const { KeloFile } = await import('../kelo/file/KeloFile');
    const { KeloAppMode } = await import('../kelo/device/KeloAppMode');

    await initPlatform(OPCIONES);
    const plataforma = getPlatform();
    await initPlatform({ ...OPCIONES, appId: 'otra' });
    expect(getPlatform()).toBe(plataforma);

    expect(plataforma.info).toMatchObject({ type: 'desktop', isTouch: false, isOfflineCapable: true });
    expect(KeloAppMode.getFixed()).toBe('desktop');
    expect(await plataforma.appVersion.getVersion()).toBe('1.1.6');
    expect((await KeloFile.fetch('https://a.example/')).status).toBe(204);
    // The notification state is asked for as soon as the platform exists; old downloads wait.
    expect(llamadas).toEqual([
      'notification|permission_state',
      'app|version',
      'http|fetch',
      'http|fetch_cancel_body',
    ]);
  });

  test('storage keeps JSON values and reads an absent or empty key as null', async () => {
    window.__quorvia = puenteFalso();
    const { initPlatform, getPlatform } = await import('./plataforma');
    await initPlatform(OPCIONES);
    const { storage } = getPlatform();
    storage.set('clave', { a: [1, 'dos'] });
    expect(storage.get('clave')).toEqual({ a: [1, 'dos'] });
    storage.remove('clave');
    expect(storage.get('clave')).toBeNull();
    localStorage.setItem('vacia', '');
    expect(storage.get('vacia')).toBeNull();
    localStorage.setItem('rota', '{no json');
    expect(() => storage.get('rota')).toThrow(SyntaxError);
    localStorage.setItem('rota', '{');
    expect(() => storage.get('rota')).toThrow(SyntaxError);
  });
});

describe('the platform object', () => {
  test('holds the remember-me store and the downloader, and starts nothing of its own', async () => {
    const { createDesktopPlatform } = await import('./createDesktopPlatform');
    const llamadas: string[] = [];
    const plataforma = createDesktopPlatform(OPCIONES, puenteFalso(llamadas));
    expect(plataforma.rememberMeStore).toBeDefined();
    expect(plataforma.fileDownloader).toBeDefined();
    expect(llamadas).toEqual(['notification|permission_state']);
  });

  test('the clean-up of old downloads runs once the start is over, and a failure only warns', async () => {
    vi.useFakeTimers();
    const llamadas: string[] = [];
    window.__quorvia = puenteFalso(llamadas);
    const { initPlatform, programarLimpiezaDescargas } = await import('./plataforma');
    await initPlatform(OPCIONES);
    const aviso = vi.spyOn(console, 'warn').mockImplementation(() => {});
    programarLimpiezaDescargas();
    await vi.advanceTimersByTimeAsync(29000);
    expect(llamadas).not.toContain('path|resolve_directory');
    await vi.advanceTimersByTimeAsync(1000);
    vi.useRealTimers();
    // This bridge answers the folder with null: the clean-up fails and only warns. Its code is loaded
    // first, which on a loaded machine takes longer than the default second.
    await vi.waitFor(
      () => expect(aviso).toHaveBeenCalledWith('No se pudieron limpiar los temporales de descarga.'),
      { timeout: 10000 },
    );
    expect(llamadas).toContain('path|resolve_directory');
    aviso.mockRestore();
  });
});
