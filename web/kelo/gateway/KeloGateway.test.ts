// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import type { KeloGatewayWait } from './KeloGatewayWait';

const TEXTS = {
  YOU_HAVE_NO_INTERNET_CONNECTION: 'No tienes conexión a internet',
  CHECK_THAT_THE_WIFI_THE_MOBILE_DATA_OR_THE_NETWORK_CABLE_ARE_ACTIVE:
    'Comprueba que el Wi-Fi, los datos móviles o el cable de red están activos.',
  THE_SERVER_CANNOT_BE_REACHED: 'No se puede contactar con el servidor',
  HELP_NETWORK_WITHOUT_INTERNET_ACCESS:
    'Puede que tu red no tenga salida a internet.\nPrueba a abrir otra página web.',
  THE_SERVER_IS_NOT_AVAILABLE_RIGHT_NOW: 'El servidor no está disponible en este momento',
  IT_MAY_BE_UNDER_MAINTENANCE_OR_BEING_UPDATED_YOUR_CONNECTION_WORKS:
    'Puede estar en mantenimiento o actualizándose. Tu conexión funciona.',
  IT_WILL_RECONNECT_AUTOMATICALLY_AS_SOON_AS_IT_IS_AVAILABLE_AGAIN:
    'Se reconectará automáticamente en cuanto vuelva a estar disponible.',
  CHECKING: 'Comprobando…',
  RETRY: 'Reintentar',
};

let online = true;
let KeloI18n: typeof import('../i18n/KeloI18n').KeloI18n;
let KeloGateway: typeof import('./KeloGateway').KeloGateway;

beforeEach(async () => {
  // A fresh service per test: a wait left open by a failing test must not leak into the next.
  vi.resetModules();
  ({ KeloGateway } = await import('./KeloGateway'));
  ({ KeloI18n } = await import('../i18n/KeloI18n'));
  KeloI18n.loadTranslation({ language: 'ES', messages: TEXTS }, true);
  online = true;
  vi.spyOn(navigator, 'onLine', 'get').mockImplementation(() => online);
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  document.body.innerHTML = '';
});

/** A check whose answers the test gives one by one. */
function manualCheck() {
  const pending: ((available: boolean) => void)[] = [];
  const check = vi.fn(() => new Promise<boolean>((resolve) => pending.push(resolve)));
  return { check, answer: (available: boolean) => pending.shift()!(available) };
}

// happy-dom refuses tag names with "_" in selectors, so the screens are found by walking the body.
const screens = () =>
  [...document.body.children].filter((element) => element.localName === 'kelo-gateway_wait');

async function screenParts() {
  const screen = screens()[0] as KeloGatewayWait;
  await screen.updateComplete;
  const root = screen.shadowRoot!;
  return {
    heading: root.querySelector('h1')!.textContent,
    lines: [...root.querySelectorAll('p')].map((p) => p.textContent),
    button: root.querySelector('button')!,
  };
}

describe('diagnose', () => {
  test.each([
    [
      503,
      true,
      'El servidor no está disponible en este momento (HTTP 503).\nPuede estar en mantenimiento o actualizándose. Tu conexión funciona.',
    ],
    [
      502,
      true,
      'El servidor no está disponible en este momento (HTTP 502).\nPuede estar en mantenimiento o actualizándose. Tu conexión funciona.',
    ],
    [
      undefined,
      true,
      `No se puede contactar con el servidor.\n${TEXTS.HELP_NETWORK_WITHOUT_INTERNET_ACCESS}`,
    ],
    [500, true, `No se puede contactar con el servidor.\n${TEXTS.HELP_NETWORK_WITHOUT_INTERNET_ACCESS}`],
    [
      503,
      false,
      `No tienes conexión a internet.\n${TEXTS.CHECK_THAT_THE_WIFI_THE_MOBILE_DATA_OR_THE_NETWORK_CABLE_ARE_ACTIVE}`,
    ],
  ])('status %s while online %s', (status, isOnline, expected) => {
    online = isOnline;
    expect(KeloGateway.diagnose(status)).toBe(expected);
  });

  test.each([
    [502, true],
    [503, true],
    [504, true],
    [500, false],
    [undefined, false],
  ])('isGatewayError(%s) is %s', (status, expected) => {
    expect(KeloGateway.isGatewayError(status)).toBe(expected);
  });
});

describe('waitForServer', () => {
  test('two failing calls share one wait and one screen; both go on when the server answers', async () => {
    const { check, answer } = manualCheck();
    const first = KeloGateway.waitForServer({ status: 503, check });
    const second = KeloGateway.waitForServer({ status: 503, check: vi.fn() });
    expect(second).toBe(first);
    expect(screens()).toHaveLength(1);

    await vi.advanceTimersByTimeAsync(5000);
    answer(true);
    await expect(Promise.all([first, second])).resolves.toEqual([undefined, undefined]);
    expect(screens()).toHaveLength(0);

    // A later failure opens a new wait.
    const third = KeloGateway.waitForServer({ status: 503, check: async () => true });
    expect(third).not.toBe(first);
    await vi.advanceTimersByTimeAsync(5000);
    await third;
  });

  test('checks start 5 seconds after the previous one ended and never overlap', async () => {
    const { check, answer } = manualCheck();
    let resolved = false;
    void KeloGateway.waitForServer({ status: 503, check }).then(() => (resolved = true));

    await vi.advanceTimersByTimeAsync(4999);
    expect(check).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(check).toHaveBeenCalledTimes(1);

    // A slow check: neither time, the retry button nor going online start another one meanwhile.
    await vi.advanceTimersByTimeAsync(30_000);
    (await screenParts()).button.click();
    window.dispatchEvent(new Event('online'));
    expect(check).toHaveBeenCalledTimes(1);

    answer(false);
    await vi.advanceTimersByTimeAsync(4999);
    expect(check).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(check).toHaveBeenCalledTimes(2);
    answer(true);
    await vi.advanceTimersByTimeAsync(0);
    expect(resolved).toBe(true);
  });

  test('a check that throws counts as not yet', async () => {
    const check = vi
      .fn<() => Promise<boolean>>()
      .mockRejectedValueOnce(new TypeError('Failed to fetch'))
      .mockResolvedValueOnce(true);
    const waiting = KeloGateway.waitForServer({ check, intervalMs: 1000 });
    await vi.advanceTimersByTimeAsync(1000);
    expect(screens()).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1000);
    await waiting;
    expect(check).toHaveBeenCalledTimes(2);
  });

  test('the retry button and going online check at once', async () => {
    const { check, answer } = manualCheck();
    const waiting = KeloGateway.waitForServer({ status: 504, check });
    (await screenParts()).button.click();
    expect(check).toHaveBeenCalledTimes(1);
    answer(false);
    await vi.advanceTimersByTimeAsync(1000);
    window.dispatchEvent(new Event('online'));
    expect(check).toHaveBeenCalledTimes(2);
    answer(true);
    await waiting;
  });
});

describe('the waiting screen', () => {
  test('shows the diagnosis, the promise to reconnect and a retry button that reads Checking while it checks', async () => {
    const { check, answer } = manualCheck();
    const waiting = KeloGateway.waitForServer({ status: 503, check });
    let parts = await screenParts();
    expect(parts.heading).toBe('El servidor no está disponible en este momento (HTTP 503).');
    expect(parts.lines).toEqual([
      TEXTS.IT_MAY_BE_UNDER_MAINTENANCE_OR_BEING_UPDATED_YOUR_CONNECTION_WORKS,
      TEXTS.IT_WILL_RECONNECT_AUTOMATICALLY_AS_SOON_AS_IT_IS_AVAILABLE_AGAIN,
    ]);
    expect(parts.button.textContent!.trim()).toBe('Reintentar');
    expect(parts.button.disabled).toBe(false);

    parts.button.click();
    parts = await screenParts();
    expect(parts.button.textContent!.trim()).toBe('Comprobando…');
    expect(parts.button.disabled).toBe(true);
    answer(false);
    await vi.advanceTimersByTimeAsync(0);
    parts = await screenParts();
    expect(parts.button.disabled).toBe(false);

    online = false;
    window.dispatchEvent(new Event('offline'));
    parts = await screenParts();
    expect(parts.heading).toBe('No tienes conexión a internet.');

    parts.button.click();
    answer(true);
    await waiting;
    expect(screens()).toHaveLength(0);
  });

  test('server texts of the diagnosis are shown as text', async () => {
    KeloI18n.loadTranslation(
      { language: 'ES', messages: { THE_SERVER_CANNOT_BE_REACHED: '<img src=x onerror=alert(1)>' } },
      false,
    );
    const waiting = KeloGateway.waitForServer({ check: async () => true });
    const parts = await screenParts();
    expect(parts.heading).toBe('<img src=x onerror=alert(1)>.');
    expect(screens()[0].shadowRoot!.querySelector('img')).toBeNull();
    await vi.advanceTimersByTimeAsync(5000);
    await waiting;
  });
});
