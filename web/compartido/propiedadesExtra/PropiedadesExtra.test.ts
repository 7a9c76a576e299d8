import { describe, expect, test } from 'vitest';
import { PropiedadesExtra, type CampoExtra } from './PropiedadesExtra';

const campos: CampoExtra[] = [
  { nombre: 'Talla', tipoDato: 'string', porDefecto: 'M' },
  { nombre: 'Hijos', tipoDato: 'INTEGER', porDefecto: '0' },
  { nombre: 'Plus', tipoDato: 'DECIMAL' },
  { nombre: 'Vehiculo', tipoDato: 'BOOLEAN', porDefecto: '1' },
  { nombre: 'Alta', tipoDato: 'DATE' },
  { nombre: 'Otro', tipoDato: 'COLOR' },
];

describe('extra properties', () => {
  test('completing a stored text: its values typed, new fields with their default, undefined keys dropped', () => {
    const guardado = JSON.stringify({
      Talla: 'L',
      Hijos: '2',
      Plus: '1.234',
      Alta: '2026-03-02',
      Viejo: 'x',
    });
    expect(PropiedadesExtra.completar(guardado, campos)).toEqual({
      Talla: 'L',
      Hijos: 2,
      Plus: 1.234,
      Vehiculo: true,
      Alta: '2026-03-02',
      Otro: '',
    });
  });

  test.each([
    ['1.234', 1.234],
    [' 2,5 ', 2.5],
    [3.75, 3.75],
    ['', 0],
    ['abc', 0],
    [null, 0],
  ])('a stored decimal %j reads %d whoever reads it', (valor, esperado) => {
    expect(PropiedadesExtra.toNumber(valor)).toBe(esperado);
  });

  test.each([
    ['1.234,5', { miles: '.', decimal: ',' }, false, 1234.5],
    ['1,234.5', { miles: ',', decimal: '.' }, false, 1234.5],
    ['12 345', { miles: ' ', decimal: ',' }, true, 12345],
    ['x', { miles: '.', decimal: ',' }, false, 0],
  ])("what the user types (%s) with the user's separators", (texto, separadores, entero, esperado) => {
    expect(PropiedadesExtra.numeroTecleado(texto, separadores, entero)).toBe(esperado);
  });

  test.each([
    [' TRUE ', false, true],
    [2, false, false],
    [1, false, true],
    ['', true, true],
    ['0', true, false],
  ])('toBoolean(%j) with default %s is %s', (valor, porDefecto, esperado) => {
    expect(PropiedadesExtra.toBoolean(valor, porDefecto)).toBe(esperado);
  });

  test.each([
    ['{"a":1}', { a: 1 }],
    ['[1]', undefined],
    ['no json', undefined],
    ['', undefined],
    [{ b: 2 }, { b: 2 }],
  ])('parse(%j)', (valor, esperado) => {
    expect(PropiedadesExtra.parse(valor)).toEqual(esperado);
  });

  test('serialising: an empty object or null leaves no key; an invalid text is kept; values of the wrong type are normalised', () => {
    expect(PropiedadesExtra.serializarEntidad({ id: 1, propiedadesExtra: {} })).toEqual({ id: 1 });
    expect(PropiedadesExtra.serializarEntidad({ id: 1, propiedadesExtra: 'no json' })).toEqual({
      id: 1,
      propiedadesExtra: 'no json',
    });
    const conTipos = PropiedadesExtra.serializarEntidad(
      { propiedadesExtra: { Hijos: 'dos', Alta: 'ayer' } },
      campos,
    );
    expect(JSON.parse(String(conTipos.propiedadesExtra))).toMatchObject({
      Hijos: 0,
      Alta: null,
      Talla: 'M',
    });
  });
});
