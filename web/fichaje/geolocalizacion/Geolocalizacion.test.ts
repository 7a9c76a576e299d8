import { registrarModulosServidor } from '../../pruebas/modulosServidor';
// Readings and refinement on fake timers, over a stand-in of the web view's geolocation interface that
// hands out the fixes a test scripts; the refinement talks to the recording clock-in server.
import { afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { instalarFetch, respuesta } from '../../pruebas/FetchGrabado';
import { prepararUsuarioFichaje, ServidorFichajeGrabado } from '../../pruebas/ServidorFichajeGrabado';
import { KeloClock } from '../../kelo/util/KeloClock';
import { LogicaFichaje } from '../LogicaFichaje';
import { AfinadoGpsFichaje, type EstadoAfinado } from './AfinadoGpsFichaje';
import { Geolocalizacion } from './Geolocalizacion';

registrarModulosServidor();

/** The watches opened, each able to receive fixes and errors; the ids cleared. */
class GeolocalizacionGuionizada {
  vigilancias: {
    exito: PositionCallback;
    fallo?: PositionErrorCallback | null;
    opciones?: PositionOptions;
  }[] = [];
  borradas: number[] = [];
  watchPosition(exito: PositionCallback, fallo?: PositionErrorCallback | null, opciones?: PositionOptions) {
    this.vigilancias.push({ exito, fallo, opciones });
    return this.vigilancias.length;
  }
  clearWatch(id: number) {
    this.borradas.push(id);
  }
  getCurrentPosition() {}
  /** A fix on the latest watch. */
  fix(precision: number, latitud = 40.4237, longitud = -3.6751) {
    this.vigilancias.at(-1)!.exito({
      coords: {
        latitude: latitud,
        longitude: longitud,
        accuracy: precision,
        altitude: null,
        altitudeAccuracy: null,
        heading: null,
        speed: null,
      },
      timestamp: Date.now(),
    } as GeolocationPosition);
  }
  error(code: number) {
    this.vigilancias.at(-1)!.fallo?.({ code } as GeolocationPositionError);
  }
}

let geo: GeolocalizacionGuionizada;
const servidor = new ServidorFichajeGrabado();

beforeAll(async () => {
  await instalarFetch(servidor.fetch);
});
beforeEach(() => {
  vi.useFakeTimers();
  geo = new GeolocalizacionGuionizada();
  Geolocalizacion.fuente = () => geo as unknown as Geolocation;
  vi.spyOn(Geolocalizacion, 'permisoDenegado').mockResolvedValue(false);
  prepararUsuarioFichaje({ grupo: { registrarGeolocalizacion: true } });
  servidor.fallos.clear();
  servidor.reconocerPosicion = () => false;
  servidor.pedidas();
});
afterEach(() => {
  AfinadoGpsFichaje.afinar(0);
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('a single reading', () => {
  const leer = () => {
    const lectura = Geolocalizacion.obtenerCoordenadasGps();
    lectura.catch(() => undefined);
    return lectura;
  };

  test('a first fix of 8 m ends it at once, and the watch is cleared', async () => {
    const lectura = leer();
    geo.fix(8);
    await expect(lectura).resolves.toMatchObject({ precision: 8, latitud: 40.4237 });
    expect(geo.borradas).toEqual([1]);
    expect(geo.vigilancias[0].opciones).toEqual({ enableHighAccuracy: false, maximumAge: 0 });
  });

  test('fixes of 50 m and 25 m within the 5 s give the 25 m one when the time is up', async () => {
    const lectura = leer();
    geo.fix(50);
    await vi.advanceTimersByTimeAsync(2000);
    geo.fix(25);
    geo.fix(40);
    await vi.advanceTimersByTimeAsync(3000);
    await expect(lectura).resolves.toMatchObject({ precision: 25 });
    expect(geo.borradas).toEqual([1]);
  });

  test.each([
    ['no fix at all', () => undefined, 'No se pudo obtener una posición GPS válida dentro del tiempo máximo'],
    [
      'only unusable fixes (NaN, accuracy 0)',
      () => (geo.fix(Number.NaN), geo.fix(0), geo.fix(5, Number.NaN)),
      'No se pudo obtener una posición GPS válida dentro del tiempo máximo',
    ],
  ])('%s: fails with code 200 after 5 s', async (_caso, guion, mensaje) => {
    const lectura = leer();
    guion();
    await vi.advanceTimersByTimeAsync(5000);
    await expect(lectura).rejects.toMatchObject({ codigo: 200, mensaje });
  });

  test.each([
    [1, 'El usuario ha denegado el permiso de geolocalización'],
    [2, 'La posición no está disponible'],
    [3, 'Se ha superado el tiempo máximo de espera para obtener el GPS'],
    [9, 'Error desconocido al obtener la geolocalización'],
  ])('a watch error %s ends it at once: %s', async (code, mensaje) => {
    const lectura = leer();
    geo.error(code);
    await expect(lectura).rejects.toMatchObject({ codigo: 200, mensaje });
    expect(geo.borradas).toEqual([1]);
  });

  test('without geolocation: code 208', async () => {
    Geolocalizacion.fuente = () => undefined;
    await expect(Geolocalizacion.obtenerCoordenadasGps()).rejects.toMatchObject({ codigo: 208 });
  });
});

describe('the refinement of a mark', () => {
  const estados: string[] = [];
  let dejar: () => void;
  const texto = (e: EstadoAfinado) =>
    `${e.idFicha} ${e.afinando ? 'afinando' : 'fin'}${e.ficha ? ` ${e.ficha.precision}` : ''}`;
  beforeEach(() => {
    estados.length = 0;
    dejar = AfinadoGpsFichaje.escuchar((e) => estados.push(texto(e)));
  });
  afterEach(() => dejar());

  const responderFichas = (reconocer: (precision: number) => boolean = () => false) => {
    servidor.reconocerPosicion = ({ precision }) => reconocer(precision);
  };

  test('a server answer that recognises the mark at a known location finishes it at once and calls back', async () => {
    responderFichas((precision) => precision < 60);
    const alTerminar = vi.fn();
    AfinadoGpsFichaje.afinar(7, alTerminar);
    await vi.advanceTimersByTimeAsync(0);
    geo.fix(80);
    await vi.advanceTimersByTimeAsync(0);
    geo.fix(45);
    await vi.advanceTimersByTimeAsync(0);
    expect(estados).toEqual(['7 afinando', '7 afinando 80', '7 afinando 45', '7 fin 45']);
    expect(alTerminar).toHaveBeenCalledOnce();
    expect(geo.borradas).toEqual([1]);
    geo.fix(5);
    await vi.advanceTimersByTimeAsync(30_000);
    expect(estados).toHaveLength(4);
  });

  test('worse fixes are not sent; 30 s end it with the last stored mark', async () => {
    responderFichas();
    AfinadoGpsFichaje.afinar(7);
    await vi.advanceTimersByTimeAsync(0);
    geo.fix(40);
    await vi.advanceTimersByTimeAsync(0);
    geo.fix(40);
    geo.fix(90);
    await vi.advanceTimersByTimeAsync(30_000);
    expect(estados).toEqual(['7 afinando', '7 afinando 40', '7 fin 40']);
    expect(AfinadoGpsFichaje.getEstado(7)).toMatchObject({ afinando: false });
    expect(AfinadoGpsFichaje.getEstado(8)).toBeUndefined();
  });

  test('a fix of 10 m or better ends it', async () => {
    responderFichas();
    AfinadoGpsFichaje.afinar(7);
    await vi.advanceTimersByTimeAsync(0);
    geo.fix(9);
    await vi.advanceTimersByTimeAsync(0);
    expect(estados).toEqual(['7 afinando', '7 afinando 9', '7 fin 9']);
  });

  test.each([
    ['the permission denied', () => vi.mocked(Geolocalizacion.permisoDenegado).mockResolvedValue(true)],
    [
      'a group that does not record positions',
      () => prepararUsuarioFichaje({ grupo: { registrarGeolocalizacion: false } }),
    ],
  ])('nothing watched with %s', async (_caso, preparar) => {
    preparar();
    AfinadoGpsFichaje.afinar(7);
    await vi.advanceTimersByTimeAsync(0);
    expect(geo.vigilancias).toHaveLength(0);
  });

  test('a refused send finishes without calling back; a new mark stops the one in progress', async () => {
    servidor.fallos.set('PUT /ficha/geolocalizacion', respuesta(500, { codigo: 1, mensaje: 'No' }));
    const alTerminar = vi.fn();
    AfinadoGpsFichaje.afinar(7, alTerminar);
    await vi.advanceTimersByTimeAsync(0);
    geo.fix(30);
    await vi.advanceTimersByTimeAsync(0);
    expect(estados).toEqual(['7 afinando', '7 fin']);
    expect(alTerminar).not.toHaveBeenCalled();
    AfinadoGpsFichaje.afinar(8);
    await vi.advanceTimersByTimeAsync(0);
    AfinadoGpsFichaje.afinar(9);
    await vi.advanceTimersByTimeAsync(0);
    expect(geo.borradas).toContain(2);
  });
});

describe('the quick clock-in', () => {
  const enviada = () => {
    const alta = servidor.fetch.peticiones.find(
      (p) => p.method === 'POST' && p.url.includes('/jornada_detallada/'),
    );
    const { latitud, longitud, precision } = JSON.parse(alta!.body!).fichas[0];
    return [latitud, longitud, precision];
  };
  beforeEach(() => {
    KeloClock.set(new Date(2026, 2, 2, 9));
    servidor.jornadas.clear();
  });
  afterEach(() => KeloClock.set());

  test('the mark carries the position read', async () => {
    const fichaje = LogicaFichaje.fichajeRapido();
    await vi.waitFor(() => expect(geo.vigilancias).toHaveLength(1));
    geo.fix(8, 40.5, -3.7);
    await fichaje;
    expect(enviada()).toEqual([40.5, -3.7, 8]);
  });

  test.each([
    ['the permission denied', () => geo.error(1)],
    ['no usable fix in 5 s', () => (geo.fix(0), vi.advanceTimersByTime(5000))],
  ])('with %s the mark goes without a position', async (_caso, guion) => {
    const fichaje = LogicaFichaje.fichajeRapido();
    await vi.waitFor(() => expect(geo.vigilancias).toHaveLength(1));
    guion();
    await fichaje;
    expect(enviada()).toEqual([0, 0, 0]);
  });
});
