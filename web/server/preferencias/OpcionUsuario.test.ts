import { describe, expect, test } from 'vitest';
import type { OpcionUsuarioServidor } from '../core/AbsServicioCore';
import { OpcionUsuario, OpcionUsuarioClave } from './OpcionUsuario';

describe('typed readers', () => {
  // value, getString, getNumber(5), getBool(true), getArray
  test.each([
    ['texto', 'texto', 5, true, []],
    ['', '', 5, true, []],
    [0, '', 0, true, []],
    [12.5, '', 12.5, true, []],
    [false, '', 5, false, []],
    [[1, 2], '', 5, true, [1, 2]],
    [{ a: 1 }, '', 5, true, []],
    [null, '', 5, true, []],
    [undefined, '', 5, true, []],
  ])('%j', (valor, texto, numero, booleano, lista) => {
    const opcion = new OpcionUsuario(OpcionUsuarioClave.PT_ALARMA, valor);
    expect(opcion.getString()).toBe(texto);
    expect(opcion.getNumber(5)).toBe(numero);
    expect(opcion.getBool(true)).toBe(booleano);
    expect(opcion.getArray()).toEqual(lista);
    expect(opcion.getValue()).toBe(valor);
  });

  test('getBool without a default is false; getJson only takes an object that is not a list', () => {
    expect(new OpcionUsuario('X', 'true').getBool()).toBe(false);
    expect(new OpcionUsuario('X', { a: 1 }).getJson()).toEqual({ a: 1 });
    expect(new OpcionUsuario('X', [1]).getJson()).toBeUndefined();
    expect(new OpcionUsuario('X', null).getJson()).toBeUndefined();
  });

  test('getDate takes a date or a date text', () => {
    const fecha = new Date(2024, 2, 5);
    expect(new OpcionUsuario('X', fecha).getDate()).toBe(fecha);
    expect(new OpcionUsuario('X', '2024-03-05').getDate()).toEqual(fecha);
    expect(new OpcionUsuario('X', 'ayer').getDate()).toBeUndefined();
    expect(new OpcionUsuario('X', 20240305).getDate()).toBeUndefined();
  });

  test('setters store the value; obj gives the plain record', () => {
    const opcion = new OpcionUsuario(OpcionUsuarioClave.PT_ALARMA_HORA);
    opcion.setNumber(0);
    expect(opcion.obj()).toEqual({ codigo: 'PT_ALARMA_HORA', valor: 0 });
    expect(opcion.obj()).not.toBeInstanceOf(OpcionUsuario);
    opcion.setBool(false);
    expect(JSON.stringify(opcion.obj())).toBe('{"codigo":"PT_ALARMA_HORA","valor":false}');
  });
});

describe('operations over a list of options', () => {
  const lista = (): OpcionUsuarioServidor[] => [
    { codigo: 'LOCALE', valor: 'ca_ES' },
    { codigo: 'PT_ALARMA', valor: false },
  ];

  test('read by code, with the defaults for a missing option', () => {
    const opciones = lista();
    expect(OpcionUsuario.getString(opciones, 'LOCALE')).toBe('ca_ES');
    expect(OpcionUsuario.getBool(opciones, 'PT_ALARMA', true)).toBe(false);
    expect(OpcionUsuario.getBool(opciones, 'EFECTOS_ANIMACION', true)).toBe(true);
    expect(OpcionUsuario.getNumber(opciones, 'PT_ALARMA_HORA', 720)).toBe(720);
    expect(OpcionUsuario.getArray(opciones, 'LOCALE')).toEqual([]);
    expect(OpcionUsuario.getValue(opciones, 'NADA')).toBeUndefined();
    expect(OpcionUsuario.get(opciones, 'LOCALE')).toBeInstanceOf(OpcionUsuario);
    expect(OpcionUsuario.get(opciones, 'NADA')).toBeUndefined();
  });

  test('set replaces the value of an option that is there and appends one that is not', () => {
    const opciones = lista();
    OpcionUsuario.set(opciones, 'PT_ALARMA', true);
    OpcionUsuario.set(opciones, 'PT_ALARMA_HORA', 0);
    expect(opciones.map((o) => [o.codigo, o.valor])).toEqual([
      ['LOCALE', 'ca_ES'],
      ['PT_ALARMA', true],
      ['PT_ALARMA_HORA', 0],
    ]);
  });
});
