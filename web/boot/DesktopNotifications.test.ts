// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { DesktopNotifications } from './DesktopNotifications';
import { crearPuenteFalso } from './puenteFalso';

/** A host whose notification server is there (`estado` "granted") or not ("default"), or failing. */
function anfitrion(estado: unknown) {
  const falso = crearPuenteFalso({ 'notification|permission_state': estado, 'notification|show': null });
  return { ...falso, enviadas: () => falso.llamadas.filter(([cmd]) => cmd === 'notification|show') };
}

const falla = () => {
  throw 'org.freedesktop.Notifications: no reply';
};

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('DesktopNotifications', () => {
  test.each([
    ['granted', 'granted'],
    ['default', 'default'],
    ['denied', 'default'],
    [null, 'default'],
    [falla, 'default'],
  ])('the host answering %s gives the state %s, asked for at once on creation', async (respuesta, estado) => {
    const h = anfitrion(respuesta);
    const notificaciones = new DesktopNotifications(h.puente);
    expect(notificaciones.supported).toBe(true);
    await vi.waitFor(() => expect(notificaciones.permission).toBe(estado));
    expect(h.comandos()).toEqual(['notification|permission_state']);
    expect(await notificaciones.refrescar()).toBe(estado);
  });

  test('without a notification server show sends nothing and answers false', async () => {
    const h = anfitrion('default');
    const notificaciones = new DesktopNotifications(h.puente);
    expect(await notificaciones.show({ title: 'Quorvia sigue en ejecución', body: 'En la bandeja' })).toBe(
      false,
    );
    expect(h.enviadas()).toEqual([]);
  });

  test('show asks again when not granted, then sends the title and body', async () => {
    const h = anfitrion('default');
    const notificaciones = new DesktopNotifications(h.puente);
    await notificaciones.refrescar();
    h.respuestas['notification|permission_state'] = 'granted';
    expect(await notificaciones.show({ title: 'Quorvia sigue en ejecución', body: 'En la bandeja' })).toBe(
      true,
    );
    expect(await notificaciones.show({ title: 'Solo título' })).toBe(true);
    expect(h.enviadas()).toEqual([
      ['notification|show', { title: 'Quorvia sigue en ejecución', body: 'En la bandeja' }],
      ['notification|show', { title: 'Solo título', body: undefined }],
    ]);
  });

  test('a failed show is a warning and false', async () => {
    const h = anfitrion('granted');
    h.respuestas['notification|show'] = falla;
    const notificaciones = new DesktopNotifications(h.puente);
    expect(await notificaciones.show({ title: 't', body: 'b' })).toBe(false);
    expect(console.warn).toHaveBeenCalledWith(
      'No se pudo mostrar la notificación:',
      new Error('org.freedesktop.Notifications: no reply'),
    );
  });

  // [host's answer, state, whether a warning is written]
  test.each([
    ['granted', 'granted', false],
    ['default', 'default', false],
    ['denied', 'denied', false],
    ['maybe', 'denied', true],
    [falla, 'denied', true],
  ])('requestPermission with the host answering %s sets %s', async (respuesta, estado, avisa) => {
    const notificaciones = new DesktopNotifications(anfitrion(respuesta).puente);
    expect(await notificaciones.requestPermission()).toBe(estado);
    expect(notificaciones.permission).toBe(estado);
    if (avisa)
      expect(console.warn).toHaveBeenCalledWith(
        'No se pudo pedir el permiso de notificaciones:',
        expect.any(Error),
      );
    else expect(console.warn).not.toHaveBeenCalled();
  });
});
