// @vitest-environment happy-dom
import { describe, expect, test } from 'vitest';
import { FAR_ROW, KeloDatagridWindow } from './keloDatagridWindow';

const filas = (n: number) =>
  Array.from({ length: n }, () => {
    const fila = document.createElement('div');
    KeloDatagridWindow.prepare(fila);
    return fila;
  });
const dibujadas = (lista: HTMLElement[]) =>
  lista.flatMap((fila, i) => (fila.hasAttribute(FAR_ROW) ? [] : [i]));

describe('the rows a grid draws', () => {
  test('those in view and ten more on each side; spacers hold the height of the others', () => {
    const ventana = new KeloDatagridWindow();
    ventana.rowHeight = 20;
    const lista = filas(1000);
    const [arriba, abajo] = [document.createElement('div'), document.createElement('div')];
    ventana.update(lista, 2000, 200, arriba, abajo);
    expect(dibujadas(lista)).toEqual(Array.from({ length: 31 }, (_, i) => 90 + i));
    expect([arriba.style.height, abajo.style.height]).toEqual(['1800px', `${(999 - 120) * 20}px`]);
    // scrolled back to the top: the rows left behind go out of style and layout again
    ventana.update(lista, 0, 200, arriba, abajo);
    expect(dibujadas(lista)).toEqual(Array.from({ length: 21 }, (_, i) => i));
    expect(arriba.style.height).toBe('0px');
  });

  test('the scroll that brings a row into view, only when it is out of it', () => {
    const ventana = new KeloDatagridWindow();
    ventana.rowHeight = 20;
    expect(ventana.scrollFor(100, 0, 200)).toBe(100 * 20 + 20 - 200);
    expect(ventana.scrollFor(5, 400, 200)).toBe(100);
    expect(ventana.scrollFor(25, 400, 200)).toBe(400);
  });
});
