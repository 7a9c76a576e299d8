import { describe, expect, test } from 'vitest';
import { DesktopAutostart } from './DesktopAutostart';
import { crearPuenteFalso } from './puenteFalso';

const falla = () => {
  throw 'Failed to write the autostart entry: Permission denied';
};

describe('DesktopAutostart', () => {
  test.each([true, false])('isEnabled answers the host state %s', async (estado) => {
    const h = crearPuenteFalso({ is_autostart_enabled: estado });
    expect(await new DesktopAutostart(h.puente).isEnabled()).toBe(estado);
    expect(h.llamadas).toEqual([['is_autostart_enabled', undefined]]);
  });

  test.each([true, false])('setEnabled(%s) sends the flag', async (activar) => {
    const h = crearPuenteFalso({ set_autostart_enabled: null });
    await new DesktopAutostart(h.puente).setEnabled(activar);
    expect(h.llamadas).toEqual([['set_autostart_enabled', { enabled: activar }]]);
  });

  test.each([[[]], [['policy-blocked']]])('getWarnings answers %j', async (avisos) => {
    const h = crearPuenteFalso({ get_autostart_warnings: avisos });
    expect(await new DesktopAutostart(h.puente).getWarnings()).toEqual(avisos);
  });

  test('openSettings asks the host to open the start-up settings', async () => {
    const h = crearPuenteFalso({ open_autostart_settings: null });
    await new DesktopAutostart(h.puente).openSettings();
    expect(h.comandos()).toEqual(['open_autostart_settings']);
  });

  const operaciones: [string, string, (a: DesktopAutostart) => Promise<unknown>][] = [
    ['isEnabled', 'is_autostart_enabled', (a) => a.isEnabled()],
    ['setEnabled', 'set_autostart_enabled', (a) => a.setEnabled(true)],
    ['getWarnings', 'get_autostart_warnings', (a) => a.getWarnings()],
    ['openSettings', 'open_autostart_settings', (a) => a.openSettings()],
  ];

  test.each(operaciones)('%s rejects with the host error text', async (_, comando, llamar) => {
    const h = crearPuenteFalso({ [comando]: falla });
    await expect(llamar(new DesktopAutostart(h.puente))).rejects.toThrow(
      'Failed to write the autostart entry: Permission denied',
    );
  });

  test.each([
    ['is_autostart_enabled', 'true', (a: DesktopAutostart) => a.isEnabled()],
    ['is_autostart_enabled', null, (a: DesktopAutostart) => a.isEnabled()],
    ['get_autostart_warnings', null, (a: DesktopAutostart) => a.getWarnings()],
    ['get_autostart_warnings', ['policy-blocked', 3], (a: DesktopAutostart) => a.getWarnings()],
  ])('an answer of %s that is %j is refused', async (comando, respuesta, llamar) => {
    const h = crearPuenteFalso({ [comando]: respuesta });
    await expect(llamar(new DesktopAutostart(h.puente))).rejects.toThrow(/^The host answered/);
  });
});
