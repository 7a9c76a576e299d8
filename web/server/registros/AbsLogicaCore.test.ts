import { registrarModulosServidor } from '../../pruebas/modulosServidor';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { IconosRoles } from '../../recursos/iconos/IconosRoles';
import { ServicioCore } from '../core/ServicioCore';
import { FetchGrabado, instalarFetch, respuesta } from '../../pruebas/FetchGrabado';
import { cargarTextosEs } from '../../pruebas/textos';
import { AbsLogicaCore } from './AbsLogicaCore';
import { LogicaCore } from './LogicaCore';
import { Persona } from './Persona';
import { servicioCoreRegistry, storeRegistry } from './registros';
import type { AccionStore, EstadoCompartido } from './StoreCompartido';

// The application's start registers these parts; the code under test reaches them through the registries.
registrarModulosServidor();

const PERSONAL = [
  { idPersonal: 1, nombre: 'Ana', apellido1: 'García', apellido2: ' ', rol: 'USER', habilitado: true },
  { idPersonal: 2, nombre: 'Javier', apellido1: 'Ruiz', apellido2: 'Sanz', rol: 'MANAGER', habilitado: true },
  { idPersonal: 3, nombre: 'Lucía', apellido1: '', apellido2: null, rol: 'L_ADMIN', habilitado: false },
];

const estado = (idPersonalAdministrar: number[] = []): EstadoCompartido => ({
  sesion: { usuario: PERSONAL[1] },
  core: { personal: PERSONAL, idPersonalAdministrar },
  organizacion: { departamentos: [] },
});

const ids = (personas: Persona[]) => personas.map((persona) => persona.idPersonal);

let fetch: FetchGrabado;
let despachadas: AccionStore[];

beforeEach(async () => {
  cargarTextosEs();
  fetch = await instalarFetch(new FetchGrabado());
  despachadas = [];
  storeRegistry.register({ getState: () => estado([1, 2]), dispatch: (accion) => despachadas.push(accion) });
  AbsLogicaCore.resetCacheCamposExtra();
});
afterEach(() => {
  vi.useRealTimers();
});

describe('names and roles', () => {
  test.each([
    [{ nombre: 'Ana', apellido1: 'García', apellido2: ' ' }, 'Ana García', 'García, Ana'],
    [{ nombre: 'Lucía', apellido1: '', apellido2: null }, 'Lucía', 'Lucía'],
    [{ nombre: '', apellido1: 'Ruiz', apellido2: 'Sanz' }, 'Ruiz Sanz', 'Ruiz Sanz'],
    [{ nombre: ' Javier ', apellido1: 'Ruiz', apellido2: 'Sanz' }, 'Javier Ruiz Sanz', 'Ruiz Sanz, Javier'],
    [null, '', ''],
  ])('%j is %j, or %j by surname', (persona, natural, porApellido) => {
    expect(AbsLogicaCore.getNombreNatural(persona)).toBe(natural);
    expect(AbsLogicaCore.getNombrePersonal(persona)).toBe(natural);
    expect(AbsLogicaCore.getNombrePorApellido(persona)).toBe(porApellido);
  });

  test.each([
    ['SADMIN', 'Superadministrador'],
    ['MANAGER', 'Responsable'],
    ['USER', 'Usuario'],
    ['ROOT', 'ROOT'],
    ['AUDITOR', 'AUDITOR'],
  ])('the role %s is labelled %s', (rol, etiqueta) => {
    expect(AbsLogicaCore.getNombreRol(rol)).toBe(etiqueta);
  });

  test.each([
    ['SADMIN', true, 'rol_sadmin', 'rol_sadmin_movil'],
    ['G_ADMIN', false, 'rol_g_admin_deshabilitado', 'rol_g_admin_movil_deshabilitado'],
    ['L_ADMIN', true, 'rol_l_admin', 'rol_l_admin_movil'],
    ['MANAGER', true, 'rol_manager', 'rol_manager_movil'],
    ['USER', false, 'rol_usuario_deshabilitado', 'rol_usuario_movil_deshabilitado'],
    ['ROOT', true, 'rol_usuario', 'rol_usuario_movil'],
    ['AUDITOR', true, 'rol_usuario', 'rol_usuario_movil'],
  ])('the role %s (enabled %s) has the icons %s and %s', (rol, habilitado, escritorio, movil) => {
    expect(AbsLogicaCore.getSvgRol(rol, habilitado)).toBe(IconosRoles[escritorio]);
    expect(AbsLogicaCore.getSvgRolMovil(rol, habilitado)).toBe(IconosRoles[movil]);
  });
});

describe('people of the store', () => {
  test('are built as objects of the person class, from the given state or the registered store', () => {
    const todos = AbsLogicaCore.getTodoPersonal(estado());
    expect(todos.every((persona) => persona instanceof Persona)).toBe(true);
    expect(ids(todos)).toEqual([1, 2, 3]);
    expect(AbsLogicaCore.getPersonal(2)?.getId()).toBe(2);
    expect(AbsLogicaCore.getPersonal(9)).toBeUndefined();
    expect(ids(AbsLogicaCore.getGrupoDePersonal([3, 1]))).toEqual([1, 3]);
  });

  test.each([
    ['everyone, base, empty list', AbsLogicaCore, [], true, [], [1, 2, 3]],
    ['nobody, application, empty list', LogicaCore, [], true, [], []],
    ['the list, base', AbsLogicaCore, [1, 3], true, [], [1, 3]],
    ['the list, application', LogicaCore, [1, 3], true, [], [1, 3]],
    ['enabled only', LogicaCore, [1, 2, 3], false, [], [1, 2]],
    ['without the excluded', AbsLogicaCore, [], true, [2], [1, 3]],
  ] as const)('administrable: %s', (_caso, Logica, administrables, incluir, excluidos, esperados) => {
    expect(ids(Logica.getPersonalAdministrar(incluir, excluidos, estado([...administrables])))).toEqual(
      esperados,
    );
  });

  test('without a store there is nobody', () => {
    storeRegistry.register(undefined as never);
    expect([AbsLogicaCore.getPersonalAdministrar(), LogicaCore.getTodoPersonal()]).toEqual([[], []]);
  });

  test('the application person class replaces the base one', () => {
    class PersonaApp extends Persona {}
    class Logica extends LogicaCore {
      static override clasePersonal = PersonaApp;
    }
    expect(Logica.getPersonal(1)).toBeInstanceOf(PersonaApp);
  });

  test('getNombrePersonalId names a person of the store, or nobody', () => {
    expect([LogicaCore.getNombrePersonalId(2), LogicaCore.getNombrePersonalId(9)]).toEqual([
      'Javier Ruiz Sanz',
      '',
    ]);
  });
});

describe('LogicaCore', () => {
  test('getPersonalAdministrarModulo keeps the administrable people who have the module', async () => {
    fetch.responder(respuesta(200, [2, 3]));
    expect(ids(await LogicaCore.getPersonalAdministrarModulo('FICHAJE'))).toEqual([2]);
    expect(fetch.peticiones[0].url).toMatch(/\/core\/usuariosModulo\/FICHAJE$/);
  });

  test.each([
    ['true', [{ type: 'core/removePersonal', payload: 3 }], true],
    ['false', [], false],
  ])('eliminarPersonal answered %s dispatches %j', async (cuerpo, acciones, resultado) => {
    fetch.responder(respuesta(200, cuerpo));
    expect(await LogicaCore.eliminarPersonal(3)).toBe(resultado);
    expect(despachadas).toEqual(acciones);
  });

  test('esperarEstadoCargado resolves once the user, the people and the departments are loaded', async () => {
    vi.useFakeTimers();
    // The store's own start: the user is known, the lists are still the slices' empty ones.
    let cargado: EstadoCompartido = { ...estado(), core: { personal: [] } };
    storeRegistry.register({ getState: () => cargado, dispatch: () => undefined });
    let listo = false;
    void LogicaCore.esperarEstadoCargado().then(() => (listo = true));
    await vi.advanceTimersByTimeAsync(1000);
    expect([LogicaCore.estadoCargado(), listo]).toEqual([false, false]);
    cargado = estado();
    await vi.advanceTimersByTimeAsync(200);
    expect([LogicaCore.estadoCargado(), listo]).toEqual([false, false]);
    cargado = { ...estado(), organizacion: { departamentos: [{ idDepartamento: 1 }] } };
    await vi.advanceTimersByTimeAsync(100);
    expect(listo).toBe(true);
  });
});

describe('extra-field definitions', () => {
  const CAMPOS = [
    { idCampoExtra: 1, tipoEntidad: 'PERSONAL', nombre: 'Zona', orden: 2 },
    { idCampoExtra: 2, tipoEntidad: 'PERSONAL', nombre: 'Área', orden: 2 },
    { idCampoExtra: 3, tipoEntidad: 'CLIENTE', nombre: 'Sector' },
    { idCampoExtra: 4, tipoEntidad: 'PERSONAL', nombre: 'Talla', orden: 1 },
  ];

  test('are read once, through the registered core service, and sorted by order then name', async () => {
    expect(servicioCoreRegistry.get()).toBe(ServicioCore);
    fetch.responder(respuesta(200, CAMPOS));
    await Promise.all([AbsLogicaCore.cargarCamposExtra(), AbsLogicaCore.cargarCamposExtra()]);
    await AbsLogicaCore.cargarCamposExtra();
    expect(fetch.peticiones).toHaveLength(1);
    expect(AbsLogicaCore.getCamposExtra('PERSONAL').map((c) => c.nombre)).toEqual(['Talla', 'Área', 'Zona']);
    expect(AbsLogicaCore.getCamposExtra().map((c) => c.idCampoExtra)).toEqual([3, 4, 2, 1]);
  });

  test('forzar reads them again; a failed read is not kept', async () => {
    fetch.responder(respuesta(200, CAMPOS), respuesta(200, []));
    await AbsLogicaCore.cargarCamposExtra();
    await AbsLogicaCore.cargarCamposExtra(true);
    expect(AbsLogicaCore.getCamposExtra()).toEqual([]);
    AbsLogicaCore.resetCacheCamposExtra();
    fetch.responder(respuesta(400, { codigo: 206, mensaje: 'x' }), respuesta(200, CAMPOS));
    await expect(AbsLogicaCore.cargarCamposExtra()).rejects.toMatchObject({ codigo: 206 });
    expect(await AbsLogicaCore.cargarCamposExtra()).toHaveLength(4);
  });
});
