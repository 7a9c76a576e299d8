// @vitest-environment happy-dom
import { afterEach, describe, expect, test, vi } from 'vitest';
import { PdfPrinter } from './PdfPrinter';

const WEBKITGTK =
  'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Safari/605.1.15';
const CHROME =
  'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36';
const EDGE = `${CHROME} Edg/120.0`;
const FIREFOX = 'Mozilla/5.0 (X11; Linux x86_64; rv:120.0) Gecko/20100101 Firefox/120.0';

afterEach(() => vi.useRealTimers());

describe('PdfPrinter', () => {
  test.each([
    [WEBKITGTK, true],
    [CHROME, false],
    [EDGE, false],
    [FIREFOX, false],
  ])('%s is WebKit: %s', (ua, webkit) => expect(new PdfPrinter(() => ua).isWebKit).toBe(webkit));

  test.each([
    [CHROME, ' Application/PDF ', undefined, true],
    [CHROME, undefined, 'informe.PDF', true],
    [CHROME, 'text/plain', 'a.txt', false],
    [WEBKITGTK, 'application/pdf', 'a.pdf', false],
  ])('%s prints %s %s: %s', (ua, tipo, nombre, puede) =>
    expect(new PdfPrinter(() => ua).canPrint(tipo, nombre)).toBe(puede),
  );

  test('prints through a hidden frame that goes away a minute later with its URL', () => {
    vi.useFakeTimers();
    const revocar = vi.spyOn(URL, 'revokeObjectURL');
    new PdfPrinter(() => CHROME).print(new Blob(['%PDF-1.4']));
    const marco = document.querySelector('iframe')!;
    expect(marco.src).toMatch(/^blob:/);
    expect(marco.style.width).toBe('1px');
    expect(marco.style.opacity).toBe('0');
    const imprimir = vi.fn();
    Object.defineProperty(marco, 'contentWindow', { value: { focus: vi.fn(), print: imprimir } });
    marco.dispatchEvent(new Event('load'));
    expect(imprimir).toHaveBeenCalledOnce();
    vi.advanceTimersByTime(PdfPrinter.RETIRAR_IFRAME_MS);
    expect(document.querySelector('iframe')).toBeNull();
    expect(revocar).toHaveBeenCalledWith(marco.src);
  });
});
