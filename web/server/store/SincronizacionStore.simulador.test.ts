import { registrarModulosServidor } from '../../pruebas/modulosServidor';
// The store's loads against the service simulator on the development server's port: the full load, the
// incremental one from the server's change log, and a change the server makes while the full load runs.
import { afterAll, beforeAll, describe, expect, test, vi } from 'vitest';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { KeloClock } from '../../kelo/util/KeloClock';
import { CajaMensajesGrabada } from '../../pruebas/CajaMensajesGrabada';
import { iniciarSimulador, type Simulador } from '../../pruebas/simulador';
import { cargarTextosEs } from '../../pruebas/textos';
import { extensionesStore } from './extensionesStore';
import { lectorGastos, lectorTiempos, servicioFichaje } from '../../pruebas/LectoresModulosPrueba';
import {
  abrirSesionSimulador,
  controlSimulador,
  usarSimuladorEn,
  type FetchSimulador,
} from '../../pruebas/sesionSimulador';
import { SincronizacionStore } from './SincronizacionStore';
import { store } from './store';

// The application's start registers these parts; the code under test reaches them through the registries.
registrarModulosServidor();

const RELOJ = '2026-03-02T08:00:00Z';

let sim: Simulador;
let red: FetchSimulador;

const nombreDepartamento = (id: number) =>
  store.getState().organizacion.departamentos.find((d) => d.idDepartamento === id)?.nombre;

/** Adds a change to the server's change log (which also changes its data) without pushing it. */
const cambiar = (accion: string, payload: unknown) =>
  controlSimulador('/acciones', { accion, payload, difundir: false }) as Promise<{ idAccion: number }>;

beforeAll(async () => {
  // a free port: the client's local server address is taken to it
  sim = await iniciarSimulador(RELOJ);
  usarSimuladorEn(sim.url);
  KeloClock.set(new Date(RELOJ));
  cargarTextosEs();
  CajaMensajesGrabada.instalar();
  vi.spyOn(KeloLogger.prototype, 'info').mockImplementation(() => {});
  Object.assign(extensionesStore, {
    // The preferences logic needs a page; this test has none.
    aplicarPreferencias: () => undefined,
    servicioTiempos: lectorTiempos,
    servicioFichaje,
    servicioGastos: lectorGastos,
  });
  red = await abrirSesionSimulador('admin@demo.test');
});

afterAll(async () => {
  KeloClock.set();
  await sim?.close();
});

describe('the store against the simulator', () => {
  test('the full load fills every slice the user has', async () => {
    expect(await SincronizacionStore.loadStore(true)).toBe(true);
    const { sesion, core, organizacion, tiempos, fichaje, gastos } = store.getState();
    expect(sesion.usuario).toMatchObject({ email: 'admin@demo.test', rol: 'SADMIN' });
    expect(sesion.idAccion).toBe(1000);
    expect(core.personal.length).toBeGreaterThan(3);
    expect(core.modulos.map((m) => m.tipoModulo)).toEqual(
      expect.arrayContaining(['PARTE_TIEMPOS', 'FICHAJE', 'NOTA_GASTOS']),
    );
    expect(organizacion.departamentos.length).toBeGreaterThan(3);
    expect(organizacion.configuracionOrganizacion?.habilitarAusencias).toBe(true);
    expect(Object.keys(core.calendarios)).toEqual(['2025', '2026']);
    const calendario = core.calendarios[2026].idCalendario as number;
    expect(core.fiestas[calendario]?.length).toBeGreaterThan(5);
    expect([core.primerFechaAusencias, core.ultimaFechaAusencias]).toEqual(['2024-01-02', '2027-05-02']);
    expect(tiempos.centrosCoste.length).toBeGreaterThan(0);
    expect(tiempos.centrosCosteVisibles.length).toBe(tiempos.centrosCoste.length);
    expect(fichaje.configuracionPersonalFichaje).toMatchObject({ idPersonal: 1 });
    expect(gastos.tareasPendientes).toEqual(
      expect.objectContaining({ notasPendientesUsuario: expect.any(Number) }),
    );
  });

  test('the incremental load applies the server changes since the last id', async () => {
    const { idAccion } = await cambiar('organizacion/addDepartamento', {
      idDepartamento: 900,
      nombre: 'Nuevo',
      padre: 1,
      habilitado: true,
    });
    await cambiar('organizacion/updateDepartamento', { idDepartamento: 900, nombre: 'Nuevo 2' });
    expect(await SincronizacionStore.sincronizarStore()).toBe(true);
    expect(nombreDepartamento(900)).toBe('Nuevo 2');
    expect(store.getState().sesion.idAccion).toBe(idAccion + 1);
  });

  test('a change made after the data was read appears after the next synchronisation', async () => {
    let hecho = false;
    red.antesDe = async (url) => {
      // The departments have been read by the time the holidays are asked for.
      if (!hecho && url.includes('/restkelo/org/fiestas/')) {
        hecho = true;
        await cambiar('organizacion/updateDepartamento', { idDepartamento: 1, nombre: 'Dirección general' });
      }
    };
    await SincronizacionStore.loadStore(true);
    red.antesDe = undefined;
    expect(hecho).toBe(true);
    expect(nombreDepartamento(1)).not.toBe('Dirección general');
    await SincronizacionStore.sincronizarStore();
    expect(nombreDepartamento(1)).toBe('Dirección general');
  });

  test('a change the load already read is applied again without harm', async () => {
    let hecho = false;
    red.antesDe = async (url) => {
      // The last action id has been read by the time the session user is asked for.
      if (!hecho && url.endsWith('/restkelo/core/usuario')) {
        hecho = true;
        await cambiar('organizacion/addDepartamento', { idDepartamento: 901, nombre: 'Doble', padre: 0 });
      }
    };
    await SincronizacionStore.loadStore(true);
    red.antesDe = undefined;
    expect(nombreDepartamento(901)).toBe('Doble');
    await SincronizacionStore.sincronizarStore();
    const ids = store.getState().organizacion.departamentos.map((d) => d.idDepartamento);
    expect(ids.filter((id) => id === 901)).toHaveLength(1);
  });
});
