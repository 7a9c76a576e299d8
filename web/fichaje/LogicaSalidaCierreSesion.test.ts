import { afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import type { PeticionFinSesion, PlatformWindowManager, RememberMeData } from '../boot/Platform';
import { getPlatform } from '../boot/plataforma';
import { AlmacenRecordarmeMemoria } from '../pruebas/AlmacenRecordarmeMemoria';
import { instalarFetch, FetchGrabado } from '../pruebas/FetchGrabado';
import { registrarModulosServidor } from '../pruebas/modulosServidor';
import { prepararUsuarioFichaje } from '../pruebas/ServidorFichajeGrabado';
import { cargarTextosEs } from '../pruebas/textos';
import { GuardaFinSesion } from '../server/sesion/GuardaFinSesion';
import { coreSlice } from '../server/store/slices/coreSlice';
import { sesionSlice } from '../server/store/slices/sesionSlice';
import { store } from '../server/store/store';
import { LogicaSalidaCierreSesion as L } from './LogicaSalidaCierreSesion';

registrarModulosServidor();

const RECORDADO = { uri: 'https://eu.quorvia.example', yqid: 'yq-41', rmt: 'rmt-secreto-9f3a' };
const MOTIVO = 'Quorvia está registrando su salida';

type Llamada = [motivo?: string, peticion?: PeticionFinSesion];
let host: Llamada[];
let fallarHost: boolean;
let almacen: AlmacenRecordarmeMemoria;
let avisos: string[];

/** The vault answers `getRMData` after `ms` milliseconds, so that a test can let later calls overtake it. */
function vaultLento(almacen: AlmacenRecordarmeMemoria, ms: number[]): void {
  const leer = almacen.getRMData.bind(almacen);
  almacen.getRMData = () => {
    const espera = ms.shift() ?? 0;
    return new Promise<RememberMeData | null>((res) => setTimeout(() => void leer().then(res), espera));
  };
}

const armado = (rmt = RECORDADO.rmt) =>
  [
    MOTIVO,
    expect.objectContaining({ headers: expect.objectContaining({ yqid: RECORDADO.yqid, rmt }) }),
  ] as const;

beforeAll(async () => {
  cargarTextosEs();
  await instalarFetch(new FetchGrabado());
});

beforeEach(() => {
  host = [];
  fallarHost = false;
  avisos = [];
  vi.spyOn(console, 'warn').mockImplementation((...v) => void avisos.push(v.map(String).join(' ')));
  const ventanas: Partial<PlatformWindowManager> = {
    setSessionEndGuard: async (...args: Llamada) => {
      if (fallarHost) throw new Error(`host refused ${JSON.stringify(args)}`);
      host.push(args);
    },
  };
  getPlatform().windowManager = ventanas as PlatformWindowManager;
  almacen = new AlmacenRecordarmeMemoria({ ...RECORDADO });
  getPlatform().rememberMeStore = almacen;
  store.dispatch(sesionSlice.actions.setModoSoporte(false));
  prepararUsuarioFichaje({ personal: { fichajeCierreWindows: true } });
});

afterEach(async () => {
  vi.useRealTimers();
  await GuardaFinSesion.parar();
  vi.restoreAllMocks();
});

describe('arming in the main window', () => {
  test('started: armed with the reason and the remembered request, without cache headers', async () => {
    L.iniciar();
    await vi.waitFor(() => expect(host).toHaveLength(1));
    const [motivo, peticion] = host[0]!;
    expect(motivo).toBe(MOTIVO);
    expect(peticion?.url).toMatch(/\/QuorviaWeb\/restkelo\/fich\/salidaCierreSesion$/);
    expect(Object.keys(peticion!.headers).sort()).toEqual(
      ['Accept', 'Content-type', 'programaCliente', 'rmt', 'yqid'].sort(),
    );
  });

  const disarmados: [string, () => void][] = [
    ['no remembered login', () => (almacen.registro = undefined)],
    ['a remembered login without its token', () => (almacen.registro = { ...RECORDADO, rmt: '' })],
    ['the option off', () => prepararUsuarioFichaje({ personal: { fichajeCierreWindows: false } })],
    [
      'a group that keeps registers',
      () => prepararUsuarioFichaje({ grupo: { esRegistro: true }, personal: { fichajeCierreWindows: true } }),
    ],
    ['a support session', () => store.dispatch(sesionSlice.actions.setModoSoporte(true))],
    ['the clock-in module off', () => store.dispatch(coreSlice.actions.setModulos([]))],
  ];
  test.each(disarmados)('%s: the host is told to disarm', async (_caso, preparar) => {
    preparar();
    L.iniciar();
    await vi.waitFor(() => expect(host).toEqual([[]]));
  });

  test('a change of the settings decides again: switching the option off disarms', async () => {
    L.iniciar();
    await vi.waitFor(() => expect(host).toEqual([armado()]));
    prepararUsuarioFichaje({ personal: { fichajeCierreWindows: false } });
    await vi.waitFor(() => expect(host.at(-1)).toEqual([]));
  });

  test('a renewed token reaches the host', async () => {
    L.iniciar();
    await vi.waitFor(() => expect(host).toHaveLength(1));
    almacen.registro = { ...RECORDADO, rmt: 'rmt-renovado' };
    await L.actualizar();
    expect(host.at(-1)).toEqual(armado('rmt-renovado'));
  });

  test('a failure is a warning that never carries the token', async () => {
    fallarHost = true;
    L.iniciar();
    await vi.waitFor(() => expect(avisos).toHaveLength(1));
    expect(avisos[0]).toMatch(/^No se pudo preparar el fichaje de salida al cerrar la sesión del sistema:/);
    expect(avisos[0]).not.toContain(RECORDADO.rmt);
    expect(avisos[0]).not.toContain(RECORDADO.yqid);
  });

  test('a window that did not start it only asks the main window', async () => {
    const enviados: unknown[] = [];
    const canal = new BroadcastChannel('yq-fichaje-cierre-sesion');
    canal.onmessage = (e) => enviados.push(e.data);
    await L.actualizar();
    await vi.waitFor(() => expect(enviados).toEqual([null]));
    expect(host).toEqual([]);
    canal.close();
  });
});

describe('calls racing the vault read', () => {
  beforeEach(() => vi.useFakeTimers());

  test('a disarm made while an arm reads the vault stays: the arm does nothing', async () => {
    vaultLento(almacen, [500]);
    const arma = L.retener(true);
    const desarma = L.parar();
    await vi.advanceTimersByTimeAsync(1000);
    await Promise.all([arma, desarma]);
    expect(host).toEqual([[]]);
  });

  test('of two arms the later wins even when its read ends first', async () => {
    vaultLento(almacen, [800, 100]);
    const primera = L.retener(true);
    almacen.registro = { ...RECORDADO, rmt: 'rmt-nuevo' };
    const segunda = L.retener(true);
    await vi.advanceTimersByTimeAsync(1000);
    await Promise.all([primera, segunda]);
    expect(host).toEqual([armado('rmt-nuevo')]);
  });

  test('arm, disarm and arm again: the host ends armed once, with the last read', async () => {
    vaultLento(almacen, [300, 50]);
    const llamadas = [L.retener(true), L.retener(false), L.retener(true)];
    await vi.advanceTimersByTimeAsync(1000);
    await Promise.all(llamadas);
    expect(host).toEqual([[], armado()]);
  });
});
