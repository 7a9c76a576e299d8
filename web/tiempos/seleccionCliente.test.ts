import { describe, expect, test } from 'vitest';
import { Cliente } from './entidades/Cliente';
import { GrupoClientes } from './entidades/GrupoClientes';
import { filasSeleccionCliente } from './seleccionCliente';

const cliente = (idCliente: number, codigo: string, nombre: string, idGrupo: number) =>
  new Cliente({ idCliente, codigo, nombre, idGrupo });

const CLIENTES = [
  cliente(1, 'HUD', 'Hospital Demo', 1),
  cliente(2, 'ACJ', 'Aceros del Jalón', 2),
  cliente(3, 'AVG', 'Ayuntamiento de Villanueva', 1),
  cliente(4, 'PAR', 'Particular', 0),
  // its group was deleted meanwhile
  cliente(5, 'ANT', 'Antiguo', 9),
];
const GRUPOS = [
  new GrupoClientes({ idGrupo: 1, nombre: 'Sector público', codigo: 'PUB' }),
  new GrupoClientes({ idGrupo: 2, nombre: 'Industria', codigo: 'IND' }),
  new GrupoClientes({ idGrupo: 3, nombre: 'Vacío', codigo: 'VAC' }),
];

const dibujar = (grupos: GrupoClientes[], busqueda: string) =>
  filasSeleccionCliente(CLIENTES, grupos, 'Sin grupo asignado', busqueda).map(
    (f) => `${'  '.repeat(f.nivel)}${f.cliente ? '* ' : ''}${f.texto}`,
  );

describe('the client picker', () => {
  test.each([
    [
      'without groups, the clients by name',
      [],
      '',
      ['* Aceros del Jalón', '* Antiguo', '* Ayuntamiento de Villanueva', '* Hospital Demo', '* Particular'],
    ],
    ['without groups, a search by code', [], 'hud', ['* Hospital Demo']],
    [
      'with groups, each group by name with its clients, empty groups out, then those of no known group',
      GRUPOS,
      '',
      [
        'Industria',
        '  * Aceros del Jalón',
        'Sector público',
        '  * Ayuntamiento de Villanueva',
        '  * Hospital Demo',
        'Sin grupo asignado',
        '  * Antiguo',
        '  * Particular',
      ],
    ],
    [
      "a search on a group's name keeps all its clients",
      GRUPOS,
      'publico',
      ['Sector público', '  * Ayuntamiento de Villanueva', '  * Hospital Demo'],
    ],
    ["a search on a group's code too", GRUPOS, 'ind', ['Industria', '  * Aceros del Jalón']],
    ["a client's own name, accents aside", GRUPOS, 'jalon', ['Industria', '  * Aceros del Jalón']],
    ['nothing matching leaves no heading', GRUPOS, 'zzz', []],
  ])('%s', (_caso, grupos, busqueda, esperado) => {
    expect(dibujar(grupos, busqueda)).toEqual(esperado);
  });
});
