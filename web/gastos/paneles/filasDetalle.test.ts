import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import { KeloClock } from '../../kelo/util/KeloClock';
import { DetalleNotaGastos } from '../entidades/DetalleNotaGastos';
import {
  C_CENTRO,
  C_DESCRIPCION,
  C_DISTANCIA,
  C_IMPORTE,
  C_TIPO,
  cambiosDetalles,
  detalleDeFila,
  efectosCambio,
  filaDeDetalle,
  filaNueva,
} from './filasDetalle';

beforeEach(() => KeloClock.set(new Date(2026, 2, 2, 10, 0)));
afterEach(() => KeloClock.set());

const kilometraje = new DetalleNotaGastos({
  idDetalle: 2,
  idNotaGastos: 1,
  tipo: 'KILOMETRAJE',
  descripcion: 'Ida y vuelta',
  distancia: 115,
  costeUd: 0.26,
  fecha: '2026-02-24',
  facturable: true,
  tieneJustificante: true,
});
const dietas = new DetalleNotaGastos({
  idDetalle: 1,
  idNotaGastos: 1,
  tipo: 'DIETAS',
  importe: 18.6,
  fecha: '2026-02-24',
});

describe('rows of the lines grid', () => {
  test("a stored mileage line shows its distance by its own price, whatever today's price is", () => {
    const fila = filaDeDetalle(kilometraje);
    expect(fila[C_IMPORTE]).toBe(29.9);
    expect(efectosCambio(fila, C_DISTANCIA, 0.3)).toEqual([[C_IMPORTE, 29.9]]);
    fila[C_DISTANCIA] = 40;
    expect(efectosCambio(fila, C_DISTANCIA, 0.3)).toEqual([[C_IMPORTE, 10.4]]);
  });

  test("a new row: meal allowance, today, passed on; a new mileage row is priced at today's price", () => {
    const fila = filaNueva(4);
    expect(fila.slice(0, 9)).toEqual(['DIETAS', '', '4', 0, 0, '2026-03-02', 'EFECTIVO', true, false]);
    fila[C_TIPO] = 'KILOMETRAJE';
    fila[C_DISTANCIA] = 12.5;
    expect(efectosCambio(fila, C_DISTANCIA, 0.19)).toEqual([[C_IMPORTE, 2.38]]);
    expect(detalleDeFila(fila, 3, 0.19).obj()).toMatchObject({ importe: 0, distancia: 12.5, costeUd: 0.19 });
  });

  test.each<[string, unknown[], [number, unknown][]]>([
    [
      'mileage to meals clears amount and distance',
      ['DIETAS', '', '0', 6.5, 25],
      [
        [C_IMPORTE, 0],
        [C_DISTANCIA, 0],
      ],
    ],
    ['meals with 12 to transport keeps 12', ['TRANSPORTE', '', '0', 12, 0], []],
    [
      'to mileage clears the amount',
      ['KILOMETRAJE', '', '0', 12, 0],
      [
        [C_IMPORTE, 0],
        [C_DISTANCIA, 0],
      ],
    ],
  ])('a change of type: %s', (_, fila, efectos) => {
    expect(efectosCambio(fila, C_TIPO, 0.26)).toEqual(efectos);
  });

  test('an amount typed on a row with a distance clears the distance', () => {
    expect(efectosCambio(['OTROS', '', '0', 5, 3], C_IMPORTE, 0.26)).toEqual([[C_DISTANCIA, 0]]);
    expect(efectosCambio(['OTROS', '', '0', 5, 0], C_IMPORTE, 0.26)).toEqual([]);
  });

  test('a stored line keeps what the grid does not show; a mileage line stores no amount', () => {
    const fila = filaDeDetalle(kilometraje);
    fila[C_CENTRO] = '7';
    expect(detalleDeFila(fila, 1, 0.3).obj()).toMatchObject({
      idDetalle: 2,
      idCentroCoste: 7,
      importe: 0,
      distancia: 115,
      costeUd: 0.26,
      facturable: true,
      tieneJustificante: true,
    });
  });
});

describe('what saving the grid sends', () => {
  test('only the description changed: one line replaced, nothing created or deleted', () => {
    const filas = [filaDeDetalle(dietas), filaDeDetalle(kilometraje)];
    expect(cambiosDetalles(filas, [], 1, 0.3)).toEqual({ eliminar: [], nuevos: [], cambiados: [] });
    filas[0]![C_DESCRIPCION] = 'Comida en la obra';
    const { eliminar, nuevos, cambiados } = cambiosDetalles(filas, [], 1, 0.3);
    expect([eliminar.length, nuevos.length, cambiados.map((d) => d.idDetalle)]).toEqual([0, 0, [1]]);
  });

  test('a removed stored row is deleted, a removed new row is not, a new row is created', () => {
    const { eliminar, nuevos, cambiados } = cambiosDetalles(
      [filaDeDetalle(dietas), filaNueva()],
      [filaDeDetalle(kilometraje), filaNueva()],
      1,
      0.3,
    );
    expect(eliminar.map((d) => d.idDetalle)).toEqual([2]);
    expect(nuevos.map((d) => [d.idDetalle, d.idNotaGastos, d.tipo])).toEqual([[0, 1, 'DIETAS']]);
    expect(cambiados).toEqual([]);
  });
});
