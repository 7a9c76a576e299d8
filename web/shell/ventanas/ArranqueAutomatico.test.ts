import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { iniciarPlataformaFalsa } from '../../boot/plataformaFalsa';

const ERROR = 'Failed to write the autostart entry: Permission denied';
const falla = () => {
  throw ERROR;
};

/** `ArranqueAutomatico` over a platform whose host answers `respuestas`; `autostart` as the options say. */
async function arranque(respuestas: Record<string, unknown>, autostart = true) {
  vi.resetModules();
  const plataforma = await iniciarPlataformaFalsa(respuestas, {
    appId: 'quorvia',
    deepLinkProtocol: 'quorvia:',
    autostart,
  });
  const { ArranqueAutomatico } = await import('./ArranqueAutomatico');
  return { ...plataforma, ArranqueAutomatico };
}

let aviso: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  aviso = vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('ArranqueAutomatico', () => {
  test('without start at login on the platform nothing reaches the host and everything reads as off', async () => {
    const { ArranqueAutomatico, llamadas } = await arranque({}, false);
    expect(ArranqueAutomatico.Disponible).toBe(false);
    expect(await ArranqueAutomatico.actualizar()).toBe(false);
    expect(await ArranqueAutomatico.cambiar(true)).toBe(false);
    expect(await ArranqueAutomatico.getAvisos()).toEqual([]);
    await ArranqueAutomatico.abrirAjustesDelSistema();
    expect(ArranqueAutomatico.Activo).toBe(false);
    expect(llamadas).toEqual([]);
  });

  test('actualizar reads the state and keeps it as Activo; a failed read is logged and reads as off', async () => {
    const { ArranqueAutomatico, respuestas } = await arranque({ is_autostart_enabled: true });
    expect(ArranqueAutomatico.Disponible).toBe(true);
    expect(ArranqueAutomatico.Activo).toBe(false);
    expect(await ArranqueAutomatico.actualizar()).toBe(true);
    expect(ArranqueAutomatico.Activo).toBe(true);

    respuestas.is_autostart_enabled = falla;
    expect(await ArranqueAutomatico.actualizar()).toBe(false);
    expect(ArranqueAutomatico.Activo).toBe(false);
    expect(aviso).toHaveBeenCalledWith(
      'No se pudo comprobar si la aplicación se abre al iniciar sesión:',
      new Error(ERROR),
    );
  });

  test.each([
    ['enabling works', true, null, true, true],
    ['enabling fails', true, falla, false, false],
    ['disabling an absent entry fails', false, falla, false, false],
    ['disabling works', false, null, false, false],
  ])('cambiar when %s answers the state read afterwards', async (_, valor, respuesta, leido, esperado) => {
    const { ArranqueAutomatico, llamadas } = await arranque({
      set_autostart_enabled: respuesta,
      is_autostart_enabled: leido,
    });
    expect(await ArranqueAutomatico.cambiar(valor)).toBe(esperado);
    expect(ArranqueAutomatico.Activo).toBe(esperado);
    expect(llamadas).toEqual([
      ['set_autostart_enabled', { enabled: valor }],
      ['is_autostart_enabled', undefined],
    ]);
    if (respuesta === falla) {
      expect(aviso).toHaveBeenCalledWith(
        'No se pudo cambiar si la aplicación se abre al iniciar sesión:',
        new Error(ERROR),
      );
    } else {
      expect(aviso).not.toHaveBeenCalled();
    }
  });

  test('getAvisos answers the warning keys; a failure is logged and gives none', async () => {
    const { ArranqueAutomatico, respuestas } = await arranque({ get_autostart_warnings: ['policy-blocked'] });
    expect(await ArranqueAutomatico.getAvisos()).toEqual(['policy-blocked']);
    respuestas.get_autostart_warnings = falla;
    expect(await ArranqueAutomatico.getAvisos()).toEqual([]);
    expect(aviso).toHaveBeenCalledWith(
      'No se pudo comprobar qué necesita el sistema para abrir la aplicación al iniciar sesión:',
      new Error(ERROR),
    );
  });

  test('abrirAjustesDelSistema opens the settings; a failure is only logged', async () => {
    const { ArranqueAutomatico, respuestas, comandos } = await arranque({ open_autostart_settings: null });
    await ArranqueAutomatico.abrirAjustesDelSistema();
    respuestas.open_autostart_settings = falla;
    await expect(ArranqueAutomatico.abrirAjustesDelSistema()).resolves.toBeUndefined();
    expect(comandos()).toEqual(['open_autostart_settings', 'open_autostart_settings']);
    expect(aviso).toHaveBeenCalledWith(
      'No se pudieron abrir los ajustes de inicio del sistema:',
      new Error(ERROR),
    );
  });
});
