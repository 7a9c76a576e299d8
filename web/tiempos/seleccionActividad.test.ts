import { describe, expect, test } from 'vitest';
import { Actividad, CategoriaActividad } from './entidades/Actividad';
import {
  filasActividadesFijas,
  filasSeleccionActividad,
  type FilaSeleccionActividad,
  type FuentesSeleccionActividad,
} from './seleccionActividad';

const act = (idActividad: number, codigo: string, nombre: string, campos: Partial<Actividad> = {}) =>
  new Actividad({ idActividad, codigo, nombre, ...campos });

// Engineering (1) holds Structures (2) and Drawing (4); Sales (3) is apart and has no activity.
const FUENTES: FuentesSeleccionActividad = {
  departamentos: [
    { idDepartamento: 1, nombre: 'Ingeniería', padre: 0 },
    { idDepartamento: 2, nombre: 'Estructuras', padre: 1 },
    { idDepartamento: 4, nombre: 'Delineación', padre: 1 },
    { idDepartamento: 3, nombre: 'Comercial', padre: 0 },
  ],
  nivel: (id) => (id === 2 || id === 4 ? 1 : 0),
  actividadesDepartamento: (id) => ({ 1: [2], 2: [1, 2, 9], 4: [5] })[id] ?? [],
  actividades: [
    act(1, 'DIS', 'Diseño'),
    act(2, 'CAL', 'Cálculo'),
    act(5, 'PLA', 'Planos'),
    act(6, 'REU', 'Reuniones', { tipo: CategoriaActividad.COMUN }),
    act(8, 'INA', 'Sin tarea', { tipo: CategoriaActividad.INACTIVIDAD }),
    act(7, '', 'Formación'),
    act(9, 'DEL', 'Delineación antigua', { habilitada: false }),
  ],
  textos: {
    comunes: 'Actividades (Común)',
    inactividad: 'Inactividad',
    sinAsignar: 'Actividades (Sin asignar)',
    sinDefinir: 'Sin definir',
  },
};

const dibujar = (filas: FilaSeleccionActividad[]) =>
  filas.map((f) => `${'  '.repeat(f.nivel)}${f.actividad ? '* ' : ''}${f.texto}`);

describe('the activity picker tree', () => {
  test.each([
    [
      'the common ones, each department with its own or a placeholder, inactivity, those of no department',
      '',
      [
        'Actividades (Común)',
        '  * REU - Reuniones',
        'Ingeniería',
        '  * CAL - Cálculo',
        '  Estructuras',
        '    * CAL - Cálculo',
        '    * DIS - Diseño',
        '  Delineación',
        '    * PLA - Planos',
        'Comercial',
        '  <Sin definir>',
        'Inactividad',
        '  * INA - Sin tarea',
        'Actividades (Sin asignar)',
        '  * Formación',
      ],
    ],
    [
      'a search by code keeps the matches and the departments above them, and drops empty headings',
      'dis',
      ['Ingeniería', '  Estructuras', '    * DIS - Diseño'],
    ],
    [
      'a search by name, accents aside',
      'calculo',
      ['Ingeniería', '  * CAL - Cálculo', '  Estructuras', '    * CAL - Cálculo'],
    ],
    ['a search on a heading alone finds nothing', 'comercial', []],
    ['a disabled activity is never offered', 'antigua', []],
  ])('%s', (_caso, busqueda, esperado) => {
    expect(dibujar(filasSeleccionActividad(FUENTES, busqueda))).toEqual(esperado);
  });

  test('an activity under two departments is two rows with their own keys', () => {
    const claves = filasSeleccionActividad(FUENTES, '').map((f) => f.clave);
    expect(new Set(claves).size).toBe(claves.length);
  });

  test('a fixed list is shown as it is, disabled ones included, by code and name', () => {
    const fijas = [
      act(9, 'DEL', 'Delineación antigua', { habilitada: false }),
      act(2, 'CAL', 'Cálculo'),
      act(7, '', 'Formación'),
    ];
    expect(dibujar(filasActividadesFijas(fijas, ''))).toEqual([
      '* Formación',
      '* CAL - Cálculo',
      '* DEL - Delineación antigua',
    ]);
    expect(dibujar(filasActividadesFijas(fijas, 'cal'))).toEqual(['* CAL - Cálculo']);
  });
});
