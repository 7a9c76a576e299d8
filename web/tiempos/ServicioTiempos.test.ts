import { registrarModulosServidor } from '../pruebas/modulosServidor';
import { beforeEach, describe, expect, test } from 'vitest';
import { CajaMensajesGrabada } from '../pruebas/CajaMensajesGrabada';
import { FetchGrabado, instalarFetch, respuesta } from '../pruebas/FetchGrabado';
import { cargarTextosEs } from '../pruebas/textos';
import { CentroCoste } from './entidades/CentroCoste';
import { Cliente } from './entidades/Cliente';
import { ConfiguracionTiempos } from './entidades/ConfiguracionTiempos';
import { DetallePresupuesto } from './entidades/DetallePresupuesto';
import { ParteTiempo } from './entidades/ParteTiempo';
import { Presupuesto } from './entidades/Presupuesto';
import { ServicioTiempos as S } from './ServicioTiempos';

registrarModulosServidor();

const ROOT = 'https://app.quorvia.example/QuorviaWeb/restkelo/pts';
const SIN_CACHE = { pragma: 'no-cache', 'cache-control': 'no-cache' };
const JSON_ = { ...SIN_CACHE, Accept: 'application/json', 'Content-type': 'application/json; charset=UTF-8' };

const configuracion = new ConfiguracionTiempos({ id: 1, usarHoraInicio: true, fechaBloqueoGlobal: '' });
const cliente = new Cliente({ idCliente: 4, nombre: 'Metalúrgica', codigo: 'MEB' });
const centro = new CentroCoste({ idCentroCoste: 3, nombre: 'Nave', codigo: null });
const parte = new ParteTiempo({
  idParteTiempo: 0,
  fecha: '2026-03-02',
  idCentroCoste: 3,
  idActividad: 1,
  duracion: 90,
});
const presupuesto = new Presupuesto({
  idPresupuesto: 5,
  idCentroCoste: 3,
  fechaInicio: '2026-01-01',
  fechaFin: '2026-12-31',
});
const detalle = new DetallePresupuesto({ idDetalle: 0, idPresupuesto: 5, minutos: 60 });
const miembro = { idPersonal: 2, idCentroCoste: 3, rol: 'USUARIO' as const };
const texto = { id: { codigo: 'CLIENTE' as const, idioma: 'en' }, singular: 'Customer', plural: 'Customers' };
const movimiento = { idCCOrigen: 3, idCCDestino: 4, idsUsuario: [], eliminarCC: false };
const etiquetado = { idCC: 3, idEtiqueta: 2, sinEtiquetar: true, idDepartamento: 0, idPersonal: 0 };
const json = (valor: unknown) =>
  JSON.stringify(valor instanceof Object && 'obj' in valor ? (valor as { obj(): unknown }).obj() : valor);

// [operation, call, method, path under ROOT, body]; every one of these carries the JSON headers
const CASOS: [string, () => Promise<unknown>, string, string, string?][] = [
  ['getConfiguracionTiempos', () => S.getConfiguracionTiempos(), 'GET', '/configuracionTiempos'],
  [
    'setConfiguracionTiempos',
    () => S.setConfiguracionTiempos(configuracion),
    'PUT',
    '/configuracionTiempos',
    json(configuracion),
  ],
  ['getTextosAlternativos', () => S.getTextosAlternativos(), 'GET', '/textosAlternativos'],
  [
    'setTextosAlternativos',
    () => S.setTextosAlternativos('en', [texto]),
    'PUT',
    '/textosAlternativos/en',
    json([texto]),
  ],
  ['delTextosAlternativos', () => S.delTextosAlternativos('en'), 'DELETE', '/textosAlternativos/en'],
  ['getGruposEmpresa', () => S.getGruposEmpresa(), 'GET', '/grupo'],
  [
    'newGrupo',
    () => S.newGrupo({ idGrupo: 0, nombre: 'Pub' }),
    'POST',
    '/grupo',
    '{"idGrupo":0,"nombre":"Pub"}',
  ],
  [
    'setGrupo',
    () => S.setGrupo({ idGrupo: 2, nombre: 'Pub' }),
    'PUT',
    '/grupo',
    '{"idGrupo":2,"nombre":"Pub"}',
  ],
  ['delGrupo', () => S.delGrupo(2), 'DELETE', '/grupo/2'],
  ['getClientes', () => S.getClientes(), 'GET', '/cliente'],
  ['getClientesVisibles', () => S.getClientesVisibles(), 'GET', '/clienteVisible'],
  ['getClientesAsignados', () => S.getClientesAsignados(), 'GET', '/clienteAsignado'],
  ['getClientesAsignadosDe', () => S.getClientesAsignadosDe(7), 'GET', '/clienteAsignado/personal/7'],
  ['newCliente', () => S.newCliente(cliente), 'POST', '/cliente', json(cliente)],
  ['setCliente', () => S.setCliente(cliente), 'PUT', '/cliente', json(cliente)],
  ['delCliente', () => S.delCliente(4), 'DELETE', '/cliente/4'],
  ['getCentrosCoste', () => S.getCentrosCoste(true), 'GET', '/centrocoste/true'],
  ['getCentroCoste', () => S.getCentroCoste(3), 'GET', '/centrocoste/id/3'],
  ['getCentrosCostePorIds', () => S.getCentrosCostePorIds([3, 9]), 'POST', '/centrocoste/ids', '[3,9]'],
  ['getCentrosCosteVisibles', () => S.getCentrosCosteVisibles(false), 'GET', '/centrocosteVisible/false'],
  ['getCentrosCosteAsignados', () => S.getCentrosCosteAsignados(true), 'GET', '/centrocosteAsignado/true'],
  [
    'getCentrosCosteAsignadosDe',
    () => S.getCentrosCosteAsignadosDe(7),
    'GET',
    '/centrocosteAsignado/personal/7',
  ],
  [
    'getCentrosCosteSinPartesDesde',
    () => S.getCentrosCosteSinPartesDesde(new Date(2026, 0, 31, 22)),
    'GET',
    '/centrocosteSinPartes/2026-01-31',
  ],
  ['newCentroCoste keeps a null code', () => S.newCentroCoste(centro), 'POST', '/centrocoste', json(centro)],
  ['setCentroCoste', () => S.setCentroCoste(centro), 'PUT', '/centrocoste', json(centro)],
  ['delCentroCoste', () => S.delCentroCoste(3), 'DELETE', '/centrocoste/3'],
  ['getEquipo', () => S.getEquipo(3, false), 'GET', '/equipo/3/false'],
  ['setEquipo', () => S.setEquipo(3, [miembro], true), 'POST', '/equipo/3/true', json([miembro])],
  ['equipoExiste', () => S.equipoExiste(3), 'GET', '/equipo/3/existe'],
  ['setRolEnEquipo', () => S.setRolEnEquipo(3, 2, 'MANAGER'), 'POST', '/equipo/3/rol/2/MANAGER'],
  ['getEquiposAsignados', () => S.getEquiposAsignados(2), 'GET', '/getEquiposAsignados?idPersonal=2'],
  [
    'actualizarEquiposAsignados',
    () => S.actualizarEquiposAsignados(2, [miembro], [4, 5], false),
    'POST',
    '/actualizarEquiposAsignados/2/false/4,5',
    json([miembro]),
  ],
  [
    'actualizarEquiposAsignados without removals',
    () => S.actualizarEquiposAsignados(2, [], [], true),
    'POST',
    '/actualizarEquiposAsignados/2/true/null',
    '[]',
  ],
  ['getActividades', () => S.getActividades(false), 'GET', '/actividad/false'],
  [
    'newActividad',
    () => S.newActividad({ idActividad: 0, nombre: 'Diseño' }),
    'POST',
    '/actividad',
    '{"idActividad":0,"nombre":"Diseño"}',
  ],
  [
    'setActividad',
    () => S.setActividad({ idActividad: 1, nombre: 'Diseño' }),
    'PUT',
    '/actividad',
    '{"idActividad":1,"nombre":"Diseño"}',
  ],
  ['delActividad', () => S.delActividad(1), 'DELETE', '/actividad/1'],
  ['getActividadesDepartamento', () => S.getActividadesDepartamento(), 'GET', '/actividadDepartamento'],
  [
    'setActividadesDepartamento',
    () => S.setActividadesDepartamento(3, [{ idActividad: 1 }]),
    'PUT',
    '/actividadDepartamento/3',
    '[{"idActividad":1}]',
  ],
  ['getEtiquetas', () => S.getEtiquetas(), 'GET', '/etiqueta'],
  [
    'newEtiqueta',
    () => S.newEtiqueta({ idEtiqueta: 0, nombre: 'Guardia' }),
    'POST',
    '/etiqueta',
    '{"idEtiqueta":0,"nombre":"Guardia"}',
  ],
  ['setEtiqueta', () => S.setEtiqueta({ idEtiqueta: 3 }), 'PUT', '/etiqueta', '{"idEtiqueta":3}'],
  ['delEtiqueta', () => S.delEtiqueta(3), 'DELETE', '/etiqueta/3'],
  ['getGruposActividad', () => S.getGruposActividad(), 'GET', '/grupoActividad'],
  [
    'newGrupoActividad',
    () => S.newGrupoActividad({ idGrupoActividad: 0 }),
    'POST',
    '/grupoActividad',
    '{"idGrupoActividad":0}',
  ],
  [
    'setGrupoActividad',
    () => S.setGrupoActividad({ idGrupoActividad: 1 }),
    'PUT',
    '/grupoActividad',
    '{"idGrupoActividad":1}',
  ],
  ['delGrupoActividad', () => S.delGrupoActividad(1), 'DELETE', '/grupoActividad/1'],
  ['getGruposEtiqueta', () => S.getGruposEtiqueta(), 'GET', '/grupoEtiqueta'],
  [
    'newGrupoEtiqueta',
    () => S.newGrupoEtiqueta({ idGrupoEtiqueta: 0 }),
    'POST',
    '/grupoEtiqueta',
    '{"idGrupoEtiqueta":0}',
  ],
  [
    'setGrupoEtiqueta',
    () => S.setGrupoEtiqueta({ idGrupoEtiqueta: 1 }),
    'PUT',
    '/grupoEtiqueta',
    '{"idGrupoEtiqueta":1}',
  ],
  ['delGrupoEtiqueta', () => S.delGrupoEtiqueta(1), 'DELETE', '/grupoEtiqueta/1'],
  ['getGruposEtiquetas', () => S.getGruposEtiquetas(), 'GET', '/getGruposEtiquetas'],
  [
    'getPartes',
    () => S.getPartes(2, '2026-03-01', new Date(2026, 2, 15, 23, 59)),
    'GET',
    '/partes/2/2026-03-01/2026-03-15',
  ],
  ['getPartesPropuestos', () => S.getPartesPropuestos(2), 'GET', '/partesPropuestos/2'],
  ['newParte', () => S.newParte(parte), 'POST', '/partes', json(parte)],
  ['setPartes', () => S.setPartes([parte, parte.obj()]), 'PUT', '/partes', json([parte.obj(), parte.obj()])],
  ['delParte', () => S.delParte(12), 'DELETE', '/partes/12'],
  ['getJustificantesParteTiempo', () => S.getJustificantesParteTiempo(12), 'GET', '/partes/12/justificantes'],
  [
    'delJustificanteParteTiempo',
    () => S.delJustificanteParteTiempo(12, 3),
    'DELETE',
    '/partes/12/justificantes/3',
  ],
  ['getCentroCosteICAC', () => S.getCentroCosteICAC(3), 'GET', '/icac/cc/3'],
  [
    'setCentroCosteICAC',
    () => S.setCentroCosteICAC({ idCentroCoste: 3, seReporta: true }),
    'POST',
    '/icac/cc',
    '{"idCentroCoste":3,"seReporta":true}',
  ],
  ['getPersonalICAC', () => S.getPersonalICAC(2), 'GET', '/icac/personal/2'],
  [
    'setPersonalICAC',
    () => S.setPersonalICAC({ idPersonal: 2 }),
    'POST',
    '/icac/personal',
    '{"idPersonal":2}',
  ],
  ['getPresupuestos without dates', () => S.getPresupuestos(3), 'GET', '/getPresupuestos/3/null/null'],
  [
    'getPresupuestos with dates',
    () => S.getPresupuestos(3, '2026-01-01', '2026-06-30'),
    'GET',
    '/getPresupuestos/3/2026-01-01/2026-06-30',
  ],
  ['getPresupuesto', () => S.getPresupuesto(5), 'GET', '/getPresupuesto/5'],
  ['nuevoPresupuesto', () => S.nuevoPresupuesto(presupuesto), 'POST', '/nuevoPresupuesto', json(presupuesto)],
  ['setPresupuesto', () => S.setPresupuesto(presupuesto), 'PUT', '/setPresupuesto', json(presupuesto)],
  [
    'eliminarPresupuesto sends the budget',
    () => S.eliminarPresupuesto(presupuesto),
    'DELETE',
    '/eliminarPresupuesto',
    json(presupuesto),
  ],
  ['getDetallesPresupuesto', () => S.getDetallesPresupuesto(5), 'GET', '/getDetallesPresupuesto/5'],
  [
    'setDetallesPresupuestoFinales',
    () => S.setDetallesPresupuestoFinales([detalle]),
    'POST',
    '/setDetallesPresupuestoFinales',
    json([detalle]),
  ],
  [
    'nuevosDetallesPresupuesto',
    () => S.nuevosDetallesPresupuesto([detalle]),
    'POST',
    '/nuevosDetallesPresupuesto',
    json([detalle]),
  ],
  [
    'getTotalMinutosImputadosPresupuesto',
    () => S.getTotalMinutosImputadosPresupuesto(5),
    'GET',
    '/getTotalMinutosImputadosPresupuesto/5',
  ],
  [
    'getTotalCosteImputadoPresupuesto',
    () => S.getTotalCosteImputadoPresupuesto(5),
    'GET',
    '/getTotalCosteImputadoPresupuesto/5',
  ],
  ['getPersonalPrebloqueo', () => S.getPersonalPrebloqueo(), 'GET', '/getPersonalPrebloqueo'],
  ['setPersonalPrebloqueo', () => S.setPersonalPrebloqueo([2, 7]), 'PUT', '/setPersonalPrebloqueo', '[2,7]'],
  [
    'getPersonalConPeriodoDeGracia',
    () => S.getPersonalConPeriodoDeGracia(),
    'GET',
    '/getPersonalConPeriodoDeGracia',
  ],
  [
    'setPeriodoDeGracia',
    () => S.setPeriodoDeGracia(2, 120, false, '2026-02-01'),
    'PUT',
    '/setPeriodoDeGracia/2/120/false/2026-02-01',
  ],
  [
    'comprobarMovimientoPartesCentroCoste',
    () => S.comprobarMovimientoPartesCentroCoste(movimiento),
    'POST',
    '/partes/movimientoCentroCoste/comprobacion',
    json(movimiento),
  ],
  [
    'moverPartesCentroCoste',
    () => S.moverPartesCentroCoste(movimiento),
    'POST',
    '/partes/movimientoCentroCoste',
    json(movimiento),
  ],
  [
    'comprobarEtiquetadoPartes',
    () => S.comprobarEtiquetadoPartes(etiquetado),
    'POST',
    '/partes/etiquetado/comprobacion',
    json(etiquetado),
  ],
  ['etiquetarPartes', () => S.etiquetarPartes(etiquetado), 'POST', '/partes/etiquetado', json(etiquetado)],
];

let fetch: FetchGrabado;

beforeEach(async () => {
  cargarTextosEs();
  CajaMensajesGrabada.instalar();
  fetch = await instalarFetch(new FetchGrabado());
});

describe('ServicioTiempos requests', () => {
  test.each(CASOS)('%s', async (_operacion, llamar, method, ruta, body) => {
    await llamar();
    expect(fetch.peticiones).toEqual([
      { url: ROOT + ruta, method, headers: JSON_, ...(body === undefined ? {} : { body }) },
    ]);
  });

  test('a receipt goes up as a multipart form, one part named after the file, without the JSON headers', async () => {
    const archivo = new File(['%PDF-1.4'], 'ticket taxi.pdf', { type: 'application/pdf' });
    let formulario: FormData | undefined;
    const nativo = fetch.fetch.bind(fetch);
    fetch.fetch = (url, init = {}) => {
      formulario = init.body as FormData;
      return nativo(url, { ...init, body: null });
    };
    await S.subirJustificanteParteTiempo(12, archivo);
    expect(fetch.peticiones).toEqual([
      { url: `${ROOT}/partes/12/justificantes`, method: 'POST', headers: SIN_CACHE },
    ]);
    const parteArchivo = formulario?.get('ticket taxi.pdf') as File;
    expect([parteArchivo.name, await parteArchivo.text()]).toEqual(['ticket taxi.pdf', '%PDF-1.4']);
    expect(S.getUrlSubidaJustificanteParteTiempo(12)).toBe(`${ROOT}/partes/12/justificantes`);
  });

  test('a receipt comes down as a file with its name', async () => {
    fetch.responder(
      respuesta(200, 'contenido', {
        'Content-Disposition': 'attachment; filename="ticket.pdf"',
        'Content-Type': 'application/pdf',
      }),
    );
    const archivo = await S.descargarJustificanteParteTiempo(12, 3);
    expect(fetch.peticiones.map((p) => `${p.method} ${p.url}`)).toEqual([
      `GET ${ROOT}/partes/12/justificantes/3/archivo`,
    ]);
    expect(archivo?.nombre).toBe('ticket.pdf');
  });

  test('answers by kind: records as JSON, booleans, numbers, and result records of mass changes', async () => {
    fetch.responder(
      respuesta(200, [{ idParteTiempo: 4, horaInicio: null }]),
      respuesta(200, 'true'),
      respuesta(200, 1320),
      respuesta(200, { codigo: 101, mensaje: '3 partes en periodo bloqueado' }),
    );
    expect(await S.getPartes(2, '2026-03-02', '2026-03-02')).toEqual([
      { idParteTiempo: 4, horaInicio: null },
    ]);
    expect(await S.delParte(4)).toBe(true);
    expect(await S.getTotalMinutosImputadosPresupuesto(5)).toBe(1320);
    const resultado = await S.comprobarMovimientoPartesCentroCoste(movimiento);
    expect([resultado?.codigo, resultado?.mensaje]).toEqual([101, '3 partes en periodo bloqueado']);
  });

  test('with lanzar a refusal reaches the caller as the server error, with no message shown', async () => {
    const cajas = CajaMensajesGrabada.instalar();
    fetch.responder(respuesta(409, { codigo: 207, mensaje: 'Periodo bloqueado' }));
    await expect(S.setPartes([parte], undefined, true)).rejects.toMatchObject({
      codigo: 207,
      mensaje: 'Periodo bloqueado',
    });
    expect(cajas.resumen).toEqual([]);
  });
});
