// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { crearPuenteFalso } from './puenteFalso';

const falla = () => {
  throw 'org.freedesktop.Notifications: no reply';
};

/** The platform over a host whose notification state answers `estado`, and the wrapper over it. */
async function conPlataforma(estado: unknown) {
  const h = crearPuenteFalso({ 'notification|permission_state': estado, 'notification|show': null });
  const { initPlatform } = await import('./plataforma');
  await initPlatform({ appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true }, h.puente);
  const { Notificaciones } = await import('./Notificaciones');
  await Notificaciones.pedirPermiso();
  return {
    h,
    Notificaciones,
    enviadas: () => h.llamadas.filter(([cmd]) => cmd === 'notification|show'),
    preguntas: () => h.comandos().filter((cmd) => cmd === 'notification|permission_state').length,
  };
}

beforeEach(() => {
  vi.resetModules();
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('Notificaciones', () => {
  test('with a notification server it is allowed and shows the title and the options', async () => {
    const { Notificaciones, enviadas } = await conPlataforma('granted');
    expect([Notificaciones.Soportadas, Notificaciones.Permiso, Notificaciones.Permitidas]).toEqual([
      true,
      'granted',
      true,
    ]);
    expect(Notificaciones.Denegadas).toBe(false);
    expect(await Notificaciones.mostrar('QUORVIA_SIGUE_EN_EJECUCION', { body: 'AVISO' })).toBe(true);
    expect(enviadas()).toEqual([
      ['notification|show', { title: 'QUORVIA_SIGUE_EN_EJECUCION', body: 'AVISO' }],
    ]);
  });

  test('without one, asking gives false and showing sends nothing; a later server is picked up', async () => {
    const { h, Notificaciones, enviadas } = await conPlataforma('default');
    expect(await Notificaciones.pedirPermiso()).toBe(false);
    expect(await Notificaciones.mostrar('t', { body: 'b' })).toBe(false);
    expect(enviadas()).toEqual([]);
    h.respuestas['notification|permission_state'] = 'granted';
    expect(await Notificaciones.pedirPermiso()).toBe(true);
    expect(Notificaciones.Permitidas).toBe(true);
  });

  test('once denied, asking again does not reach the host', async () => {
    const { Notificaciones, preguntas } = await conPlataforma(falla);
    expect([Notificaciones.Permiso, Notificaciones.Denegadas]).toEqual(['denied', true]);
    const antes = preguntas();
    expect(await Notificaciones.pedirPermiso()).toBe(false);
    expect(preguntas()).toBe(antes);
  });
});
