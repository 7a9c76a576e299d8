import { beforeAll, describe, expect, test } from 'vitest';
import { KeloFormat } from '../kelo/util/KeloFormat';
import { cargarTextosEs } from '../pruebas/textos';
import { Ficha } from './entidades/Ficha';
import { UbicacionDetallada } from './entidades/UbicacionDetallada';
import {
  avisoUbicacionPosterior,
  centroInicial,
  filasDetalleFichas,
  textoCoordenadas,
  textoFichaje,
  textoUbicacion,
  ubicacionQueContiene,
} from './LogicaDetalleFichas';
import { distanciaMetros } from './mapas/distanciaGps';

beforeAll(cargarTextosEs);

// The Madrid office: a circle of 150 m, and a static address.
const oficina = new UbicacionDetallada({
  idUbicacion: 1,
  nombre: 'Oficina',
  pruebasPresencia: [
    { tipoPruebaPresencia: 'IP_ESTATICA', valor: '10.0.0.1' },
    { tipoPruebaPresencia: 'GPS', latitud: 40.4237, longitud: -3.6751, radio: 150 },
  ],
});
const ficha = (datos: Partial<Ficha>) => new Ficha(datos as never);

describe('the rows of the marks map', () => {
  test('the marks in time order, numbered from 1, marks without hour last by when they were registered', () => {
    const filas = filasDetalleFichas([
      ficha({ idFicha: 3, hora: -1, instante: '2026-03-02T12:00:00' }),
      ficha({ idFicha: 2, hora: 600 }),
      ficha({ idFicha: 4, hora: -1, instante: '2026-03-02T11:00:00' }),
      ficha({ idFicha: 1, hora: 540 }),
    ]);
    expect(filas.map((f) => [f.numero, f.ficha.idFicha])).toEqual([
      [1, 1],
      [2, 2],
      [3, 4],
      [4, 3],
    ]);
  });

  // The instant as the user's date and time format writes it, then the zone's hours with their sign.
  test.each([
    [1, ' (+1)'],
    [-3, ' (-3)'],
    [0, ''],
  ])('registered with zone hours %s', (zonaHoraria, sufijo) => {
    const instante = '2026-03-02T07:05:00';
    expect(textoFichaje({ instante, zonaHoraria })).toBe(KeloFormat.formatDateTime(instante) + sufijo);
    expect(KeloFormat.formatDateTime(instante)).toMatch(/2026.*07:05$/);
  });

  test('a typed mark has no registered time', () => {
    expect(textoFichaje({ instante: '', zonaHoraria: 1 })).toBe('');
  });

  test.each([
    [{ latitud: 40.42371234, longitud: -3.6751 }, '40.42371, -3.67510'],
    [{ latitud: 0, longitud: 2.5 }, '0.00000, 2.50000'],
    [{ latitud: 0, longitud: 0 }, ''],
  ])('coordinates %o read "%s"', (datos, texto) => {
    expect(textoCoordenadas(datos)).toBe(texto);
  });

  test.each([
    [{ idUbicacion: 1, metodoDeteccion: 'GPS' as const }, 'Oficina (GPS)'],
    [{ idUbicacion: 1, metodoDeteccion: 'IP_ESTATICA' as const }, 'Oficina (Dirección IP estática)'],
    [{ idUbicacion: 0 }, 'Desconocida'],
    [{ idUbicacion: 9 }, 'Desconocida'],
  ])('location %o reads "%s"', (datos, texto) => {
    expect(textoUbicacion(datos, [oficina])).toBe(texto);
  });
});

describe('positions and the locations circles', () => {
  test('the great-circle distance: 0.001° of latitude is about 111 m', () => {
    expect(distanciaMetros({ latitud: 40, longitud: -3 }, { latitud: 40.001, longitud: -3 })).toBeCloseTo(
      111.2,
      0,
    );
  });

  test.each([
    ['inside the circle', { latitud: 40.4246, longitud: -3.6751 }, 'Oficina'],
    ['just outside it', { latitud: 40.4252, longitud: -3.6751 }, undefined],
    ['no position', { latitud: 0, longitud: 0 }, undefined],
  ])('a position %s', (_caso, posicion, nombre) => {
    expect(ubicacionQueContiene(posicion, [oficina])?.nombre).toBe(nombre);
  });

  test('the tooltip of a position a location holds now', () => {
    expect(avisoUbicacionPosterior('Oficina')).toMatch(
      /^Actualmente esta ubicación está etiquetada como Oficina\.\n.+\.$/,
    );
  });

  test.each([
    [
      'the middle of the marks',
      [
        { latitud: 40, longitud: -4 },
        { latitud: 42, longitud: -3 },
        { latitud: 0, longitud: 0 },
      ],
      { lat: 41, lng: -3.5 },
    ],
    [
      'the locations when no mark has a position',
      [{ latitud: 0, longitud: 0 }],
      { lat: 40.4237, lng: -3.6751 },
    ],
  ])('the map looks first at %s', (_caso, fichas, centro) => {
    expect(centroInicial(fichas, [oficina])).toEqual(centro);
  });

  test('no centre without marks or locations positioned', () => {
    expect(centroInicial([], [new UbicacionDetallada({ pruebasPresencia: [] })])).toBeUndefined();
  });
});
