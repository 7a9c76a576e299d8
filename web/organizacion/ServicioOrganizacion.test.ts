import { registrarModulosServidor } from '../pruebas/modulosServidor';
import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import { CajaMensajesGrabada } from '../pruebas/CajaMensajesGrabada';
import { FetchGrabado, instalarFetch, respuesta } from '../pruebas/FetchGrabado';
import { cargarTextosEs } from '../pruebas/textos';
import { servicioOrganizacionRegistry } from '../server/registros/registros';
import { extensionesStore, type ServicioTiemposStore } from '../server/store/extensionesStore';
import { Ausencia } from '../server/registros/organizacion/Ausencia';
import { Calendario } from '../server/registros/organizacion/Calendario';
import { CentroTrabajo } from '../server/registros/organizacion/CentroTrabajo';
import { ConfiguracionOrganizacion } from '../server/registros/organizacion/ConfiguracionOrganizacion';
import { Departamento } from '../server/registros/organizacion/Departamento';
import { DetalleHoraHorario } from './entidades/DetalleHoraHorario';
import { Fiesta } from '../server/registros/organizacion/Fiesta';
import { HoraHorario } from './entidades/HoraHorario';
import { Horario } from '../server/registros/organizacion/Horario';
import { Perfil } from '../server/registros/organizacion/Perfil';
import { TipoAusencia } from '../server/registros/organizacion/TipoAusencia';
import { TipoTrabajo } from '../server/registros/organizacion/TipoTrabajo';
import { ServicioOrganizacion } from './ServicioOrganizacion';

// The application's start registers these parts; the code under test reaches them through the registries.
registrarModulosServidor();

const ROOT = 'https://app.quorvia.example/QuorviaWeb/restkelo/org';

const SIN_CACHE = { pragma: 'no-cache', 'cache-control': 'no-cache' };
const CABECERAS = {
  json: { ...SIN_CACHE, Accept: 'application/json', 'Content-type': 'application/json; charset=UTF-8' },
  form: { ...SIN_CACHE, 'Content-Type': 'application/x-www-form-urlencoded; charset=UTF-8' },
  none: SIN_CACHE,
  ical: { ...SIN_CACHE, Accept: 'text/calendar' },
};

const S = ServicioOrganizacion;
const ct = new CentroTrabajo({ idCentroTrabajo: 3, nombre: 'Sede' });
const dep = new Departamento({ idDepartamento: 4, nombre: 'I+D' });
const tipo = new TipoTrabajo({ idTipoTrabajo: 5, nombre: 'Diseño' });
const perfil = new Perfil({ idPerfil: 6, nombre: 'Senior', tarifa: 50 });
const fiestas = [new Fiesta({ idFiesta: 11 }), new Fiesta({ idFiesta: 12 })];
const horarios = [new Horario({ idHorario: 21 }), new Horario({ idHorario: 22 })];
const ausencia = new Ausencia({ idAusencia: 9, idPersonal: 7, fechaInicio: '2025-03-10' });
const cuerpo = (valor: { obj(): unknown } | { obj(): unknown }[]) =>
  JSON.stringify(Array.isArray(valor) ? valor.map((v) => v.obj()) : valor.obj());

// [operation, call, method, path under ROOT, header set, body]
const CASOS: [string, () => Promise<unknown>, string, string, keyof typeof CABECERAS, string?][] = [
  [
    'getConfiguracionOrganizacion',
    () => S.getConfiguracionOrganizacion(),
    'GET',
    '/configuracionOrg',
    'json',
  ],
  [
    'setConfiguracionOrganizacion',
    () => S.setConfiguracionOrganizacion(new ConfiguracionOrganizacion({ id: 1 })),
    'POST',
    '/configuracionOrg',
    'json',
    cuerpo(new ConfiguracionOrganizacion({ id: 1 })),
  ],
  ['getCentrosTrabajoEmpresa', () => S.getCentrosTrabajoEmpresa(), 'GET', '/centroTrabajo', 'json'],
  ['setCentroTrabajo', () => S.setCentroTrabajo(ct), 'PUT', '/centroTrabajo', 'json', cuerpo(ct)],
  ['delCentroTrabajo', () => S.delCentroTrabajo(3), 'DELETE', '/centroTrabajo/3', 'none'],
  ['newCentroTrabajo', () => S.newCentroTrabajo(ct), 'POST', '/centroTrabajo', 'json', cuerpo(ct)],
  [
    'getDependenciasCentroTrabajo',
    () => S.getDependenciasCentroTrabajo(3),
    'GET',
    '/centroTrabajo/3/dependencias',
    'json',
  ],
  [
    'deshabilitarCentroTrabajo',
    () => S.deshabilitarCentroTrabajo(3, 0),
    'PUT',
    '/centroTrabajo/3/deshabilitado/0',
    'none',
  ],
  ['getDepartamentosEmpresa', () => S.getDepartamentosEmpresa(), 'GET', '/departamento', 'json'],
  ['setDepartamento', () => S.setDepartamento(dep), 'PUT', '/departamento', 'json', cuerpo(dep)],
  ['delDepartamento', () => S.delDepartamento(4), 'DELETE', '/departamento/4', 'json'],
  ['newDepartamento', () => S.newDepartamento(dep), 'POST', '/departamento', 'json', cuerpo(dep)],
  [
    'getDependenciasDepartamento',
    () => S.getDependenciasDepartamento(4),
    'GET',
    '/departamento/4/dependencias',
    'json',
  ],
  [
    'deshabilitarDepartamento',
    () => S.deshabilitarDepartamento(4, 2),
    'PUT',
    '/departamento/4/deshabilitado/2',
    'none',
  ],
  [
    'getDelegadosDepartamento',
    () => S.getDelegadosDepartamento(4),
    'GET',
    '/departamento/delegado/4',
    'json',
  ],
  [
    'newDelegadoDepartamento',
    () => S.newDelegadoDepartamento(4, 7),
    'POST',
    '/departamento/delegado/4/7',
    'json',
  ],
  [
    'delDelegadoDepartamento',
    () => S.delDelegadoDepartamento(4, 7),
    'DELETE',
    '/departamento/delegado/4/7',
    'json',
  ],
  ['getTiposTrabajoEmpresa', () => S.getTiposTrabajoEmpresa(), 'GET', '/tipoTrabajo', 'json'],
  ['setTipoTrabajo', () => S.setTipoTrabajo(tipo), 'PUT', '/tipoTrabajo', 'json', cuerpo(tipo)],
  ['delTipoTrabajo', () => S.delTipoTrabajo(5), 'DELETE', '/tipoTrabajo/5', 'json'],
  ['newTipoTrabajo', () => S.newTipoTrabajo(tipo), 'POST', '/tipoTrabajo', 'json', cuerpo(tipo)],
  ['getPerfilesEmpresa', () => S.getPerfilesEmpresa(), 'GET', '/perfil', 'json'],
  [
    'setPerfil with a date',
    () => S.setPerfil(perfil, new Date(2025, 5, 1)),
    'PUT',
    '/perfil/2025-06-01',
    'json',
    cuerpo(perfil),
  ],
  ['setPerfil without a date', () => S.setPerfil(perfil), 'PUT', '/perfil/null', 'json', cuerpo(perfil)],
  ['delPerfil', () => S.delPerfil(6), 'DELETE', '/perfil/6', 'none'],
  ['newPerfil', () => S.newPerfil(perfil), 'POST', '/perfil', 'json', cuerpo(perfil)],
  [
    'getHistoricoTarifasPerfil',
    () => S.getHistoricoTarifasPerfil(6),
    'GET',
    '/perfil/historicoTarifas/6',
    'json',
  ],
  ['getDependenciasPerfil', () => S.getDependenciasPerfil(6), 'GET', '/perfil/6/dependencias', 'json'],
  [
    'deshabilitarPerfil',
    () => S.deshabilitarPerfil(6, 2, '2025-07-01'),
    'PUT',
    '/perfil/6/deshabilitado/2/2025-07-01',
    'none',
  ],
  [
    'deshabilitarPerfil without a date',
    () => S.deshabilitarPerfil(6, 0),
    'PUT',
    '/perfil/6/deshabilitado/0/null',
    'none',
  ],
  [
    'getCalendariosEmpresa',
    () => S.getCalendariosEmpresa([2024, 2025]),
    'GET',
    '/calendario/empresa/2024,2025',
    'json',
  ],
  [
    'setCalendario',
    () => S.setCalendario(new Calendario({ idCalendario: 8 })),
    'PUT',
    '/calendario',
    'json',
    cuerpo(new Calendario({ idCalendario: 8 })),
  ],
  ['delCalendario', () => S.delCalendario(8), 'DELETE', '/calendario/8', 'json'],
  [
    'newCalendario',
    () => S.newCalendario(new Calendario()),
    'POST',
    '/calendario',
    'json',
    cuerpo(new Calendario()),
  ],
  ['getFiestas', () => S.getFiestas(8), 'GET', '/fiestas/8', 'json'],
  ['exportarFiestas', () => S.exportarFiestas(8), 'GET', '/fiestas/8/exportar', 'ical'],
  [
    'enviarExportacionFiestas',
    () => S.enviarExportacionFiestas(8, 7),
    'POST',
    '/fiestas/8/exportar/email/7',
    'json',
  ],
  ['setFiestas', () => S.setFiestas(fiestas), 'PUT', '/fiestas', 'json', cuerpo(fiestas)],
  ['delFiestas', () => S.delFiestas(fiestas), 'DELETE', '/fiestas/11,12', 'json'],
  ['newFiestas', () => S.newFiestas(fiestas), 'POST', '/fiestas', 'json', cuerpo(fiestas)],
  [
    'getFestivosImportables',
    () => S.getFestivosImportables(2025, 'ES-MD'),
    'GET',
    '/festivos/importables/2025/ES-MD',
    'json',
  ],
  ['getHorarios', () => S.getHorarios(8), 'GET', '/horarios/8', 'json'],
  ['setHorarios', () => S.setHorarios(horarios), 'PUT', '/horarios', 'json', cuerpo(horarios)],
  ['delHorarios', () => S.delHorarios(horarios), 'DELETE', '/horarios/21,22', 'json'],
  ['newHorarios', () => S.newHorarios(horarios), 'POST', '/horarios', 'json', cuerpo(horarios)],
  [
    'getHoraHorarios of a calendar',
    () => S.getHoraHorarios(8),
    'GET',
    '/horaHorarios?idCalendario=8',
    'json',
  ],
  ['getHoraHorarios of all', () => S.getHoraHorarios(0), 'GET', '/horaHorarios', 'json'],
  [
    'newHoraHorario',
    () => S.newHoraHorario(new HoraHorario({ nombre: 'Mañana' })),
    'POST',
    '/horaHorarios',
    'json',
    cuerpo(new HoraHorario({ nombre: 'Mañana' })),
  ],
  [
    'setHoraHorario',
    () => S.setHoraHorario(new HoraHorario({ idHoraHorario: 2 })),
    'PUT',
    '/horaHorarios',
    'json',
    cuerpo(new HoraHorario({ idHoraHorario: 2 })),
  ],
  ['delHoraHorario', () => S.delHoraHorario(2), 'DELETE', '/horaHorarios/2', 'json'],
  ['getDetalleHoraHorarios', () => S.getDetalleHoraHorarios(2), 'GET', '/horaHorariosDetalle/2', 'json'],
  [
    'setDetalleHoraHorario',
    () => S.setDetalleHoraHorario(2, [new DetalleHoraHorario({ esEntrada: true, lunes: 480 })]),
    'PUT',
    '/horaHorariosDetalle/2',
    'json',
    cuerpo([new DetalleHoraHorario({ esEntrada: true, lunes: 480 })]),
  ],
  [
    'getAsignacionesCalendario',
    () => S.getAsignacionesCalendario(8),
    'GET',
    '/asignacionesCalendario/8',
    'json',
  ],
  [
    'getCalendarioAsignadoAEmpresa',
    () => S.getCalendarioAsignadoAEmpresa(2025),
    'GET',
    '/asignacionesCalendario/empresa/2025',
    'json',
  ],
  [
    'getCalendarioAsignadoACentroTrabajo',
    () => S.getCalendarioAsignadoACentroTrabajo(2025, 7),
    'GET',
    '/asignacionesCalendario/centroTrabajo/7/2025',
    'json',
  ],
  [
    'getCalendarioAsignadoAPersonal',
    () => S.getCalendarioAsignadoAPersonal(7, 2025),
    'GET',
    '/asignacionesCalendario/personal/7/2025',
    'json',
  ],
  [
    'getCalendarioPersonal',
    () => S.getCalendarioPersonal(7, 2025),
    'GET',
    '/calendarioPersonal/7/2025',
    'json',
  ],
  [
    'setCalendarioAsignado',
    () => S.setCalendarioAsignado(false, 3, 0, 8),
    'POST',
    '/asignacionesCalendario',
    'form',
    'aEmpresa=false&idCentroTrabajo=3&idPersonal=0&idCalendario=8',
  ],
  [
    'delCalendarioAsignado',
    () => S.delCalendarioAsignado(true, 0, 0, 2025),
    'DELETE',
    '/asignacionesCalendario',
    'form',
    'aEmpresa=true&idCentroTrabajo=0&idPersonal=0&periodo=2025',
  ],
  ['getTipoAusencia', () => S.getTipoAusencia(), 'GET', '/tipoAusencia', 'json'],
  [
    'newTipoAusencia',
    () => S.newTipoAusencia(new TipoAusencia({ nombre: 'Boda' })),
    'POST',
    '/tipoAusencia',
    'json',
    cuerpo(new TipoAusencia({ nombre: 'Boda' })),
  ],
  ['delTipoAusencia', () => S.delTipoAusencia(3), 'DELETE', '/tipoAusencia/3', 'json'],
  [
    'setTipoAusencia',
    () => S.setTipoAusencia(new TipoAusencia({ idTipoAusencia: 3 })),
    'PUT',
    '/tipoAusencia',
    'json',
    cuerpo(new TipoAusencia({ idTipoAusencia: 3 })),
  ],
  [
    'getAusencias',
    () => S.getAusencias(7, new Date(2025, 0, 1), '2025-12-31'),
    'GET',
    '/ausencias/7/2025-01-01/2025-12-31',
    'json',
  ],
  ['newAusencia', () => S.newAusencia(ausencia, true), 'POST', '/ausencias/7/true', 'json', cuerpo(ausencia)],
  [
    'setAusencia',
    () => S.setAusencia(ausencia, false),
    'PUT',
    '/ausencias/7/false',
    'json',
    cuerpo(ausencia),
  ],
  ['delAusencia', () => S.delAusencia(9), 'DELETE', '/ausencias/9', 'json'],
  [
    'setEstadoAusencia with a reason',
    () => S.setEstadoAusencia(9, 'RECHAZADO', 'Falta "personal"'),
    'PUT',
    '/ausencia/9/estado/RECHAZADO',
    'json',
    '"Falta \\"personal\\""',
  ],
  [
    'setEstadoAusencia without one',
    () => S.setEstadoAusencia(9, 'CONCEDIDO', undefined),
    'PUT',
    '/ausencia/9/estado/CONCEDIDO',
    'json',
    'null',
  ],
  ['getEstadoVacaciones', () => S.getEstadoVacaciones(7, 2025), 'GET', '/estadoVacaciones/7/2025', 'json'],
  [
    'getAusenciasValidacion',
    () => S.getAusenciasValidacion([7, 8], '2025-01-01', '2025-01-31'),
    'GET',
    '/ausencias/validacion/7,8/2025-01-01/2025-01-31',
    'json',
  ],
  [
    'getJustificantesAusencia',
    () => S.getJustificantesAusencia(9),
    'GET',
    '/ausencia/justificante/9',
    'json',
  ],
  [
    'eliminarJustificanteAusencia',
    () => S.eliminarJustificanteAusencia(15),
    'DELETE',
    '/ausencia/justificante/15',
    'json',
  ],
  [
    'setNombreJustificanteAusencia',
    () => S.setNombreJustificanteAusencia(15, 'parte médico.pdf'),
    'PUT',
    '/ausencia/justificante/15',
    'json',
    'parte médico.pdf',
  ],
];

let fetch: FetchGrabado;

beforeEach(async () => {
  cargarTextosEs();
  CajaMensajesGrabada.instalar();
  fetch = await instalarFetch(new FetchGrabado());
});

afterEach(() => {
  delete extensionesStore.servicioTiempos;
});

describe('ServicioOrganizacion requests', () => {
  test.each(CASOS)('%s', async (_operacion, llamar, method, ruta, conjunto, body) => {
    await llamar();
    expect(fetch.peticiones).toEqual([
      { url: ROOT + ruta, method, headers: CABECERAS[conjunto], ...(body === undefined ? {} : { body }) },
    ]);
  });

  test('a value in a path cannot reach another resource', async () => {
    await S.getFestivosImportables(2025, '../../core/usuario?');
    expect(fetch.peticiones[0].url).toBe(`${ROOT}/festivos/importables/2025/..%2F..%2Fcore%2Fusuario%3F`);
  });

  test('answers arrive by kind: records as JSON, the iCalendar text as it is, booleans', async () => {
    fetch.responder(
      respuesta(200, [{ idDepartamento: 1, nombre: 'Dirección' }]),
      respuesta(200, 'BEGIN:VCALENDAR\r\nEND:VCALENDAR'),
      respuesta(200, 'true'),
    );
    expect(await S.getDepartamentosEmpresa()).toEqual([{ idDepartamento: 1, nombre: 'Dirección' }]);
    expect(await S.exportarFiestas(8)).toBe('BEGIN:VCALENDAR\r\nEND:VCALENDAR');
    expect(await S.delCalendario(8)).toBe(true);
  });

  test('the module registers the class for the shared layer', () => {
    expect(servicioOrganizacionRegistry.get()).toBe(ServicioOrganizacion);
  });
});

describe('clients and groups live in the time-sheet service', () => {
  const llamadas = [
    'getGruposEmpresa',
    'getClientes',
    'getClientesVisibles',
    'getClientesAsignados',
  ] as const;

  test('each call is forwarded with its arguments, and nothing goes to the organisation paths', async () => {
    const recibidas: unknown[][] = [];
    const registrar =
      (nombre: string) =>
      (...argumentos: unknown[]) => {
        recibidas.push([nombre, ...argumentos]);
        return Promise.resolve(nombre);
      };
    extensionesStore.servicioTiempos = Object.fromEntries(
      [...llamadas, 'newGrupo', 'setGrupo', 'delGrupo', 'newCliente', 'setCliente', 'delCliente'].map((n) => [
        n,
        registrar(n),
      ]),
    ) as unknown as ServicioTiemposStore;
    const grupo = { idGrupo: 2 };
    expect(await S.getClientes()).toBe('getClientes');
    await S.getGruposEmpresa(undefined, true);
    await S.getClientesVisibles();
    await S.getClientesAsignados();
    await S.newGrupo(grupo);
    await S.setGrupo(grupo);
    await S.delGrupo(2, undefined, true);
    await S.newCliente({ idCliente: 0 });
    await S.setCliente({ idCliente: 4 });
    await S.delCliente(4);
    expect(recibidas).toEqual([
      ['getClientes', undefined, undefined],
      ['getGruposEmpresa', undefined, true],
      ['getClientesVisibles', undefined, undefined],
      ['getClientesAsignados', undefined, undefined],
      ['newGrupo', grupo, undefined, undefined],
      ['setGrupo', grupo, undefined, undefined],
      ['delGrupo', 2, undefined, true],
      ['newCliente', { idCliente: 0 }, undefined, undefined],
      ['setCliente', { idCliente: 4 }, undefined, undefined],
      ['delCliente', 4, undefined, undefined],
    ]);
    expect(fetch.peticiones).toEqual([]);
  });

  test('without the time-sheet service they fail plainly', () => {
    expect(() => S.getClientes()).toThrow('ServicioTiempos no registrado.');
  });
});
