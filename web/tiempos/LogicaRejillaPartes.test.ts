import { describe, expect, test } from 'vitest';
import { ParteTiempo } from './entidades/ParteTiempo';
import {
  agruparPorLinea,
  centroCosteNuevaLinea,
  crearLinea,
  operacionParte,
  repartirRecarga,
  type EstadoLinea,
} from './LogicaRejillaPartes';

describe('how an entry of a cell is stored', () => {
  test.each([
    // id, normal, extra, description, operation
    [0, 90, 0, '', 'nuevo'],
    [0, 0, 0, '', 'nada'],
    [0, 0, 0, '  ', 'nada'],
    // a description typed in the detail of an empty cell is not lost
    [0, 0, 0, 'Visita', 'nuevo'],
    [7, 0, 0, '', 'borrar'],
    [7, 0, 0, 'Visita', 'cambiar'],
    [7, 0, 30, '', 'cambiar'],
    [7, 120, 0, '', 'cambiar'],
  ])(
    'id %i, %i + %i minutes, description "%s": %s',
    (idParteTiempo, duracion, duracionExtra, descripcion, op) => {
      expect(operacionParte(new ParteTiempo({ idParteTiempo, duracion, duracionExtra, descripcion }))).toBe(
        op,
      );
    },
  );
});

describe('lines', () => {
  const dias = ['2026-03-02', '2026-03-03', '2026-03-04'];
  const linea = (idCentroCoste: number) =>
    crearLinea(0, dias, 2, [], idCentroCoste, 1, () => 0) satisfies EstadoLinea;

  test('an empty line takes the initial cost centre and the default tag; each day a new entry of its own', () => {
    const l = crearLinea(3, dias, 2, [], 4, 1, () => 9);
    expect(l.seleccion).toEqual({ idCentroCoste: 4, idActividad: 0, idEtiqueta: 1 });
    expect(l.idCliente).toBe(9);
    expect(l.celdas.map((p) => [p.fecha, p.idPersonal, p.idCentroCoste, p.idParteTiempo])).toEqual(
      dias.map((fecha) => [fecha, 2, 4, 0]),
    );
  });

  test('a line over entries takes their combination and puts each on its day', () => {
    const parte = new ParteTiempo({
      idParteTiempo: 5,
      fecha: dias[1],
      idCentroCoste: 7,
      idActividad: 3,
      idEtiqueta: 2,
      duracion: 60,
    });
    const l = crearLinea(1, dias, 2, [parte], 0, 1, () => 0);
    expect(l.seleccion).toEqual({ idCentroCoste: 7, idActividad: 3, idEtiqueta: 2 });
    expect(l.celdas.map((p) => p.idParteTiempo)).toEqual([0, 5, 0]);
    expect(l.celdas[2]).toMatchObject({ idCentroCoste: 7, idActividad: 3, idEtiqueta: 2 });
  });

  test.each([
    // cost centres of the lines from the top, assigned and open ones, the new line's
    [[4, 0, 7], [4, 7], 7],
    [[4, 7, 0], [4, 7], 7],
    [[4, 31], [4], 4],
    [[31], [4], 0],
    [[], [4], 0],
  ])('lines %j over open %j: a new line starts on %i', (centros, abiertos, esperado) => {
    expect(centroCosteNuevaLinea(centros.map(linea), new Set(abiertos))).toBe(esperado);
  });
});

describe('a reload of the entries handed to the lines', () => {
  const dias = ['2026-03-02', '2026-03-03', '2026-03-04'];
  const parte = (id: number, fecha: string, cc: number, duracion: number) =>
    new ParteTiempo({
      idParteTiempo: id,
      fecha,
      idPersonal: 2,
      idCentroCoste: cc,
      idActividad: 3,
      idEtiqueta: 1,
      duracion,
    });
  const lineaDe = (clave: number, partes: ParteTiempo[]) => crearLinea(clave, dias, 2, partes, 0, 1, () => 0);

  test('each line takes its entries day by day; a cell being typed in keeps its own; the rest are new lines', () => {
    const a = lineaDe(1, [parte(10, dias[0], 1, 60), parte(11, dias[1], 1, 30)]);
    const sinActividad = lineaDe(2, []);
    const recarga = [
      parte(10, dias[0], 1, 90), // changed elsewhere
      parte(12, dias[2], 1, 15), // new on the same line
      parte(20, dias[1], 5, 45), // of a combination no line shows
    ];
    // the second day of line 1 holds typed text; entry 11 was deleted meanwhile
    const r = repartirRecarga(
      [a, sinActividad],
      agruparPorLinea(recarga),
      dias,
      (l, dia) => l === a && dia === 1,
    );
    expect(r.lineas[0]!.clave).toBe(1);
    expect(r.lineas[0]!.celdas.map((p) => [p.idParteTiempo, p.duracion])).toEqual([
      [10, 90],
      [11, 30],
      [12, 15],
    ]);
    expect(r.lineas[1]).toBe(sinActividad);
    expect(r.sobrantes.map((g) => g.map((p) => p.idParteTiempo))).toEqual([[20]]);
  });

  test('a day whose entry is gone becomes an empty entry of the line', () => {
    const a = lineaDe(1, [parte(10, dias[0], 1, 60)]);
    const r = repartirRecarga([a], new Map(), dias, () => false);
    expect(
      r.lineas[0]!.celdas.map((p) => [p.idParteTiempo, p.fecha, p.idCentroCoste, p.idActividad]),
    ).toEqual(dias.map((fecha) => [0, fecha, 1, 3]));
  });
});
