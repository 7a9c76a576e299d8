// @vitest-environment happy-dom
import { afterEach, beforeAll, describe, expect, test } from 'vitest';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import { QuorviaInputMoneda } from './QuorviaInputMoneda';

beforeAll(() => {
  KeloFormat.setFormat({ locale: 'es-ES', thousandsSeparator: '.', decimalsSeparator: ',' });
});

afterEach(() => document.body.replaceChildren());

async function caja(valor: number) {
  const moneda = new QuorviaInputMoneda();
  moneda.value = valor;
  const cambios: number[] = [];
  moneda.addEventListener('kelo-change', (e) => cambios.push((e as CustomEvent).detail.value));
  document.body.append(moneda);
  await moneda.updateComplete;
  return { moneda, input: moneda.getInput()!, cambios };
}

/** Focuses the box, types the text as the user would, and leaves. */
async function escribir(moneda: QuorviaInputMoneda, input: HTMLInputElement, texto: string) {
  input.dispatchEvent(new FocusEvent('focus'));
  input.value = texto;
  input.dispatchEvent(new Event('input'));
  input.dispatchEvent(new FocusEvent('blur'));
  await moneda.updateComplete;
}

describe('quorvia-input_moneda', () => {
  test.each([
    [1234.5, '1.234,50'],
    [-3, '(3,00)'],
    [0.005, '0,01'],
    [1234567, '1.234.567,00'],
  ])('%s at rest shows %s', async (valor, texto) => {
    const { input } = await caja(valor);
    expect(input.value).toBe(texto);
    expect(input.classList.contains('negativo')).toBe(valor < 0);
  });

  test('focused it shows the plain number to edit', async () => {
    const { input } = await caja(1234.5);
    input.dispatchEvent(new FocusEvent('focus'));
    expect(input.value).toBe('1234,5');
  });

  test.each([
    ['12,345', 12.35, '12,35'],
    ['-7', -7, '(7,00)'],
    ['1.234,5', 1234.5, '1.234,50'],
    ['', 0, '0,00'],
    ['4a5,6,7', 45.67, '45,67'],
  ])('typing %s commits %s and shows %s', async (texto, valor, mostrado) => {
    const { moneda, input, cambios } = await caja(99);
    await escribir(moneda, input, texto);
    expect(moneda.value).toBe(valor);
    expect(input.value).toBe(mostrado);
    expect(cambios).toEqual([valor]);
  });

  test('a commit that leaves the amount as it was fires no change', async () => {
    const { moneda, input, cambios } = await caja(10);
    await escribir(moneda, input, '10,00');
    expect(cambios).toEqual([]);
  });

  test('the options given keep the amount within their limits', async () => {
    const { moneda, input, cambios } = await caja(50);
    moneda.setNumberOptions({ min: 0, max: 100 });
    await escribir(moneda, input, '250');
    expect([moneda.value, input.value, cambios]).toEqual([100, '100,00', [100]]);
    await escribir(moneda, input, '-5');
    expect([moneda.value, input.value]).toEqual([0, '0,00']);
  });
});
