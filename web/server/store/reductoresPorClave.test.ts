import { describe, expect, test } from 'vitest';
import { coreSlice } from './slices/coreSlice';
import { estadoFichajeSlice, crearStore, type EstadoStore } from './store';
import { fichajeSlice } from './slices/fichajeSlice';
import { organizacionSlice } from './slices/organizacionSlice';
import { tiemposSlice } from './slices/tiemposSlice';

type Creador = (payload: unknown) => { type: string; payload: unknown };
const creador = (actions: object, nombre: string) => (actions as Record<string, Creador>)[nombre];

/** Every keyed list of the store: its slice actions, the names of its four actions, where it lives, its key. */
const LISTAS: [string, object, string, string, (e: EstadoStore) => readonly object[], string][] = [
  ['personal', coreSlice.actions, 'Personal', 'Personal', (e) => e.core.personal, 'idPersonal'],
  ['ausencias', coreSlice.actions, 'Ausencia', '', (e) => e.core.ausencias, 'idAusencia'],
  [
    'centrosTrabajo',
    organizacionSlice.actions,
    'CentroTrabajo',
    'CentrosTrabajo',
    (e) => e.organizacion.centrosTrabajo,
    'idCentroTrabajo',
  ],
  [
    'departamentos',
    organizacionSlice.actions,
    'Departamento',
    'Departamentos',
    (e) => e.organizacion.departamentos,
    'idDepartamento',
  ],
  ['perfiles', organizacionSlice.actions, 'Perfil', 'Perfiles', (e) => e.organizacion.perfiles, 'idPerfil'],
  [
    'tiposAusencia',
    organizacionSlice.actions,
    'TipoAusencia',
    'TiposAusencia',
    (e) => e.organizacion.tiposAusencia,
    'idTipoAusencia',
  ],
  [
    'tiposTrabajo',
    organizacionSlice.actions,
    'TipoTrabajo',
    'TipoTrabajos',
    (e) => e.organizacion.tiposTrabajo,
    'idTipoTrabajo',
  ],
  ['grupos', tiemposSlice.actions, 'Grupo', 'Grupos', (e) => e.tiempos.grupos, 'idGrupo'],
  ['clientes', tiemposSlice.actions, 'Cliente', 'Clientes', (e) => e.tiempos.clientes, 'idCliente'],
  [
    'centrosCoste',
    tiemposSlice.actions,
    'CentroCoste',
    'CentrosCoste',
    (e) => e.tiempos.centrosCoste,
    'idCentroCoste',
  ],
  [
    'actividades',
    tiemposSlice.actions,
    'Actividad',
    'Actividades',
    (e) => e.tiempos.actividades,
    'idActividad',
  ],
  [
    'gruposActividad',
    tiemposSlice.actions,
    'GrupoActividad',
    'GruposActividad',
    (e) => e.tiempos.gruposActividad,
    'idGrupoActividad',
  ],
  ['etiquetas', tiemposSlice.actions, 'Etiqueta', 'Etiquetas', (e) => e.tiempos.etiquetas, 'idEtiqueta'],
  [
    'gruposEtiqueta',
    tiemposSlice.actions,
    'GrupoEtiqueta',
    'GruposEtiqueta',
    (e) => e.tiempos.gruposEtiqueta,
    'idGrupoEtiqueta',
  ],
  [
    'ubicaciones',
    fichajeSlice.actions,
    'Ubicacion',
    'Ubicaciones',
    (e) => e.fichaje.ubicaciones,
    'idUbicacion',
  ],
  [
    'configuracionesGruposFichaje',
    fichajeSlice.actions,
    'ConfiguracionGrupoFichaje',
    'ConfiguracionesGruposFichaje',
    (e) => e.fichaje.configuracionesGruposFichaje,
    'idGrupo',
  ],
  [
    'configuracionesPersonalFichaje',
    fichajeSlice.actions,
    'ConfiguracionPersonalFichaje',
    'ConfiguracionesPersonalFichaje',
    (e) => e.fichaje.configuracionesPersonalFichaje,
    'idPersonal',
  ],
  ['fichas', estadoFichajeSlice.actions, 'Ficha', 'Fichas', (e) => e.estadoFichaje.fichas, 'idFicha'],
];

// Steps over a list that starts with the records 1 "a" and 2 "b": [description, action, argument, the list after].
type Paso = [string, 'add' | 'update' | 'remove', (k: string) => unknown, [number, string][]];
const PASOS: Paso[] = [
  [
    'add appends a new id',
    'add',
    (k) => ({ [k]: 3, nombre: 'c' }),
    [
      [1, 'a'],
      [2, 'b'],
      [3, 'c'],
    ],
  ],
  [
    'add leaves an id already there',
    'add',
    (k) => ({ [k]: 1, nombre: 'otro' }),
    [
      [1, 'a'],
      [2, 'b'],
    ],
  ],
  [
    'update merges into the same id',
    'update',
    (k) => ({ [k]: 2, nombre: 'B' }),
    [
      [1, 'a'],
      [2, 'B'],
    ],
  ],
  [
    'update of an absent id changes nothing',
    'update',
    (k) => ({ [k]: 9, nombre: 'z' }),
    [
      [1, 'a'],
      [2, 'b'],
    ],
  ],
  ['remove keeps the other ids', 'remove', () => 1, [[2, 'b']]],
  ['remove takes the id as a text of digits', 'remove', () => '2', [[1, 'a']]],
  [
    'remove of an absent id changes nothing',
    'remove',
    () => 7,
    [
      [1, 'a'],
      [2, 'b'],
    ],
  ],
];

describe.each(LISTAS)('the keyed list %s', (_, acciones, singular, plural, lista, clave) => {
  const preparar = () => {
    const store = crearStore();
    const inicial = [1, 2].map((id) => ({ [clave]: id, nombre: 'ab'[id - 1], otro: id }));
    for (const registro of inicial) store.dispatch(creador(acciones, `add${singular}`)(registro));
    return store;
  };

  test.each(PASOS)('%s', (_descripcion, accion, argumento, esperada) => {
    const store = preparar();
    const antes = lista(store.getState());
    store.dispatch(creador(acciones, `${accion}${singular}`)(argumento(clave)));
    const despues = lista(store.getState()) as Record<string, unknown>[];
    expect(despues.map((r) => [r[clave], r.nombre])).toEqual(esperada);
    // An action that changes nothing keeps the list itself, so observers see no change.
    const cambia =
      JSON.stringify(esperada) !==
      JSON.stringify([
        [1, 'a'],
        [2, 'b'],
      ]);
    expect(despues === antes).toBe(!cambia);
    // A merge keeps the fields it does not name.
    if (accion === 'update' && cambia) expect(despues[1].otro).toBe(2);
  });

  test.skipIf(!plural)('set replaces the whole list; nothing gives an empty one', () => {
    const store = preparar();
    store.dispatch(creador(acciones, `set${plural}`)([{ [clave]: 5 }]));
    expect(lista(store.getState())).toEqual([{ [clave]: 5 }]);
    store.dispatch(creador(acciones, `set${plural}`)(null));
    expect(lista(store.getState())).toEqual([]);
  });

  test('the stored list cannot be changed in place', () => {
    const store = preparar();
    expect(() => (lista(store.getState()) as object[]).push({})).toThrow(TypeError);
  });
});
