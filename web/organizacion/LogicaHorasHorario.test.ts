import { describe, expect, test } from 'vitest';
import { DetalleHoraHorario } from './entidades/DetalleHoraHorario';
import { copiarDia, lineasDeMarcas, marcasDeLineas, minutosDia, semanaVacia } from './LogicaHorasHorario';
import { LogicaCalendario } from './LogicaCalendario';

const h = (texto: string) => {
  const [horas, minutos] = texto.split(':').map(Number);
  return (horas ?? 0) * 60 + (minutos ?? 0);
};

describe('a day of a schedule-hours set', () => {
  test.each([
    ['two pairs, 09:00–14:00 and 15:00–18:00', [h('9:00'), h('14:00'), h('15:00'), h('18:00')], 480],
    ['one pair', [h('8:00'), h('15:00'), -1, -1], 420],
    ['the second pair alone', [-1, -1, h('16:00'), h('20:30')], 270],
    ['an entry without its exit counts nothing', [h('9:00'), -1, h('15:00'), h('18:00')], 180],
    ['nothing set', [-1, -1, -1, -1], 0],
    ['midnight is a time, not none', [0, h('6:00'), -1, -1], 360],
  ])('%s', (_caso, marcas, minutos) => expect(minutosDia(marcas)).toBe(minutos));
});

describe('the lines of a set', () => {
  test('sent as entry, exit, entry, exit; a pair with no time on any weekday is left out', () => {
    const marcas = semanaVacia();
    marcas[0] = [h('9:00'), h('14:00'), -1, -1];
    marcas[4] = [h('8:00'), h('15:00'), -1, -1];
    const lineas = lineasDeMarcas(marcas, 7);
    expect(lineas.map((l) => [l.esEntrada, l.idHoraHorario, l.lunes, l.viernes, l.martes])).toEqual([
      [true, 7, 540, 480, -1],
      [false, 7, 840, 900, -1],
    ]);
    const soloSegundo = semanaVacia();
    soloSegundo[2] = [-1, -1, -1, h('18:00')];
    expect(lineasDeMarcas(soloSegundo, 1).map((l) => [l.esEntrada, l.miercoles])).toEqual([
      [true, -1],
      [false, 1080],
    ]);
    expect(lineasDeMarcas(semanaVacia(), 1)).toEqual([]);
  });

  test('read back as the same week, and the calendar counts them as the editor does', () => {
    const marcas = semanaVacia();
    marcas[0] = [h('9:00'), h('14:00'), h('15:00'), h('18:00')];
    marcas[6] = [h('10:00'), h('12:00'), -1, -1];
    const lineas = lineasDeMarcas(marcas, 3).map((l) => new DetalleHoraHorario(l.obj()));
    expect(marcasDeLineas(lineas)).toEqual(marcas);
    expect(LogicaCalendario.acumularTiempoEntradaSalida(lineas, 'lunes')).toBe(minutosDia(marcas[0]!));
    expect(LogicaCalendario.acumularTiempoEntradaSalida(lineas, 'domingo')).toBe(120);
  });

  test('a line past the fourth and a value that is not a minute are ignored', () => {
    const linea = (lunes: unknown) => new DetalleHoraHorario({ lunes: lunes as number });
    const marcas = marcasDeLineas([linea(540), linea('x'), linea(900), linea(1080), linea(1200)]);
    expect(marcas[0]).toEqual([540, -1, 900, 1080]);
  });
});

test("copying a weekday's times to another changes only that one, and shares no list", () => {
  const marcas = semanaVacia();
  marcas[0] = [h('9:00'), h('14:00'), -1, -1];
  const copia = copiarDia(marcas, 0, 5);
  expect(copia[5]).toEqual(marcas[0]);
  expect(copia.filter((d) => d[0] !== -1)).toHaveLength(2);
  copia[5]![0] = 1;
  expect(marcas[0]![0]).toBe(h('9:00'));
});
