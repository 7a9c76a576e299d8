import { describe, expect, test, vi } from 'vitest';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { RecargaCoalescida } from './RecargaCoalescida';

/** A reload that waits until the test lets it finish. */
function recargaControlada() {
  const finales: (() => void)[] = [];
  const fallos: ((e: Error) => void)[] = [];
  let veces = 0;
  const recargar = () =>
    new Promise<void>((resolver, rechazar) => {
      veces++;
      finales.push(resolver);
      fallos.push(rechazar);
    });
  const turno = () => new Promise((r) => setTimeout(r, 0));
  return {
    recargar,
    get veces() {
      return veces;
    },
    async terminar() {
      await turno();
      finales.shift()?.();
      fallos.shift();
      await turno();
    },
    async fallar(error: Error) {
      await turno();
      finales.shift();
      fallos.shift()?.(error);
      await turno();
    },
  };
}

const logger = () => {
  const l = new KeloLogger('prueba.recarga');
  vi.spyOn(l, 'error').mockImplementation(() => {});
  return l;
};

describe('RecargaCoalescida', () => {
  test('ten requests during one reload cause exactly one more, served by the same runner', async () => {
    const control = recargaControlada();
    const recarga = new RecargaCoalescida(control.recargar, logger(), 'error');
    const primera = recarga.solicitar();
    for (let i = 0; i < 10; i++) expect(recarga.solicitar()).toBe(primera);
    await control.terminar();
    expect([control.veces, recarga.enCurso]).toEqual([2, true]);
    await control.terminar();
    await primera;
    expect([control.veces, recarga.enCurso]).toEqual([2, false]);
  });

  test('a failure is logged and ends the runner; the next request starts another', async () => {
    const control = recargaControlada();
    const l = logger();
    const recarga = new RecargaCoalescida(
      control.recargar,
      l,
      "No se ha podido atender el aviso de sincronización 'x'.",
    );
    const primera = recarga.solicitar();
    void recarga.solicitar();
    const error = new Error('caída');
    await control.fallar(error);
    await primera;
    expect(l.error).toHaveBeenCalledWith("No se ha podido atender el aviso de sincronización 'x'.", error);
    // The request made during the failed reload is dropped with it.
    expect([control.veces, recarga.enCurso]).toEqual([1, false]);
    const otra = recarga.solicitar();
    await control.terminar();
    await otra;
    expect(control.veces).toBe(2);
  });

  test('a reload that throws at once ends its runner cleanly', async () => {
    const l = logger();
    const recarga = new RecargaCoalescida(
      () => {
        throw new Error('síncrono');
      },
      l,
      'error',
    );
    await recarga.solicitar();
    expect([recarga.enCurso, l.error]).toEqual([false, expect.any(Function)]);
    expect(l.error).toHaveBeenCalledTimes(1);
  });
});
