import { beforeAll, describe, expect, test } from 'vitest';
import { cargarTextosEs } from '../pruebas/textos';
import { Ausencia } from '../server/registros/organizacion/Ausencia';
import { Ficha } from './entidades/Ficha';
import { JornadaDetallada } from './entidades/JornadaDetallada';
import {
  botonesDetalle,
  escribirDestino,
  leerDestino,
  lineaObservacion,
  nuevaFila,
  ordenarFichas,
  registroSugerido,
  resumenDetalle,
  textoTipoJornada,
  validaAlPulsar,
} from './LogicaDetalleJornada';

beforeAll(() => {
  cargarTextosEs();
  Ausencia.nombreTipoAusencia = () => 'Médico';
});

const h = (hh: number, mm = 0) => hh * 60 + mm;
const filas = (...horas: number[]) =>
  horas.map((hora, i) => new Ficha({ idFicha: i + 1, hora, esEntrada: i % 2 === 0 }));
const jornada = (datos: object = {}) =>
  new JornadaDetallada({ idJornada: 3, idPersonal: 2, fecha: '2026-03-02', ...datos });

describe('the summary of the marks being edited', () => {
  test.each([
    [
      'a split day',
      [h(9), h(14), h(15), h(18, 30)],
      { entrada: h(9), salida: h(18, 30), descansos: 60, jornada: h(8, 30) },
    ],
    ['a single entry', [h(9)], { entrada: h(9), salida: undefined, ultima: 0, jornada: 0 }],
    [
      'three marks: the exit is the last in an exit place',
      [h(9), h(14), h(15)],
      { salida: h(14), jornada: h(6) - 60 },
    ],
    ['no marks', [], { ultima: 0, jornada: 0, descansos: 0 }],
    // A night shift counts its hours on past 1440.
    ['a night shift', [h(22), h(30)], { entrada: h(22), salida: h(30), jornada: h(8) }],
  ])('%s', (_caso, horas, esperado) => {
    expect(resumenDetalle(jornada(), filas(...horas))).toMatchObject(esperado);
  });

  test('a day of absence shows nothing worked', () => {
    const dia = jornada({ ausencia: { idTipoAusencia: 1, minutos: -1 } });
    expect(resumenDetalle(dia, filas(h(9), h(17)))).toEqual({ ultima: 0, jornada: 0, descansos: 0 });
  });
});

describe('rows', () => {
  test('sorting puts timed marks in order, blanks last, and kinds by place', () => {
    const lista = [
      new Ficha({ idFicha: 1, hora: h(14), esEntrada: true }),
      new Ficha({ idFicha: 2, hora: -1, esEntrada: true }),
      new Ficha({ idFicha: 3, hora: h(9), esEntrada: false }),
    ];
    expect(ordenarFichas(lista).map((f) => `${f.idFicha}${f.esEntrada ? 'E' : 'S'}`)).toEqual([
      '3E',
      '1S',
      '2E',
    ]);
  });

  test.each([
    ['the first row', [], h(9), { idFicha: -1, hora: h(9), esEntrada: true }],
    [
      'after an entry at 10:30, a time of 10:00 becomes 10:31',
      filas(h(10, 30)),
      h(10),
      { hora: h(10, 31), esEntrada: false },
    ],
    ['after an exit, an entry', filas(h(9), h(14)), h(15), { hora: h(15), esEntrada: true }],
    [
      'below the new local keys',
      [new Ficha({ idFicha: -4, hora: h(8), esEntrada: true })],
      -1,
      { idFicha: -5, hora: -1 },
    ],
  ])('%s', (_caso, lista, hora, esperado) => {
    expect(nuevaFila(lista, 3, hora)).toMatchObject({ idJornada: 3, ...esperado });
  });

  test('a register not yet stored starts from the timed scheduled marks', () => {
    const dia = jornada({
      idJornada: 0,
      horarioPrevisto: [
        { hora: h(15), esEntrada: true },
        { hora: -1, esEntrada: false },
        { hora: h(9), esEntrada: true },
        { hora: h(14), esEntrada: false },
      ],
    });
    expect(registroSugerido(dia).map((f) => [f.hora, f.esEntrada, f.idFicha < 0])).toEqual([
      [h(9), true, true],
      [h(14), false, true],
      [h(15), true, true],
    ]);
  });
});

describe('the buttons by state', () => {
  const texto = (b?: { clave: string; activo: boolean; alerta?: boolean }) =>
    b ? `${b.clave}${b.activo ? '' : ' off'}${b.alerta ? ' alert' : ''}` : 'hidden';
  test.each([
    ['validation, open', true, 0, {}, 2, 'VALIDAR off', 'RECLAMAR alert'],
    ['validation, rejected', true, -1, {}, 2, 'VALIDAR off', 'RECLAMAR alert'],
    ['validation, validated', true, 10, {}, 2, 'ANULAR_VALIDACION', 'RECHAZAR off'],
    ['validation, under way', true, 3, {}, 2, 'VALIDAR', 'RECHAZAR'],
    ['own, rejected', false, -1, {}, 2, 'CORREGIR', 'ELIMINAR off'],
    ['own, open, even clocked', false, 0, {}, 2, 'VALIDAR', 'ELIMINAR'],
    ['own, open, odd clocked', false, 0, {}, 3, 'CERRAR', 'ELIMINAR'],
    ['own, open, odd register', false, 0, { esRegistro: true }, 3, 'VALIDAR', 'ELIMINAR'],
    ['own, validated', false, 10, {}, 2, 'hidden', 'hidden'],
    ['own, sent', false, 1, {}, 2, 'EDITAR___', 'ELIMINAR off'],
    ['an absence all day', false, 0, { ausencia: { minutos: -1 } }, 0, 'CERRAR', 'hidden'],
  ])('%s', (_caso, modoValidacion, estado, datos, n, validar, borrar) => {
    const botones = botonesDetalle(jornada({ estado, ...datos }), modoValidacion, n);
    expect([texto(botones.validar), texto(botones.borrar)]).toEqual([validar, borrar]);
  });

  test.each([
    [true, 3, true],
    [true, 10, false],
    [false, -1, true],
    [false, 0, true],
    [false, 1, false],
  ])('validation mode %s, state %s: validates %s', (modo, estado, valida) => {
    expect(validaAlPulsar(estado, modo)).toBe(valida);
  });
});

describe('texts', () => {
  test.each([
    ['  one\n\t two  ', 'one two'],
    ['x'.repeat(81), `${'x'.repeat(80)}…`],
    ['y'.repeat(80), 'y'.repeat(80)],
  ])('recent comment %j', (texto, linea) => {
    expect(lineaObservacion(texto)).toBe(linea);
  });

  test.each([
    [{ horasCalendario: 480 }, 'Normal'],
    [{ horasCalendario: 0 }, 'No laboral'],
    [{ ausencia: { minutos: -1 } }, 'Médico'],
    [{ ausencia: { minutos: 100 } }, 'Médico (1.67H)'],
  ])('kind of day %j', (datos, esperado) => {
    expect(textoTipoJornada(jornada(datos))).toBe(esperado);
  });

  test.each([
    ['v/4/2026-03-02', { modoValidacion: true, idPersonal: 4, fecha: '2026-03-02' }],
    ['u/2/2026-03-02', { modoValidacion: false, idPersonal: 2, fecha: '2026-03-02' }],
    ['x/2/2026-03-02', { modoValidacion: false, idPersonal: 2, fecha: '2026-03-02' }],
    ['u/2', undefined],
    ['u/0/2026-03-02', undefined],
    ['u/2/02-03-2026', undefined],
    ['u/2/2026-03-02/x', undefined],
    [undefined, undefined],
  ])('route state %j', (estado, destino) => {
    expect(leerDestino(estado)).toEqual(destino);
    if (destino && estado?.startsWith('x') === false) expect(escribirDestino(destino)).toBe(estado);
  });
});
