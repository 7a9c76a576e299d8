import { describe, expect, test } from 'vitest';
import { destinoMovimiento, saleDelTexto, type MovimientoRejilla } from './navegacionRejilla';

// three lines of four controls; line 1 has its third control disabled, line 2 is wholly disabled but its first
const H = [
  [true, true, true, true],
  [true, true, false, true],
  [true, false, false, false],
];

describe('destinoMovimiento', () => {
  const CASOS: [string, [number, number], MovimientoRejilla, [number, number] | undefined][] = [
    ['Tab to the next control', [0, 1], 'siguiente', [0, 2]],
    ['Tab from the end of a line continues on the next', [0, 3], 'siguiente', [1, 0]],
    ['Tab skips a disabled control', [1, 1], 'siguiente', [1, 3]],
    ['Tab from the last enabled control wraps to the first line', [2, 0], 'siguiente', [0, 0]],
    ['Shift+Tab from the first control wraps to the last enabled one', [0, 0], 'anterior', [2, 0]],
    ['Shift+Tab from the start of a line goes to the end of the one above', [1, 0], 'anterior', [0, 3]],
    ['Right wraps within the line', [0, 3], 'derecha', [0, 0]],
    ['Left wraps within the line', [0, 0], 'izquierda', [0, 3]],
    ['Right skips a disabled control', [1, 1], 'derecha', [1, 3]],
    ['Right in a line with one enabled control goes nowhere', [2, 0], 'derecha', undefined],
    ['Down keeps the place', [0, 1], 'abajo', [1, 1]],
    ['Down skips a line where the place is disabled and wraps', [1, 1], 'abajo', [0, 1]],
    ['Up wraps from the first line to the last', [0, 0], 'arriba', [2, 0]],
    ['Up skips disabled places', [0, 2], 'arriba', undefined],
  ];
  test.each(CASOS)('%s', (_, [linea, control], movimiento, esperado) => {
    const r = destinoMovimiento(H, { linea, control }, movimiento);
    expect(r && [r.linea, r.control]).toEqual(esperado);
  });
});

describe('saleDelTexto', () => {
  const CASOS: [string, string, number, number, boolean, boolean, boolean][] = [
    // name, value, start, end, right, cell, leaves
    ['caret at the end, right', '7:30', 4, 4, true, false, true],
    ['caret inside, right', '7:30', 2, 2, true, false, false],
    ['caret at the start, left', '7:30', 0, 0, false, false, true],
    ['caret at the end, left', '7:30', 4, 4, false, false, false],
    ['all selected in a cell, left', '7:30', 0, 4, false, true, true],
    ['all selected in a text field, right', '7:30', 0, 4, true, false, false],
    ['empty cell', '', 0, 0, true, true, true],
    ['part selected', '7:30', 1, 3, true, true, false],
  ];
  test.each(CASOS)('%s', (_, value, selectionStart, selectionEnd, derecha, celda, sale) => {
    expect(saleDelTexto({ value, selectionStart, selectionEnd }, derecha, celda)).toBe(sale);
  });
});
