import { registrarModulosServidor } from '../pruebas/modulosServidor';
// The clock-in logic against the service simulator: the store loaded as at sign-in, then a day of ana's
// clocked in, out and undone, as the server keeps it. The client's clock and the simulator's are moved
// together; the client's zone is the test's, which the server takes from the client's clock.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { KeloClock } from '../kelo/util/KeloClock';
import { KeloDate } from '../kelo/util/KeloDate';
import { CajaMensajesGrabada } from '../pruebas/CajaMensajesGrabada';
import { lectorGastos, lectorTiempos } from '../pruebas/LectoresModulosPrueba';
import { abrirSesionSimulador, controlSimulador, usarSimuladorEn } from '../pruebas/sesionSimulador';
import { iniciarSimulador, type Simulador } from '../pruebas/simulador';
import { cargarTextosEs } from '../pruebas/textos';
import { registrarModulos } from '../server/modulos/registrarModulos';
import { extensionesStore } from '../server/store/extensionesStore';
import { SincronizacionStore } from '../server/store/SincronizacionStore';
import { LogicaEstadoFichaje as E } from './LogicaEstadoFichaje';
import { LogicaFichaje as F } from './LogicaFichaje';
import { Geolocalizacion } from './geolocalizacion/Geolocalizacion';
import { registrosFichaje } from './registrosFichaje';

registrarModulosServidor();
registrarModulos([{ nombre: 'fichaje, con la sesión', ...registrosFichaje }]);

const INICIO = Date.parse('2026-03-02T08:00:00Z');
let sim: Simulador;

/** Both clocks at the same instant, `minutos` after the start. */
async function reloj(minutos: number): Promise<void> {
  const instante = INICIO + minutos * 60_000;
  KeloClock.set(instante);
  await controlSimulador('/reloj', { instante: new Date(instante).toISOString() });
}

/** The local minute of the day of the test's clock, as the server stamps it from the client's clock. */
const minutoLocal = () => KeloDate.now().getHours() * 60 + KeloDate.now().getMinutes();

const hoy = () => KeloDate.toString(KeloDate.today());
const enServidor = async () => {
  const [jornada] = (await controlSimulador(
    `/fichaje/jornadas?email=ana@demo.test&desde=${hoy()}&hasta=${hoy()}`,
  )) as {
    estado: number;
    fichas: { hora: number; esEntrada: boolean }[];
  }[];
  return jornada && [jornada.estado, jornada.fichas.map((f) => `${f.esEntrada ? 'E' : 'S'}${f.hora}`)];
};

beforeAll(async () => {
  sim = await iniciarSimulador(new Date(INICIO).toISOString());
  usarSimuladorEn(sim.url);
  KeloClock.set(INICIO);
  cargarTextosEs();
  CajaMensajesGrabada.instalar();
  Object.assign(extensionesStore, {
    aplicarPreferencias: () => undefined,
    servicioTiempos: lectorTiempos,
    servicioGastos: lectorGastos,
  });
  await abrirSesionSimulador('ana@demo.test');
  await SincronizacionStore.loadStore(true);
});

afterAll(async () => {
  KeloClock.set();
  await sim?.close();
});

describe('a day of ana’s against the simulator', () => {
  test('the store’s load reads her clock-in settings through the clock-in service', () => {
    expect([F.FichajeConfigurado, F.RegistroAutomatico, F.TengoAsignadasValidaciones]).toEqual([
      true,
      false,
      false,
    ]);
  });

  test('clock in, clock out with the validation, undo', async () => {
    const entrada = await F.fichajeRapido();
    const alEntrar = minutoLocal();
    expect([entrada.esEntrada, entrada.hora, E.Presente]).toEqual([true, alEntrar, true]);
    expect(await enServidor()).toEqual([0, [`E${alEntrar}`]]);

    await reloj(5);
    const salida = await F.fichajeRapido();
    expect([salida.esEntrada, salida.hora, E.Presente, E.Jornada?.estado]).toEqual([
      false,
      alEntrar + 5,
      false,
      1,
    ]);
    expect(await enServidor()).toEqual([1, [`E${alEntrar}`, `S${alEntrar + 5}`]]);

    await F.deshacerUltimoFichaje();
    expect([E.Presente, E.Jornada?.estado, E.Fichas.length]).toEqual([true, 0, 1]);
    expect(await enServidor()).toEqual([0, [`E${alEntrar}`]]);
  });

  test('with a refinement callback the mark goes at once, and its position is refined after it', async () => {
    await controlSimulador('/fichaje/jornada', {
      email: 'ana@demo.test',
      fecha: hoy(),
      estado: 0,
      fichas: [],
    });
    // A device that answers every watch with one fix of 8 m inside the Madrid office's circle.
    const vigilancias: PositionOptions[] = [];
    const fuente = Geolocalizacion.fuente;
    Geolocalizacion.fuente = () =>
      ({
        watchPosition(alFijar: PositionCallback, _alFallar: unknown, opciones: PositionOptions) {
          vigilancias.push(opciones);
          const coords = { latitude: 40.4237, longitude: -3.6751, accuracy: 8 };
          setTimeout(() => alFijar({ coords, timestamp: Date.now() } as GeolocationPosition), 10);
          return vigilancias.length;
        },
        clearWatch: () => undefined,
      }) as unknown as Geolocation;
    try {
      let afinada!: () => void;
      const terminada = new Promise<void>((resolve) => (afinada = resolve));
      const ficha = await F.fichajeRapido(undefined, () => afinada());
      // No reading was waited for: the mark went without a position, then one watch refined it.
      expect([ficha.latitud, ficha.longitud]).toEqual([0, 0]);
      await terminada;
      expect(vigilancias).toEqual([{ enableHighAccuracy: true, maximumAge: 0 }]);
      const [jornada] = (await controlSimulador(
        `/fichaje/jornadas?email=ana@demo.test&desde=${hoy()}&hasta=${hoy()}`,
      )) as {
        fichas: { latitud: number; precision: number; idUbicacion: number; metodoDeteccion?: string }[];
      }[];
      expect(jornada.fichas.map((f) => [f.latitud, f.precision, f.idUbicacion, f.metodoDeteccion])).toEqual([
        [40.4237, 8, 1, 'GPS'],
      ]);
    } finally {
      Geolocalizacion.fuente = fuente;
    }
  });

  test('a workday javier has validated refuses the quick clock-in, and nothing is sent', async () => {
    await controlSimulador('/fichaje/jornada', {
      email: 'ana@demo.test',
      fecha: hoy(),
      estado: 10,
      fichas: [
        [480, true],
        [840, false],
      ],
    });
    const registro = () =>
      controlSimulador('/peticiones') as Promise<{
        peticiones: { n: number; metodo: string; ruta: string }[];
      }>;
    const ultima = (await registro()).peticiones.at(-1)?.n ?? 0;
    await expect(F.fichajeRapido()).rejects.toMatchObject({
      mensaje: 'La jornada ya ha sido validada.\nOperación cancelada.',
    });
    const pedidas = (await registro()).peticiones.filter((p) => p.n > ultima);
    expect(pedidas.map((p) => `${p.metodo} ${p.ruta.replace(/.*\/fich/, '')}`)).toEqual([
      expect.stringMatching(/^GET \/jornada_detallada\/2\//),
    ]);
  });
});
