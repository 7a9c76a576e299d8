import { describe, expect, test } from 'vitest';
import { CentroCoste } from './entidades/CentroCoste';
import { filasSeleccionCentroCoste, type FuentesSeleccionCentro } from './seleccionCentroCoste';

const cc = (idCentroCoste: number, codigo: string, nombre: string, campos: Partial<CentroCoste>) =>
  new CentroCoste({ idCentroCoste, codigo, nombre, ...campos });

// Engineering (1) holds Structures (2); Sales (3) is apart. Two work types in Structures.
const FUENTES: FuentesSeleccionCentro = {
  departamentos: [
    { idDepartamento: 1, nombre: 'Ingeniería', padre: 0 },
    { idDepartamento: 2, nombre: 'Estructuras', padre: 1 },
    { idDepartamento: 3, nombre: 'Comercial', padre: 0 },
  ],
  nivel: (id) => (id === 2 ? 1 : 0),
  tiposTrabajo: [
    { idTipoTrabajo: 10, nombre: 'Proyecto' },
    { idTipoTrabajo: 11, nombre: 'Cálculo' },
    { idTipoTrabajo: 30, nombre: 'Ofertas' },
  ],
  clientes: [
    { idCliente: 5, nombre: 'Aceros del Jalón', codigo: 'ACJ' },
    { idCliente: 6, nombre: 'Hospital Demo', codigo: 'HUD' },
  ],
  centros: [
    cc(1, 'P-2', 'Nave', { idDepartamento: 2, idTipoTrabajo: 10, idCliente: 5 }),
    cc(2, 'P-1', 'Puente', { idDepartamento: 2, idTipoTrabajo: 10, idCliente: 6 }),
    cc(3, '', 'Cálculo de vigas', { idDepartamento: 2, idTipoTrabajo: 11, idCliente: 5 }),
    cc(4, 'C-1', 'Oferta hospital', { idDepartamento: 3, idTipoTrabajo: 30, idCliente: 6 }),
    cc(5, 'C-0', 'Oferta antigua', { idDepartamento: 3, idTipoTrabajo: 30, idCliente: 6, cerrado: true }),
  ],
};

const dibujar = (busqueda: string, cliente = '') =>
  filasSeleccionCentroCoste(FUENTES, busqueda, cliente).map(
    (f) => `${'  '.repeat(f.nivel)}${f.tipo === 'centro' ? '* ' : ''}${f.texto}`,
  );

describe('the cost-centre picker tree', () => {
  test.each([
    [
      'everything open, work types by name and cost centres by code',
      '',
      '',
      [
        'Ingeniería',
        '  Estructuras',
        '    Cálculo',
        '      * Cálculo de vigas',
        '    Proyecto',
        '      * P-1 - Puente',
        '      * P-2 - Nave',
        'Comercial',
        '  Ofertas',
        '    * C-1 - Oferta hospital',
      ],
    ],
    [
      'a search on the code keeps the parents of what matches',
      'p-1',
      '',
      ['Ingeniería', '  Estructuras', '    Proyecto', '      * P-1 - Puente'],
    ],
    [
      'a client search by code, with accents ignored in the name search',
      'calculo',
      'acj',
      ['Ingeniería', '  Estructuras', '    Cálculo', '      * Cálculo de vigas'],
    ],
    ['a closed cost centre is never offered', 'antigua', '', []],
  ])('%s', (_caso, busqueda, cliente, filas) => {
    expect(dibujar(busqueda, cliente)).toEqual(filas);
  });

  test('typing narrows the last matches, and a text that no longer extends them walks everything again', () => {
    // each step of the same sources against a fresh copy of them, which has no earlier walk
    const pasos: [string, string][] = [
      ['', ''],
      ['p', ''],
      ['p-', ''],
      ['p-1', ''],
      ['p-', ''],
      ['o', ''],
      ['o', 'hud'],
      ['of', 'hud'],
      ['of', ''],
      ['', ''],
    ];
    for (const [busqueda, cliente] of pasos)
      expect(dibujar(busqueda, cliente), `"${busqueda}" "${cliente}"`).toEqual(
        filasSeleccionCentroCoste({ ...FUENTES }, busqueda, cliente).map(
          (f) => `${'  '.repeat(f.nivel)}${f.tipo === 'centro' ? '* ' : ''}${f.texto}`,
        ),
      );
    // back from "p-1" to "p", what "p-1" had left out comes back
    expect(dibujar('p-1')).toEqual(['Ingeniería', '  Estructuras', '    Proyecto', '      * P-1 - Puente']);
    expect(dibujar('p')).toContain('    * C-1 - Oferta hospital');
  });

  test('only cost centres can be picked: groups have keys of their own', () => {
    const filas = filasSeleccionCentroCoste(FUENTES, '', '');
    const claves = filas.map((f) => f.clave);
    expect(new Set(claves).size).toBe(claves.length);
    expect(filas.filter((f) => f.centro).map((f) => f.clave)).toEqual([3, 2, 1, 4]);
  });
});
