import { registrarModulosServidor } from '../pruebas/modulosServidor';
import { beforeEach, describe, expect, test } from 'vitest';
import { getPlatform } from '../boot/plataforma';
import { KeloClock } from '../kelo/util/KeloClock';
import { makeDate } from '../kelo/util/KeloDateText';
import { CajaMensajesGrabada } from '../pruebas/CajaMensajesGrabada';
import { FetchGrabado, instalarFetch, respuesta } from '../pruebas/FetchGrabado';
import { cargarTextosEs } from '../pruebas/textos';
import { ConfiguracionGrupoFichaje } from './entidades/ConfiguracionGrupoFichaje';
import { ConfiguracionPersonalFichaje } from './entidades/ConfiguracionPersonalFichaje';
import { Ficha } from './entidades/Ficha';
import { JornadaDetallada } from './entidades/JornadaDetallada';
import { MiembroGrupoFichaje } from './entidades/MiembroGrupoFichaje';
import { PruebaPresencia } from './entidades/PruebaPresencia';
import { Ubicacion } from './entidades/Ubicacion';
import { ServicioFichaje } from './ServicioFichaje';

// The application's start registers these parts; the code under test reaches them through the registries.
registrarModulosServidor();

const ROOT = 'https://app.quorvia.example/QuorviaWeb/restkelo/fich';
/** The client's local time of every call below, as headers and paths carry it. */
const AHORA = '2026-03-02T09:05:30';

const SIN_CACHE = { pragma: 'no-cache', 'cache-control': 'no-cache' };
const JSON_ = { ...SIN_CACHE, Accept: 'application/json', 'Content-type': 'application/json; charset=UTF-8' };
const CABECERAS = {
  json: JSON_,
  texto: { ...SIN_CACHE, Accept: 'text/plain', 'Content-type': 'text/plain; charset=UTF-8' },
  ninguno: SIN_CACHE,
  horaCliente: { ...JSON_, horaCliente: AHORA },
};

const S = ServicioFichaje;
const ubicacion = new Ubicacion({ idUbicacion: 3, nombre: 'Taller' });
const prueba = new PruebaPresencia({ idPruebaPresencia: 5, idUbicacion: 3, valor: '10.0.0.1' });
const ficha = new Ficha({ idFicha: 9, idJornada: 4, hora: 540, esEntrada: true, latitud: 40.4 });
const jornada = new JornadaDetallada({ idJornada: 4, fecha: '2026-03-02', idPersonal: 2, fichas: [ficha] });
const grupo = new ConfiguracionGrupoFichaje({ idGrupo: 1, nombre: 'Oficinas' });
const personal = new ConfiguracionPersonalFichaje({ idPersonal: 2, idGrupo: 1, fichajeConInicio: true });
const json = (valor: { obj(): unknown } | object) => JSON.stringify('obj' in valor ? valor.obj() : valor);
const ahora = encodeURIComponent(AHORA);

// [operation, call, method, path under ROOT, headers, body]
const CASOS: [string, () => Promise<unknown>, string, string, keyof typeof CABECERAS | object, string?][] = [
  ['getUbicaciones', () => S.getUbicaciones(), 'GET', '/ubicacion', 'json'],
  ['getUbicacionesDetalladas', () => S.getUbicacionesDetalladas(), 'GET', '/ubicacionDetallada', 'json'],
  ['nuevaUbicacion', () => S.nuevaUbicacion(ubicacion), 'POST', '/ubicacion', 'json', json(ubicacion)],
  ['setUbicacion', () => S.setUbicacion(ubicacion), 'PUT', '/ubicacion/3', 'json', json(ubicacion)],
  ['eliminarUbicacion', () => S.eliminarUbicacion(3), 'DELETE', '/ubicacion/3', 'json'],
  [
    'nuevaFicha without a comment sends no comentarioJornada',
    () => S.nuevaFicha('2026-03-01', ficha),
    'POST',
    '/ficha/2026-03-01',
    'horaCliente',
    json(ficha),
  ],
  [
    'nuevaFicha with a comment',
    () => S.nuevaFicha('2026-03-01', ficha, 'Reunión'),
    'POST',
    '/ficha/2026-03-01',
    { ...CABECERAS.horaCliente, comentarioJornada: 'Reunión' },
    json(ficha),
  ],
  ['getPlantillaFicha', () => S.getPlantillaFicha(), 'GET', '/ficha/plantilla', 'horaCliente'],
  [
    'setFicha without a reason sends an empty comentario',
    () => S.setFicha(ficha),
    'PUT',
    '/ficha',
    { ...JSON_, comentario: '' },
    json(ficha),
  ],
  [
    'setFicha with a reason',
    () => S.setFicha(ficha, 'Olvidé fichar'),
    'PUT',
    '/ficha',
    { ...JSON_, comentario: 'Olvidé fichar' },
    json(ficha),
  ],
  [
    'setGeolocalizacionFicha sends only the id and the position',
    () => S.setGeolocalizacionFicha(ficha),
    'PUT',
    '/ficha/geolocalizacion',
    'json',
    json(new Ficha({ idFicha: 9, latitud: 40.4 })),
  ],
  ['eliminarFicha', () => S.eliminarFicha(9), 'DELETE', '/ficha/9', 'json'],
  ['getPruebasPresencia', () => S.getPruebasPresencia(3), 'GET', '/pruebaPresencia/3', 'json'],
  [
    'nuevaPruebaPresencia',
    () => S.nuevaPruebaPresencia(prueba),
    'POST',
    '/pruebaPresencia',
    'json',
    json(prueba),
  ],
  ['eliminarPruebaPresencia', () => S.eliminarPruebaPresencia(5), 'DELETE', '/pruebaPresencia/5', 'ninguno'],
  [
    'actualizarPruebaPresencia',
    () => S.actualizarPruebaPresencia(prueba),
    'PUT',
    '/pruebaPresencia',
    'json',
    json(prueba),
  ],
  ['getDireccionDeRed', () => S.getDireccionDeRed(), 'GET', '/direccionRed', 'json'],
  [
    'getURLValida encodes the URL as one path element',
    () => S.getURLValida('https://a.example/mi mapa?x=1'),
    'GET',
    '/validarUrl/https%3A%2F%2Fa.example%2Fmi%20mapa%3Fx%3D1',
    'json',
  ],
  ['getEstadoUsuarios', () => S.getEstadoUsuarios(), 'GET', '/estadoUsuarios', 'json'],
  ['getGruposFichaje', () => S.getGruposFichaje(), 'GET', '/gruposFichaje', 'json'],
  [
    'getConfiguracionesPersonalFichaje',
    () => S.getConfiguracionesPersonalFichaje(),
    'GET',
    '/configuracionPersonalFichaje',
    'json',
  ],
  [
    'getConfiguracionPersonalFichaje',
    () => S.getConfiguracionPersonalFichaje(2),
    'GET',
    '/configuracionPersonalFichaje/2',
    'json',
  ],
  [
    'setConfiguracionPersonalFichaje',
    () => S.setConfiguracionPersonalFichaje(personal),
    'PUT',
    '/configuracionPersonalFichaje',
    'json',
    json(personal),
  ],
  ['getMiembrosGrupo', () => S.getMiembrosGrupo(0), 'GET', '/grupo/0', 'json'],
  [
    'setMiembrosGrupo',
    () => S.setMiembrosGrupo(1, [new MiembroGrupoFichaje({ idPersonal: 2, idGrupo: 1 })]),
    'POST',
    '/grupo/1',
    'json',
    '[{"idPersonal":2,"idGrupo":1}]',
  ],
  ['getMisPasosValidacionAsignados', () => S.getMisPasosValidacionAsignados(), 'GET', '/pasos', 'json'],
  [
    'validarJornadas with both lists',
    () => S.validarJornadas(1, [4, 5], [6]),
    'POST',
    '/validar/1?idJornadasAValidar=4,5&idJornadasADesvalidar=6',
    'json',
  ],
  [
    'validarJornadas with only workdays to un-validate',
    () => S.validarJornadas(1, [], [6]),
    'POST',
    '/validar/1?idJornadasADesvalidar=6',
    'json',
  ],
  [
    'validarJornadas with both lists empty',
    () => S.validarJornadas(1, [], []),
    'POST',
    '/validar/1?',
    'json',
  ],
  ['validarJornada', () => S.validarJornada(1, 4), 'POST', '/validar/1/4', 'json'],
  ['invalidarJornada', () => S.invalidarJornada(1, 4), 'POST', '/invalidar/1/4', 'json'],
  [
    'rechazarJornada sends the reason as text',
    () => S.rechazarJornada(1, 4, 'Falta la salida'),
    'POST',
    '/rechazar/1/4',
    'texto',
    'Falta la salida',
  ],
  ['reclamarJornada', () => S.reclamarJornada(2, '2026-02-27'), 'POST', '/reclamar/2/2026-02-27', 'json'],
  [
    'getMiConfiguracionGrupoFichaje',
    () => S.getMiConfiguracionGrupoFichaje(),
    'GET',
    '/miConfiguracionGrupoFichaje',
    'json',
  ],
  [
    'getConfiguracionesGrupoFichaje',
    () => S.getConfiguracionesGrupoFichaje(),
    'GET',
    '/configuracionesGrupoFichaje',
    'json',
  ],
  [
    'nuevaConfiguracionGrupoFichaje',
    () => S.nuevaConfiguracionGrupoFichaje(grupo),
    'POST',
    '/configuracionGrupoFichaje',
    'json',
    json(grupo),
  ],
  [
    'setConfiguracionGrupoFichaje',
    () => S.setConfiguracionGrupoFichaje(grupo),
    'PUT',
    '/configuracionGrupoFichaje/1',
    'json',
    json(grupo),
  ],
  [
    'eliminarConfiguracionGrupoFichaje',
    () => S.eliminarConfiguracionGrupoFichaje(1),
    'DELETE',
    '/configuracionGrupoFichaje/1',
    'ninguno',
  ],
  [
    'getJornadasDetalladas takes dates as days',
    () => S.getJornadasDetalladas(2, makeDate(2026, 2, 1, 23, 59), '2026-03-02'),
    'GET',
    '/jornada_detallada/2/2026-03-01/2026-03-02',
    'json',
  ],
  [
    'getObservacionesRecientes',
    () => S.getObservacionesRecientes(5),
    'GET',
    '/observacionesRecientes/5',
    'json',
  ],
  ['setJornada', () => S.setJornada(jornada), 'PUT', `/jornada_detallada/${ahora}`, 'json', json(jornada)],
  [
    'nuevaJornada',
    () => S.nuevaJornada(jornada),
    'POST',
    `/jornada_detallada/${ahora}`,
    'json',
    json(jornada),
  ],
  ['eliminarJornada', () => S.eliminarJornada(4), 'DELETE', '/jornada_detallada/4', 'json'],
];

let fetch: FetchGrabado;

beforeEach(async () => {
  cargarTextosEs();
  CajaMensajesGrabada.instalar();
  KeloClock.set(makeDate(2026, 2, 2, 9, 5, 30));
  fetch = await instalarFetch(new FetchGrabado());
});

describe('ServicioFichaje requests', () => {
  test.each(CASOS)('%s', async (_operacion, llamar, method, ruta, cabeceras, body) => {
    await llamar();
    expect(fetch.peticiones).toEqual([
      {
        url: ROOT + ruta,
        method,
        headers: typeof cabeceras === 'string' ? CABECERAS[cabeceras] : cabeceras,
        ...(body === undefined ? {} : { body }),
      },
    ]);
  });

  test('answers arrive by kind: records as JSON, texts as they are, states as integers, booleans', async () => {
    fetch.responder(
      respuesta(200, [{ idJornada: 4, fecha: '2026-03-02' }]),
      respuesta(200, '10.1.2.3'),
      respuesta(200, '10'),
      respuesta(200, 'true'),
      respuesta(200, [1, 0]),
    );
    expect(await S.getJornadasDetalladas(2, '2026-03-02', '2026-03-02')).toEqual([
      { idJornada: 4, fecha: '2026-03-02' },
    ]);
    expect(await S.getDireccionDeRed()).toBe('10.1.2.3');
    expect(await S.validarJornada(1, 4)).toBe(10);
    expect(await S.eliminarFicha(9)).toBe(true);
    expect(await S.validarJornadas(1, [4], [6])).toEqual([1, 0]);
  });
});

describe('the session-end clock-out request', () => {
  test('is built, not sent: the JSON headers, the remembered session and the program code', () => {
    getPlatform().info.os = 'linux';
    expect(S.getPeticionSalidaCierreSesion('yq-41', 'rmt-9f')).toEqual({
      url: `${ROOT}/salidaCierreSesion`,
      headers: {
        Accept: 'application/json',
        'Content-type': 'application/json; charset=UTF-8',
        yqid: 'yq-41',
        rmt: 'rmt-9f',
        programaCliente: 'QUORVIA_KELO_DESKTOP_NATIVO_LINUX',
      },
    });
    expect(fetch.peticiones).toEqual([]);
  });
});
