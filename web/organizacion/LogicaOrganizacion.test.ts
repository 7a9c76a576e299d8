import { registrarModulosServidor } from '../pruebas/modulosServidor';
// @vitest-environment happy-dom
import { render } from 'lit';
import { beforeAll, describe, expect, test } from 'vitest';
import { adaptadorClientesRegistry, storeRegistry } from '../server/registros/registros';
import { coreSlice } from '../server/store/slices/coreSlice';
import { organizacionSlice } from '../server/store/slices/organizacionSlice';
import { tiemposSlice } from '../server/store/slices/tiemposSlice';
import { store, type EstadoStore } from '../server/store/store';
import { IconoTipoAusencia } from '../server/registros/organizacion/IconoTipoAusencia';
import { Departamento } from '../server/registros/organizacion/Departamento';
import { LogicaOrganizacion as L } from './LogicaOrganizacion';
import { YqLogicaOrganizacion as Y } from './YqLogicaOrganizacion';

// The application's start registers these parts; the code under test reaches them through the registries.
registrarModulosServidor();

// A tree 1 > 2 > 3 and 1 > 4, with what a server may also send: a cycle 5 <-> 6, a department that is
// its own parent (7) and one whose parent does not exist (8).
const DEPARTAMENTOS = [
  { idDepartamento: 1, nombre: 'Dirección', codigo: 'DIR', padre: 0 },
  { idDepartamento: 4, nombre: 'Ventas', codigo: 'VEN', padre: 1 },
  { idDepartamento: 2, nombre: 'I+D', codigo: 'ID', padre: 1 },
  { idDepartamento: 3, nombre: 'Hardware', codigo: 'HW', padre: 2 },
  { idDepartamento: 5, nombre: 'Ciclo A', padre: 6 },
  { idDepartamento: 6, nombre: 'Ciclo B', padre: 5 },
  { idDepartamento: 7, nombre: 'Propio', padre: 7 },
  { idDepartamento: 8, nombre: 'Huérfano', padre: 99 },
];
const TIPOS = [
  { idTipoTrabajo: 11, nombre: 'Diseño', idDepartamento: 2, habilitado: true },
  { idTipoTrabajo: 12, nombre: 'Montaje', idDepartamento: 3, habilitado: false },
  { idTipoTrabajo: 13, nombre: 'Comercial', idDepartamento: 4, habilitado: true },
];

let estado: EstadoStore;

beforeAll(() => {
  store.dispatch(organizacionSlice.actions.setDepartamentos(DEPARTAMENTOS));
  store.dispatch(organizacionSlice.actions.setTipoTrabajos(TIPOS));
  store.dispatch(organizacionSlice.actions.setCentrosTrabajo([{ idCentroTrabajo: 1, nombre: 'Sede' }]));
  store.dispatch(organizacionSlice.actions.setPerfiles([{ idPerfil: 3, nombre: 'Senior' }]));
  store.dispatch(
    organizacionSlice.actions.setConfiguracionOrganizacion({ id: 1, politicaSegundoFactor: 'OPCIONAL' }),
  );
  store.dispatch(
    coreSlice.actions.setPersonal([
      { idPersonal: 1, nombre: 'Ana' },
      { idPersonal: 2, nombre: 'Luis' },
    ]),
  );
  store.dispatch(tiemposSlice.actions.setGrupos([{ idGrupo: 1, nombre: 'Público' }]));
  estado = store.getState();
});

const nombres = (lista: { nombre: string }[]) => lista.map((d) => d.nombre);

describe('department paths, levels and ancestors, ending on cyclic data', () => {
  test.each([
    [3, 'Dirección > I+D > Hardware'],
    [1, 'Dirección'],
    [0, ''],
    [42, ''],
    [5, 'Ciclo B > Ciclo A'],
    [7, 'Propio'],
    [8, ' > Huérfano'],
  ])('the absolute name of %i', (id, nombre) => {
    expect(L.getNombreAbsolutoDepartamento(id, ' > ', estado)).toBe(nombre);
  });

  // [id, level, depth, depth of the shared layer, ancestors, with itself]
  test.each([
    [3, 2, 2, 3, [2, 1], [3, 2, 1]],
    [1, 0, 0, 1, [], [1]],
    [42, -1, 0, 0, [], [42]],
    [5, 1, 1, 2, [6], [5, 6]],
    [7, 0, 0, 1, [], [7]],
    [8, 0, 1, 1, [99], [8, 99]],
  ])('department %i: level %i, depth %i / %i', (id, nivel, profundidad, profundidadYq, superiores, conEl) => {
    expect(L.getNivelDepartamento(id, estado)).toBe(nivel);
    expect(L.getProfundidadDepartamento(id, estado)).toBe(profundidad);
    expect(Y.getProfundidadDepartamento(id)).toBe(profundidadYq);
    expect(Y.getNivelDepartamento(id)).toBe(nivel);
    expect(L.getIDsDepartamentosSuperiores(id, false, estado)).toEqual(superiores);
    expect(L.getIDsDepartamentosSuperiores(id, true, estado)).toEqual(conEl);
  });

  test.each([
    [3, 1, true],
    [3, 4, false],
    [3, 0, true],
    [3, 3, true],
    [5, 6, true],
    [5, 99, false],
    [8, 99, true],
  ])('%i is in department %i: %s', (id, ancestro, en) => {
    expect(L.enDepartamento(id, ancestro, estado)).toBe(en);
    expect(Y.enDepartamento(id, ancestro)).toBe(en);
  });

  test.each([
    [1, [1, 4, 2, 3]],
    [3, [3]],
    [-1, []],
    [5, [5, 6]],
    [7, [7]],
  ])('department %i and its descendants', (id, ids) => {
    expect(L.getDepartamentosHijoEnJerarquia(id, estado)).toEqual(ids);
  });

  test('the path of a field', () => {
    expect(L.getRutaDepratamento(3, 'nombre', '/', estado)).toBe('/Dirección/I+D/Hardware');
    expect(L.getRutaDepratamento(3, 'codigo', '.', estado)).toBe('.DIR.ID.HW');
    expect(L.getRutaDepratamento(42, 'nombre', '/', estado)).toBe('');
    expect(L.getRutaDepratamento(6, 'nombre', '/', estado)).toBe('/Ciclo A/Ciclo B');
  });
});

describe('department lists', () => {
  test('the hierarchy sorts siblings by the field, each top-level department followed by its descendants', () => {
    expect(nombres(L.getDepartamentosEnJerarquia('nombre', true, estado))).toEqual([
      'Dirección',
      'I+D',
      'Hardware',
      'Ventas',
    ]);
    expect(nombres(L.getDepartamentosEnJerarquia('nombre', false, estado))).toEqual([
      'Dirección',
      'Ventas',
      'I+D',
      'Hardware',
    ]);
    expect(nombres(Y.getDepartamentosEnJerarquia('codigo'))).toEqual([
      'Dirección',
      'I+D',
      'Hardware',
      'Ventas',
    ]);
  });

  test('possible parents leave out the department and its descendants', () => {
    expect(nombres(L.getPosiblesDepartamentosPadre(2, estado))).toEqual(['Dirección', 'Ventas']);
    expect(L.getPosiblesDepartamentosPadre(0, estado)).toHaveLength(4);
  });

  test('departments are new records, by absolute name when asked', () => {
    const [primero] = L.getDepartamentos(false, estado);
    expect(primero).toBeInstanceOf(Departamento);
    primero.nombre = 'cambiado';
    expect(L.getDepartamento(1, estado)?.nombre).toBe('Dirección');
    expect(L.getDepartamentos(true, estado).find((d) => d.idDepartamento === 3)?.nombre).toBe(
      'Dirección > I+D > Hardware',
    );
    expect(L.getDepartamento(42, estado)).toBeUndefined();
  });

  test('the rendered path shows ancestors, separators and the name', () => {
    const destino = document.createElement('div');
    render(L.getRenderAbsolutoDepartamento({ idDepartamento: 3 }, '/', estado), destino);
    expect(destino.textContent?.replace(/\s+/g, '')).toBe('Dirección/I+D/Hardware');
    expect(Y.getTextoAbsolutoDepartamento({ idDepartamento: 3 })).toBe('Dirección › I+D › Hardware');
  });
});

describe('work types', () => {
  test.each([
    [2, false, false, [11]],
    [2, false, true, [11, 12]],
    [2, true, true, [11]],
    [-1, false, true, []],
  ])('of department %i (enabled only %s, with descendants %s)', (id, habilitados, hijos, ids) => {
    expect(L.getTiposTrabajoDepatamento(id, habilitados, hijos, estado).map((t) => t.idTipoTrabajo)).toEqual(
      ids,
    );
  });

  test('the mixed tree: departments with negated ids, each followed by its work types', () => {
    const lista = L.getTiposTrabajoEnJerarquia('', true, estado).map((e) => [e.id, e.nombre]);
    expect(lista).toEqual([
      [-1, 'Dirección'],
      [-2, 'I+D'],
      [11, 'Diseño'],
      [-3, 'Hardware'],
      [12, 'Montaje'],
      [-4, 'Ventas'],
      [13, 'Comercial'],
    ]);
    expect(Y.getTiposTrabajoEnJerarquia()[0]).toMatchObject({ id: -1, idDepartamento: -1 });
  });
});

describe('the other records', () => {
  test('work centres, profiles, work types and configuration by id, as new records', () => {
    expect(L.getCentroTrabajo(1, estado)?.nombre).toBe('Sede');
    expect(L.getPerfil(3, estado)?.toString()).toBe('Senior');
    expect(L.getTipoTrabajo(13, estado)?.idDepartamento).toBe(4);
    expect(L.getCentroTrabajo(9, estado)).toBeUndefined();
    expect(L.getConfiguracionOrganizacion(estado)?.politicaSegundoFactor).toBe('OPCIONAL');
    expect(Y.usaSegundoFactor()).toBe(true);
    expect(Y.getCentrosTrabajo().map((c) => c.nombre)).toEqual(['Sede']);
    expect(Y.getPerfiles()).toHaveLength(1);
    expect(Y.getGrupos()).toBe(adaptadorClientesRegistry.get().selectGrupos(store.getState()));
  });

  test('every absence-type icon has its own picture', () => {
    const iconos = Object.values(IconoTipoAusencia).map((i) => L.getIconoTipoAusencia(i));
    expect(new Set(iconos).size).toBe(7);
    expect(L.getIconoTipoAusencia(undefined)).toBe(L.getIconoTipoAusencia('VACACION'));
  });
});

describe('the shared layer reads', () => {
  test('the people to administer are those listed, or everybody when the list is empty', () => {
    expect(Y.getPersonalAdministrar().map((p) => p.idPersonal)).toEqual([1, 2]);
    store.dispatch(coreSlice.actions.setPersonalAdministrar([2]));
    expect(Y.getPersonalAdministrar().map((p) => p.idPersonal)).toEqual([2]);
    expect(Y.getPersonal(1)?.nombre).toBe('Ana');
    expect(Y.getTodoPersonal()).toHaveLength(2);
    expect(Y.getNombrePersonal({ nombre: ' Ana ', apellido1: '' })).toBe('Ana');
  });

  test.each([
    ['enabled', { habilitado: true }, '2025-01-01', true],
    ['disabled, no date given', { habilitado: false, fechaDeshabilitado: '2024-05-01' }, undefined, true],
    ['disabled after the date', { habilitado: false, fechaDeshabilitado: '2025-02-01' }, '2025-01-01', true],
    ['disabled on the date', { habilitado: false, fechaDeshabilitado: '2025-01-01' }, '2025-01-01', true],
    [
      'disabled before the date',
      { habilitado: false, fechaDeshabilitado: '2024-12-31' },
      '2025-01-01',
      false,
    ],
    ['disabled without a day', { habilitado: false, fechaDeshabilitado: '' }, '2025-01-01', false],
  ])('visible in the period: %s', (_, entidad, fecha, visible) => {
    expect(Y.visibleEnPeriodo(entidad, fecha)).toBe(visible);
  });

  test('with no store registered, every read is empty', () => {
    storeRegistry.register(undefined as never);
    try {
      expect([Y.getDepartamentos(), Y.getTodoPersonal(), Y.getTiposTrabajoEnJerarquia()]).toEqual([
        [],
        [],
        [],
      ]);
      expect([Y.getDepartamento(1), Y.getConfiguracionOrganizacion(), Y.usaSegundoFactor()]).toEqual([
        undefined,
        undefined,
        false,
      ]);
      expect(Y.getTextoAbsolutoDepartamento({ idDepartamento: 3 })).toBe('');
    } finally {
      storeRegistry.register(store);
    }
  });
});
