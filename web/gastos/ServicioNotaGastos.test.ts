import { registrarModulosServidor } from '../pruebas/modulosServidor';
import { beforeEach, describe, expect, test } from 'vitest';
import { CajaMensajesGrabada } from '../pruebas/CajaMensajesGrabada';
import { FetchGrabado, instalarFetch, respuesta } from '../pruebas/FetchGrabado';
import { cargarTextosEs } from '../pruebas/textos';
import { ConfiguracionNotasGastos } from './entidades/ConfiguracionNotasGastos';
import { ConfiguracionTipoGasto } from './entidades/ConfiguracionTipoGasto';
import { DetalleNotaGastos } from './entidades/DetalleNotaGastos';
import { EquipoNotaGastos } from './entidades/EquipoNotaGastos';
import { NotaGastos } from './entidades/NotaGastos';
import { ServicioNotaGastos as S } from './ServicioNotaGastos';

registrarModulosServidor();

const ROOT = 'https://app.quorvia.example/QuorviaWeb/restkelo/gastos';
const JSON_ = {
  pragma: 'no-cache',
  'cache-control': 'no-cache',
  Accept: 'application/json',
  'Content-type': 'application/json; charset=UTF-8',
};

const nota = new NotaGastos({ idNotaGastos: 7, descripcion: 'Viaje', anticipo: 20 });
const detalle = new DetalleNotaGastos({ idDetalle: 3, idNotaGastos: 7, importe: 12.5 });
const configuracion = new ConfiguracionNotasGastos({ idConfiguracion: 1, formatoNS: '{añoL4}/{numSerieL4}' });
const equipo = new EquipoNotaGastos({ idEquipo: 1, idValidador: 4 });
const tipo = new ConfiguracionTipoGasto({ idTipoGrasto: 4, tipoGasto: 'KILOMETRAJE', costeUnitario: 0.26 });
const json = (registro: { obj(): unknown }) => JSON.stringify(registro.obj());

// [operation, call, method, path under ROOT, body]; every one of these carries the JSON headers
const CASOS: [string, () => Promise<unknown>, string, string, string?][] = [
  ['getTareasGastosPendientes', () => S.getTareasGastosPendientes(), 'GET', '/tareasGastosPendientes'],
  ['getConfiguracionNotasGastos', () => S.getConfiguracionNotasGastos(), 'GET', '/configuracion'],
  ['getEquipoNotaGastos', () => S.getEquipoNotaGastos(), 'GET', '/equipo'],
  ['getConfiguracionTiposGasto', () => S.getConfiguracionTiposGasto(), 'GET', '/tiposGasto'],
  [
    'setConfiguracionNotasGastos',
    () => S.setConfiguracionNotasGastos(configuracion),
    'PUT',
    '/configuracion',
    json(configuracion),
  ],
  ['setEquipoNotaGastos', () => S.setEquipoNotaGastos(equipo), 'PUT', '/equipo', json(equipo)],
  ['setConfiguracionTipoGasto', () => S.setConfiguracionTipoGasto(tipo), 'PUT', '/tiposGasto', json(tipo)],
  [
    'getNotasGastos, every part in the server’s order',
    () =>
      S.getNotasGastos({
        idPersonal: 2,
        fechaInicio: '2026-01-01',
        fechaFin: new Date(2026, 2, 2),
        estados: ['BORRADOR', 'ENVIADO'],
        descripcion: 'Viaje a Teruel & Huesca',
        idCentroTrabajo: 1,
        soloSiAccionRequerida: true,
      }),
    'GET',
    '/notas?idPersonal=2&fechaInicio=2026-01-01&fechaFin=2026-03-02&estados=BORRADOR%2CENVIADO&descripcion=Viaje+a+Teruel+%26+Huesca&idCentroTrabajo=1&soloSiAccionRequerida=true',
  ],
  [
    'getNotasGastos, without the parts not given',
    () =>
      S.getNotasGastos({
        idPersonal: 0,
        estados: [],
        descripcion: '',
        idCentroTrabajo: 0,
        soloSiAccionRequerida: false,
      }),
    'GET',
    '/notas?idPersonal=0&idCentroTrabajo=0&soloSiAccionRequerida=false',
  ],
  ['nuevaNotaGastos', () => S.nuevaNotaGastos(nota), 'POST', '/notas', json(nota)],
  ['setNotaGastos', () => S.setNotaGastos(nota), 'PUT', '/notas', json(nota)],
  [
    'eliminarNotaGastos, the whole note as body',
    () => S.eliminarNotaGastos(nota),
    'DELETE',
    '/notas',
    json(nota),
  ],
  [
    'setEstadoNotaGastos with a reason',
    () => S.setEstadoNotaGastos(7, 'RECHAZADA_VALIDACION', 'Falta el ticket / 50% & más'),
    'PUT',
    '/notas/7/estado/RECHAZADA_VALIDACION?motivo=Falta%20el%20ticket%20%2F%2050%25%20%26%20m%C3%A1s',
  ],
  [
    'setEstadoNotaGastos, an empty reason is not sent',
    () => S.setEstadoNotaGastos(7, 'RECHAZADA_AUTORIZACION', ''),
    'PUT',
    '/notas/7/estado/RECHAZADA_AUTORIZACION',
  ],
  ['getDetallesNotaGastos', () => S.getDetallesNotaGastos(7), 'GET', '/notas/7/detalles'],
  ['nuevoDetalleNotaGastos', () => S.nuevoDetalleNotaGastos(detalle), 'POST', '/detalles', json(detalle)],
  ['setDetalleNotaGastos', () => S.setDetalleNotaGastos(detalle), 'PUT', '/detalles', json(detalle)],
  [
    'eliminarDetalleNotaGastos',
    () => S.eliminarDetalleNotaGastos(detalle),
    'DELETE',
    '/detalles',
    json(detalle),
  ],
  ['getResponsablesNotaGastos', () => S.getResponsablesNotaGastos(7), 'GET', '/notas/7/responsables'],
  ['getGastosPresupuesto', () => S.getGastosPresupuesto(5, false), 'GET', '/getGastosPresupuesto/5/false'],
];

let fetch: FetchGrabado;

beforeEach(async () => {
  cargarTextosEs();
  CajaMensajesGrabada.instalar();
  fetch = await instalarFetch(new FetchGrabado());
});

describe('ServicioNotaGastos requests', () => {
  test.each(CASOS)('%s', async (_operacion, llamar, method, ruta, body) => {
    await llamar();
    expect(fetch.peticiones).toEqual([
      { url: ROOT + ruta, method, headers: JSON_, ...(body === undefined ? {} : { body }) },
    ]);
  });

  test('a path segment cannot reach another resource', async () => {
    await S.getDetallesNotaGastos('7/../../configuracion');
    expect(fetch.peticiones[0]!.url).toBe(`${ROOT}/notas/7%2F..%2F..%2Fconfiguracion/detalles`);
  });

  test('answers: a budget’s total as a number, a missing chain as nothing, booleans as sent', async () => {
    fetch.responder(respuesta(200, 16.88), respuesta(204), respuesta(200, 'false'));
    expect(await S.getGastosPresupuesto(3, true)).toBe(16.88);
    expect(await S.getEquipoNotaGastos()).toBeUndefined();
    expect(await S.setNotaGastos(nota)).toBe(false);
  });

  test('with lanzar, the server’s refusal reaches the caller with its code and message', async () => {
    fetch.responder(respuesta(409, { codigo: 207, mensaje: 'No es el validador asignado a esta nota' }));
    await expect(S.setEstadoNotaGastos(7, 'VALIDADO', null, undefined, true)).rejects.toMatchObject({
      codigo: 207,
      mensaje: 'No es el validador asignado a esta nota',
    });
  });
});
