// @vitest-environment happy-dom
import { afterEach, describe, expect, test, vi } from 'vitest';
import { createDesktopPlatform } from './createDesktopPlatform';
import { crearPuenteFalso } from './puenteFalso';

const OPCIONES = { appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true };

/** A bridge with the answers the platform asks for as it is built, plus `respuestas`. */
const anfitrion = (respuestas: Record<string, unknown> = {}) =>
  crearPuenteFalso({
    'notification|permission_state': 'default',
    'path|resolve_directory': '/tmp',
    ...respuestas,
  });

afterEach(() => vi.restoreAllMocks());

describe('the desktop members of the platform', () => {
  test('the window manager and start at login reach the host; start at login only when asked for', async () => {
    const h = anfitrion({ show_main_window: null, is_autostart_enabled: true });
    const plataforma = createDesktopPlatform(OPCIONES, h.puente);
    await plataforma.windowManager?.showMainWindow();
    expect(await plataforma.autostart?.isEnabled()).toBe(true);
    expect(h.comandos()).toContain('show_main_window');
    expect(h.comandos()).toContain('is_autostart_enabled');

    const sinArranque = createDesktopPlatform({ ...OPCIONES, autostart: false }, h.puente);
    expect(sinArranque.windowManager).toBeDefined();
    expect('autostart' in sinArranque).toBe(false);
  });

  test('checkUpdates asks the updater with a 10 s time-out; no update, or a failed check, answers false', async () => {
    const aviso = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const h = anfitrion({ 'updater|check': null });
    const plataforma = createDesktopPlatform(OPCIONES, h.puente);
    expect(await plataforma.checkUpdates?.()).toBe(false);
    expect(h.llamadas).toContainEqual(['updater|check', { timeout: 10000 }]);

    h.respuestas['updater|check'] = () => {
      throw 'update endpoint did not respond with a successful status code';
    };
    expect(await plataforma.checkUpdates?.()).toBe(false);
    expect(aviso).toHaveBeenCalledWith(
      'No se pudo comprobar actualizaciones:',
      new Error('update endpoint did not respond with a successful status code'),
    );
  }, 30_000); // the first call loads the update flow and the window system, slow on a busy machine
});
