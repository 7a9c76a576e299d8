import { describe, expect, test } from 'vitest';
import { ParteTiempo } from './entidades/ParteTiempo';
import { centroCosteNuevaLinea, crearLinea, operacionParte, type EstadoLinea } from './LogicaRejillaPartes';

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
