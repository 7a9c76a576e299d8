import { registrarModulosServidor } from '../../pruebas/modulosServidor';
import { afterAll, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { KeloClock } from '../../kelo/util/KeloClock';
import { CajaMensajesGrabada } from '../../pruebas/CajaMensajesGrabada';
import { instalarFetch, respuesta } from '../../pruebas/FetchGrabado';
import { BASE_REST as BASE, ServidorRutas } from '../../pruebas/ServidorRutas';
import { cargarTextosEs } from '../../pruebas/textos';
import { registrarEnlacesSesion } from '../sesion/EnlacesSesion';
import { extensionesStore, type ServicioTiemposStore } from './extensionesStore';
import { SincronizacionStore } from './SincronizacionStore';
import { store } from './store';

// The application's start registers these parts; the code under test reaches them through the registries.
registrarModulosServidor();

/** A small company on a recording fetch. */
class Servidor extends ServidorRutas {
  constructor() {
    super();
    this.reiniciar();
  }

  reiniciar(): void {
    this.rutas.clear();
    const r = this.rutas;
    r.set('GET /core/idUltimaAccion', '40');
    r.set('GET /core/usuario', { idPersonal: 2, email: 'ana@demo.test', rol: 'USER', nombre: 'Ana' });
    r.set('GET /core/modoSoporte', 'false');
    r.set('GET /core/empresa', { idEmpresa: 1, nombre: 'Demo' });
    r.set('GET /core/permisos/0', ['ORG_AUSENCIA']);
    r.set('GET /core/personalEmpresa', [
      { idPersonal: 2, nombre: 'Ana' },
      { idPersonal: 3, nombre: 'Luis' },
    ]);
    r.set('GET /core/personalAdministrar', []);
    r.set('GET /core/modulosSesion', [{ tipoModulo: 'PARTE_TIEMPOS', caracteristicas: [] }]);
    r.set('GET /core/opcionUsuario', [{ codigo: 'PT_TIPO_VISTA', valor: 'SEMANA' }]);
    r.set('GET /core/acciones/40', []);
    r.set('GET /org/centroTrabajo', [{ idCentroTrabajo: 1, nombre: 'Sede' }]);
    r.set('GET /org/departamento', [{ idDepartamento: 1, nombre: 'Dirección', padre: 0 }]);
    r.set('GET /org/perfil', []);
    r.set('GET /org/tipoTrabajo', []);
    r.set('GET /org/tipoAusencia', [{ idTipoAusencia: 1, nombre: 'Vacaciones' }]);
    r.set('GET /org/calendarioPersonal/2/2025', { idCalendario: 12025, periodo: 2025 });
    r.set('GET /org/calendarioPersonal/2/2024', respuesta(204));
    r.set('GET /org/configuracionOrg', { id: 1, habilitarAusencias: true });
    r.set('GET /org/fiestas/12025', [{ idFiesta: 1, idCalendario: 12025, fechaInicio: '2025-01-01' }]);
    r.set('GET /org/horarios/12025', [{ idHorario: 1, idCalendario: 12025 }]);
    r.set('GET /org/ausencias/2/2023-04-15/2026-08-15', [{ idAusencia: 5, idPersonal: 2 }]);
  }
}

/** A time-sheet service whose visible clients answer only when the test says so. */
function servicioTiempos() {
  const pendientes: (() => void)[] = [];
  let visibles = 0;
  const lista = () => Promise.resolve([]);
  const servicio = {
    getConfiguracionTiempos: () => Promise.resolve({ id: 1 }),
    getGruposEmpresa: lista,
    getClientes: lista,
    getClientesVisibles: () => {
      visibles++;
      return new Promise<number[]>((r) => pendientes.push(() => r([visibles])));
    },
    getClientesAsignados: lista,
    getCentrosCoste: () => Promise.resolve([{ idCentroCoste: 7 }]),
    getCentrosCosteVisibles: () => Promise.resolve([7]),
    getCentrosCosteAsignados: () => Promise.resolve([]),
    getActividades: lista,
    getGruposActividad: lista,
    getActividadesDepartamento: () => Promise.resolve({ 1: [3, 4] }),
    getEtiquetas: lista,
    getGruposEtiqueta: lista,
  } as unknown as ServicioTiemposStore;
  return {
    servicio,
    get veces() {
      return visibles;
    },
    /** Answers every visible-clients request made so far. */
    async contestar() {
      await new Promise((r) => setTimeout(r, 0));
      pendientes.splice(0).forEach((r) => r());
      await new Promise((r) => setTimeout(r, 0));
    },
  };
}

let servidor: Servidor;
let tiempos: ReturnType<typeof servicioTiempos>;
/** The view the preferences logic found in the slice when the load asked it to apply them. */
const vistasAplicadas: string[] = [];

beforeAll(async () => {
  KeloClock.set(new Date(2025, 5, 15, 9, 0));
  cargarTextosEs();
  CajaMensajesGrabada.instalar();
  servidor = new Servidor();
  await instalarFetch(servidor.fetch);
  vi.spyOn(KeloLogger.prototype, 'error').mockImplementation(() => {});
  extensionesStore.aplicarPreferencias = () =>
    vistasAplicadas.push(store.getState().preferencias.tiempos.vista);
});

afterAll(() => {
  KeloClock.set();
  vi.restoreAllMocks();
});

beforeEach(async () => {
  servidor.reiniciar();
  tiempos = servicioTiempos();
  extensionesStore.servicioTiempos = tiempos.servicio;
  const carga = SincronizacionStore.loadStore(true);
  await tiempos.contestar();
  await carga;
  servidor.pedidas();
});

describe('the full load', () => {
  test('reads the last action id before any data, and keeps that id', async () => {
    servidor.rutas.set('GET /core/idUltimaAccion', '57');
    const carga = SincronizacionStore.loadStore(true);
    await tiempos.contestar();
    expect(await carga).toBe(true);
    const pedidas = servidor.pedidas();
    expect(pedidas[0]).toBe('GET /core/idUltimaAccion');
    expect(pedidas.slice(1)).not.toContain('GET /core/idUltimaAccion');
    expect(store.getState().sesion.idAccion).toBe(57);
  });

  test('fills the core, the preferences and the organisation, with the calendars that exist', () => {
    const { sesion, core, organizacion, preferencias } = store.getState();
    expect(sesion.usuario).toMatchObject({ idPersonal: 2, email: 'ana@demo.test' });
    expect([sesion.modoSoporte, core.empresa?.nombre, core.permisos]).toEqual([
      false,
      'Demo',
      ['ORG_AUSENCIA'],
    ]);
    expect(core.personal.map((p) => p.idPersonal)).toEqual([2, 3]);
    expect(preferencias.tiempos.vista).toBe('SEMANA');
    // The preferences are applied once the user options are in the slice.
    expect(vistasAplicadas.at(-1)).toBe('SEMANA');
    expect(organizacion.departamentos).toEqual([{ idDepartamento: 1, nombre: 'Dirección', padre: 0 }]);
    expect(organizacion.configuracionOrganizacion).toEqual({ id: 1, habilitarAusencias: true });
    expect(Object.keys(core.calendarios)).toEqual(['2025']);
    expect([core.fiestas[12025]?.length, core.horarios[12025]?.length]).toEqual([1, 1]);
    expect([core.primerFechaAusencias, core.ultimaFechaAusencias, core.ausencias]).toEqual([
      '2023-04-15',
      '2026-08-15',
      [{ idAusencia: 5, idPersonal: 2 }],
    ]);
  });

  test('loads the modules the user has, through the services that registered', () => {
    const { tiempos: t, fichaje, gastos } = store.getState();
    expect([t.configuracionTiempos, t.centrosCoste, t.centrosCosteVisibles]).toEqual([
      { id: 1 },
      [{ idCentroCoste: 7 }],
      [7],
    ]);
    expect(t.actividadesDepartamento).toEqual({ 1: [3, 4] });
    // No clock-in or expense module for this user: nothing of theirs was asked.
    expect([fichaje.ubicaciones, gastos.tiposGasto]).toEqual([[], []]);
  });

  test('without the absence functions, no absences are asked for', async () => {
    servidor.rutas.set('GET /org/configuracionOrg', { id: 1, habilitarAusencias: false });
    const carga = SincronizacionStore.loadStore(true);
    await tiempos.contestar();
    await carga;
    expect(servidor.pedidas().some((r) => r.includes('/ausencias/'))).toBe(false);
  });

  test('a failed read fails the load, for its caller to handle', async () => {
    servidor.rutas.set('GET /org/departamento', respuesta(409, { codigo: 207, mensaje: 'No' }));
    const carga = SincronizacionStore.loadStore(true);
    await tiempos.contestar();
    await expect(carga).rejects.toMatchObject({ codigo: 207 });
  });
});

describe('the incremental load', () => {
  test('an empty action list still refreshes the user, the permissions and the modules, and keeps the id', async () => {
    servidor.rutas.set('GET /core/permisos/0', ['ORG_AUSENCIA', 'ORG_PERSONAL']);
    expect(await SincronizacionStore.sincronizarStore()).toBe(true);
    expect(servidor.pedidas().sort()).toEqual([
      'GET /core/acciones/40',
      'GET /core/modulosSesion',
      'GET /core/permisos/0',
      'GET /core/usuario',
    ]);
    expect(store.getState().core.permisos).toEqual(['ORG_AUSENCIA', 'ORG_PERSONAL']);
    expect(store.getState().sesion.idAccion).toBe(40);
  });

  test('applies the actions in order and keeps the id of the last', async () => {
    servidor.rutas.set('GET /core/acciones/40', [
      {
        accion: 'organizacion/addDepartamento',
        payload: { idDepartamento: 2, nombre: 'I+D', padre: 1 },
        idAccion: 41,
      },
      {
        accion: 'organizacion/updateDepartamento',
        payload: { idDepartamento: 2, nombre: 'I+D+i' },
        idAccion: 42,
      },
      { accion: 'desconocido/nada', payload: 1, idAccion: 43 },
    ]);
    await SincronizacionStore.sincronizarStore();
    expect(store.getState().organizacion.departamentos.map((d) => d.nombre)).toEqual(['Dirección', 'I+D+i']);
    expect(store.getState().sesion.idAccion).toBe(43);
  });

  test('any failure falls back to the full load', async () => {
    servidor.rutas.set('GET /core/acciones/40', respuesta(409, { codigo: 207, mensaje: 'Registro perdido' }));
    servidor.rutas.set('GET /core/idUltimaAccion', '90');
    const carga = SincronizacionStore.sincronizarStore();
    await tiempos.contestar();
    expect(await carga).toBe(true);
    const pedidas = servidor.pedidas();
    expect(pedidas.slice(0, 2)).toEqual(['GET /core/acciones/40', 'GET /core/idUltimaAccion']);
    expect(store.getState().sesion.idAccion).toBe(90);
  });

  test('a synchronisation asked for while a load runs answers at once', async () => {
    const carga = SincronizacionStore.loadStore(true);
    expect(await SincronizacionStore.sincronizarStore()).toBe(true);
    await tiempos.contestar();
    await carga;
    expect(servidor.pedidas().filter((r) => r === 'GET /core/idUltimaAccion')).toHaveLength(1);
  });
});

describe('follow-ups of the actions', () => {
  test('ten "tiempos/refreshClientesVisibles" while a reload runs cause exactly one more', async () => {
    const antes = tiempos.veces;
    SincronizacionStore.aplicarAccionSincronizacion({ type: 'tiempos/refreshClientesVisibles' });
    await new Promise((r) => setTimeout(r, 0));
    for (let i = 0; i < 10; i++)
      SincronizacionStore.aplicarAccionSincronizacion({ type: 'tiempos/refreshClientesVisibles' });
    await tiempos.contestar();
    await tiempos.contestar();
    await tiempos.contestar();
    expect(tiempos.veces - antes).toBe(2);
    expect(store.getState().tiempos.clientesVisibles).toEqual([tiempos.veces]);
  });

  test.each([
    [
      'the same modules reload only the session data',
      [{ tipoModulo: 'PARTE_TIEMPOS', caracteristicas: [] }],
      false,
    ],
    ['other modules reload everything', [{ tipoModulo: 'FICHAJE', caracteristicas: [] }], true],
  ])('"core/refreshDatosSesion": %s', async (_, modulos, completa) => {
    servidor.rutas.set('GET /core/modulosSesion', modulos);
    const rutas = () => servidor.fetch.peticiones.map((p) => `${p.method} ${p.url.replace(BASE, '')}`);
    SincronizacionStore.aplicarAccionSincronizacion({ type: 'core/refreshDatosSesion' });
    await vi.waitFor(() => expect(store.getState().core.modulos).toEqual(modulos));
    if (completa) await vi.waitFor(() => expect(rutas()).toContain('GET /org/departamento'));
    else await tiempos.contestar();
    expect(rutas().includes('GET /core/idUltimaAccion')).toBe(completa);
    await tiempos.contestar();
  });

  test('"core/refreshCalendarios" reloads every known year and drops the parts of calendars that are gone', async () => {
    const actualizar = vi.fn(() => Promise.resolve());
    registrarEnlacesSesion({ actualizarEstadoFichaje: actualizar });
    servidor.rutas.set('GET /org/calendarioPersonal/2/2025', { idCalendario: 22025, periodo: 2025 });
    servidor.rutas.set('GET /org/fiestas/22025', [{ idFiesta: 9, idCalendario: 22025 }]);
    servidor.rutas.set('GET /org/horarios/22025', []);
    servidor.rutas.set('GET /org/asignacionesCalendario/empresa/2026', respuesta(204));
    store.dispatch({
      type: 'core/setCalendarioEmpresa',
      payload: { periodo: 2026, calendario: { idCalendario: 5 } },
    });
    const version = store.getState().core.versionCalendarios;
    SincronizacionStore.aplicarAccionSincronizacion({ type: 'core/refreshCalendarios' });
    await vi.waitFor(() => expect(actualizar).toHaveBeenCalled());
    const { calendarios, calendariosEmpresa, fiestas, versionCalendarios } = store.getState().core;
    expect(calendarios).toEqual({ 2025: { idCalendario: 22025, periodo: 2025 } });
    expect(calendariosEmpresa[2026]).toBeNull();
    expect(Object.keys(fiestas)).toEqual(['22025']);
    expect(versionCalendarios).toBe(version + 1);
    registrarEnlacesSesion({ actualizarEstadoFichaje: () => Promise.resolve(undefined) });
  });
});

describe('bare notices', () => {
  test('only the seven notice kinds bump their counters; "fichaje/refreshJornadas" also refreshes the clock-in state', () => {
    const actualizar = vi.fn(() => Promise.resolve());
    registrarEnlacesSesion({ actualizarEstadoFichaje: actualizar });
    const antes = store.getState();
    SincronizacionStore.aplicarAviso('organizacion/setDepartamentos');
    SincronizacionStore.aplicarAviso('core/refreshCalendarios');
    expect(store.getState()).toBe(antes);
    SincronizacionStore.aplicarAvisosTrasReconectar();
    const despues = store.getState();
    expect([
      despues.tiempos.versionPartesTiempo - antes.tiempos.versionPartesTiempo,
      despues.tiempos.versionPresupuestos - antes.tiempos.versionPresupuestos,
      despues.tiempos.versionEquipos - antes.tiempos.versionEquipos,
      despues.fichaje.versionJornadas - antes.fichaje.versionJornadas,
      despues.gastos.versionNotasGastos - antes.gastos.versionNotasGastos,
      despues.core.versionAusenciasSupervisadas - antes.core.versionAusenciasSupervisadas,
      despues.core.versionLogo - antes.core.versionLogo,
    ]).toEqual([1, 1, 1, 1, 1, 1, 1]);
    expect(actualizar).toHaveBeenCalledTimes(1);
    registrarEnlacesSesion({ actualizarEstadoFichaje: () => Promise.resolve(undefined) });
  });
});
