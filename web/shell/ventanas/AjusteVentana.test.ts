// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { iniciarPlataformaFalsa } from '../../boot/plataformaFalsa';

/**
 * `AjusteVentana` over a platform whose host grows the window as `ampliar` says (null: it does); the
 * clock is a fake one from then on.
 */
async function ajuste(ampliar: unknown = null) {
  vi.resetModules();
  const plataforma = await iniciarPlataformaFalsa({ ampliar_ventana: ampliar });
  vi.useFakeTimers();
  const { AjusteVentana } = await import('./AjusteVentana');
  return { ...plataforma, AjusteVentana };
}

/** Settles a promise's state without waiting for it: "pendiente" or "resuelta". */
async function estado(promesa: Promise<unknown>) {
  let resuelta = false;
  void promesa.then(() => (resuelta = true));
  await vi.advanceTimersByTimeAsync(0);
  return resuelta ? 'resuelta' : 'pendiente';
}

let aviso: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  aviso = vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('AjusteVentana.esperarRedimension', () => {
  test('with no resize it resolves after 1000 ms, and leaves no listener', async () => {
    const { AjusteVentana } = await ajuste();
    const quitar = vi.spyOn(window, 'removeEventListener');
    const espera = AjusteVentana.esperarRedimension();
    await vi.advanceTimersByTimeAsync(999);
    expect(await estado(espera)).toBe('pendiente');
    await vi.advanceTimersByTimeAsync(1);
    expect(await estado(espera)).toBe('resuelta');
    expect(quitar).toHaveBeenCalledWith('resize', expect.any(Function));
    expect(vi.getTimerCount()).toBe(0);
  });

  test('it resolves 100 ms after the last resize', async () => {
    const { AjusteVentana } = await ajuste();
    const espera = AjusteVentana.esperarRedimension();
    for (let i = 0; i < 3; i++) {
      await vi.advanceTimersByTimeAsync(60);
      window.dispatchEvent(new Event('resize'));
    }
    await vi.advanceTimersByTimeAsync(99);
    expect(await estado(espera)).toBe('pendiente');
    await vi.advanceTimersByTimeAsync(1);
    expect(await estado(espera)).toBe('resuelta');
    expect(vi.getTimerCount()).toBe(0);
  });

  test('resizes that go on do not hold it past 1000 ms', async () => {
    const { AjusteVentana } = await ajuste();
    const espera = AjusteVentana.esperarRedimension();
    for (let t = 0; t < 1000; t += 50) {
      window.dispatchEvent(new Event('resize'));
      await vi.advanceTimersByTimeAsync(50);
    }
    expect(await estado(espera)).toBe('resuelta');
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe('AjusteVentana.ampliar', () => {
  test.each([
    [10.2, 0.5, 1024 + 11, 768 + 1],
    [300, -40, 1024 + 300, 768],
    [-1, 0.01, 1024, 768 + 1],
  ])(
    '(%d, %d) asks the host for a viewport of %i × %i, rounded up, and waits for it to settle',
    async (dx, dy, ancho, alto) => {
      const { AjusteVentana, llamadas } = await ajuste();
      const crecida = AjusteVentana.ampliar(dx, dy);
      await vi.advanceTimersByTimeAsync(0);
      expect(llamadas).toEqual([['ampliar_ventana', { ancho, alto }]]);
      window.dispatchEvent(new Event('resize'));
      await vi.advanceTimersByTimeAsync(100);
      expect(await crecida).toBe(true);
    },
  );

  test.each([
    [0, 0],
    [-5, -0.5],
    [Number.NaN, -1],
  ])('(%d, %d) asks for nothing and answers false', async (dx, dy) => {
    const { AjusteVentana, llamadas } = await ajuste();
    expect(await AjusteVentana.ampliar(dx, dy)).toBe(false);
    expect(llamadas).toEqual([]);
  });

  test('a failure of the host is logged and answers false', async () => {
    const { AjusteVentana } = await ajuste(() => {
      throw 'the window has no monitor';
    });
    const crecida = AjusteVentana.ampliar(100, 100);
    await vi.advanceTimersByTimeAsync(1000);
    expect(await crecida).toBe(false);
    expect(aviso).toHaveBeenCalledWith(
      'No se pudo agrandar la ventana para el panel:',
      new Error('the window has no monitor'),
    );
  });

  test('without a window manager nothing grows', async () => {
    const { AjusteVentana, getPlatform, llamadas } = await ajuste();
    delete getPlatform().windowManager;
    expect(await AjusteVentana.ampliar(100, 100)).toBe(false);
    expect(await AjusteVentana.ajustarContenido(() => ({ ancho: 100, alto: 100 }))).toBe(false);
    expect(llamadas).toEqual([]);
  });
});

describe('AjusteVentana.ajustarContenido', () => {
  test('asks for the missing size after the next frame, then grows by it', async () => {
    const { AjusteVentana, llamadas } = await ajuste();
    const faltante = vi.fn(() => ({ ancho: 40, alto: 0 }));
    const crecida = AjusteVentana.ajustarContenido(faltante);
    await vi.advanceTimersByTimeAsync(0);
    expect(faltante).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(20);
    expect(faltante).toHaveBeenCalledOnce();
    expect(llamadas).toEqual([['ampliar_ventana', { ancho: 1024 + 40, alto: 768 }]]);
    await vi.advanceTimersByTimeAsync(1000);
    expect(await crecida).toBe(true);
  });
});

describe('AjusteVentana.escucharVentanas', () => {
  test('a desktop is watched once, and only where the native window can grow', async () => {
    const { AjusteVentana, getPlatform } = await ajuste();
    const ajustar = vi.spyOn(AjusteVentana, 'ajustar').mockResolvedValue();
    const escritorio = document.createElement('div') as unknown as Parameters<
      typeof AjusteVentana.escucharVentanas
    >[0];
    AjusteVentana.escucharVentanas(escritorio);
    AjusteVentana.escucharVentanas(escritorio);
    const ventana = { updateComplete: Promise.resolve(true) };
    escritorio.dispatchEvent(new CustomEvent('kelo-newWindow', { detail: ventana }));
    await vi.waitFor(() => expect(ajustar).toHaveBeenCalledOnce());
    expect(ajustar).toHaveBeenCalledWith(ventana);

    const otro = document.createElement('div') as unknown as typeof escritorio;
    delete getPlatform().windowManager;
    AjusteVentana.escucharVentanas(otro);
    otro.dispatchEvent(new CustomEvent('kelo-newWindow', { detail: ventana }));
    await Promise.resolve();
    expect(ajustar).toHaveBeenCalledOnce();
  });
});
