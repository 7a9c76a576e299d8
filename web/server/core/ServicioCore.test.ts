import { registrarModulosServidor } from '../../pruebas/modulosServidor';
import { beforeEach, describe, expect, test } from 'vitest';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { CajaMensajesGrabada } from '../../pruebas/CajaMensajesGrabada';
import { FetchGrabado, instalarFetch, respuesta } from '../../pruebas/FetchGrabado';
import { cargarTextosEs } from '../../pruebas/textos';
import { Entidad } from '../registros/Entidad';
import { servicioCoreRegistry, storeRegistry } from '../registros/registros';
import { ServicioPavex2008 } from '../registros/ServicioPavex2008';
import { AbsServicioOrganizacion } from '../registros/AbsServicioOrganizacion';
import { AbsServicioCore } from './AbsServicioCore';
import { ServicioCore } from './ServicioCore';

// The application's start registers these parts; the code under test reaches them through the registries.
registrarModulosServidor();

const BASE = 'https://app.quorvia.example';
const ROOT = `${BASE}/QuorviaWeb/restkelo/core`;
const VENTANA = {} as KeloWindow;

const SIN_CACHE = { pragma: 'no-cache', 'cache-control': 'no-cache' };
const CABECERAS = {
  json: { ...SIN_CACHE, Accept: 'application/json', 'Content-type': 'application/json; charset=UTF-8' },
  form: { ...SIN_CACHE, 'Content-Type': 'application/x-www-form-urlencoded; charset=UTF-8' },
  text: { ...SIN_CACHE, Accept: 'text/plain', 'Content-type': 'text/plain; charset=UTF-8' },
  none: SIN_CACHE,
};

class Persona extends Entidad {
  idPersonal = 7;
  nombre = 'Ana';
  override obj() {
    return { ...super.obj(), serializada: true };
  }
}

let fetch: FetchGrabado;
let cajas: CajaMensajesGrabada;

beforeEach(async () => {
  cargarTextosEs();
  fetch = await instalarFetch(new FetchGrabado());
  cajas = CajaMensajesGrabada.instalar();
  storeRegistry.register({
    getState: () => ({ sesion: { usuario: { idPersonal: 7, email: 'ana+1@demo.test' } } }),
    dispatch: () => undefined,
  });
});

type Operacion = () => Promise<unknown>;
const C = ServicioCore;

// [operation, call, method, path under ROOT, header set, body]
const CASOS: [string, Operacion, string, string, keyof typeof CABECERAS, string?][] = [
  ['desbloquearSesion', () => C.desbloquearSesion(), 'POST', '/desbloquearSesion', 'form', 'email=ana%2B1%40demo.test'],
  ['cerrarSesion', () => C.cerrarSesion(), 'POST', '/cerrarSesion', 'json'],
  ['getWsTicket', () => C.getWsTicket(), 'POST', '/wsTicket', 'json'],
  ['getUsuario', () => C.getUsuario(), 'GET', '/usuario', 'json'],
  ['getModoSoporte', () => C.getModoSoporte(), 'GET', '/modoSoporte', 'json'],
  ['getVersion', () => C.getVersion(), 'GET', '/version', 'json'],
  ['getEstadoSegundoFactor', () => C.getEstadoSegundoFactor(), 'GET', '/segundoFactor', 'json'],
  ['iniciarAltaSegundoFactor', () => C.iniciarAltaSegundoFactor(), 'POST', '/segundoFactor/alta', 'json'],
  ['confirmarAltaSegundoFactor', () => C.confirmarAltaSegundoFactor('123 456'), 'POST', '/segundoFactor/confirmacion', 'form', 'codigo=123+456'],
  ['regenerarCodigosRecuperacion', () => C.regenerarCodigosRecuperacion('c&=x'), 'POST', '/segundoFactor/codigosRecuperacion', 'form', 'clave=c%26%3Dx'],
  ['desactivarSegundoFactor', () => C.desactivarSegundoFactor('clave'), 'POST', '/segundoFactor/desactivacion', 'form', 'clave=clave'],
  ['restablecerSegundoFactor', () => C.restablecerSegundoFactor(12), 'DELETE', '/segundoFactor/12', 'json'],
  ['setClave', () => C.setClave(12, 'nueva1'), 'POST', '/clave', 'form', 'idPersonal=12&clave=nueva1'],
  ['setClaveVerificada', () => C.setClaveVerificada(12, 'vieja', 'nueva1'), 'POST', '/claveVerificada', 'form', 'idPersonal=12&claveActual=vieja&clave=nueva1'],
  ['setClaveAutomatica', () => C.setClaveAutomatica(12), 'POST', '/claveAutomatica/12', 'json'],
  ['getEmpresa', () => C.getEmpresa(), 'GET', '/empresa', 'json'],
  ['setEmpresa', () => C.setEmpresa({ nombre: 'Demo' }), 'PUT', '/empresa', 'json', '{"nombre":"Demo"}'],
  ['getPersonalEmpresa', () => C.getPersonalEmpresa(), 'GET', '/personalEmpresa', 'json'],
  ['getPersonalAdministrar', () => C.getPersonalAdministrar(), 'GET', '/personalAdministrar', 'json'],
  ['newPersonal', () => C.newPersonal(new Persona(), true), 'POST', '/personal/true', 'json', '{"idPersonal":7,"nombre":"Ana","serializada":true}'],
  ['newPersonal without mail', () => C.newPersonal({ nombre: 'B' }, false), 'POST', '/personal/false', 'json', '{"nombre":"B"}'],
  ['setPersonal', () => C.setPersonal(new Persona(), '2026-03-01'), 'PUT', '/personal/2026-03-01', 'json', '{"idPersonal":7,"nombre":"Ana","serializada":true}'],
  ['setPersonal without a date', () => C.setPersonal({ idPersonal: 7 }), 'PUT', '/personal/0', 'json', '{"idPersonal":7}'],
  ['delPersonal', () => C.delPersonal(7), 'DELETE', '/personal/7', 'none'],
  ['asignarRol', () => C.asignarRol(7, 'MANAGER'), 'PUT', '/rol/7/MANAGER', 'json'],
  ['getPermisos', () => C.getPermisos(), 'GET', '/permisos/0', 'json'],
  ['getPermisos of a person', () => C.getPermisos(7), 'GET', '/permisos/7', 'json'],
  ['getPermisosExistentes', () => C.getPermisosExistentes(), 'GET', '/permisosExistentes', 'json'],
  ['asignarPermiso', () => C.asignarPermiso(7, ['ORG_PERSONAL', 'PT_ACTIVIDAD']), 'PUT', '/permisos/7', 'json', '["ORG_PERSONAL","PT_ACTIVIDAD"]'],
  ['getModulos', () => C.getModulos(), 'GET', '/modulos/0', 'json'],
  ['getModulosSesion', () => C.getModulosSesion(), 'GET', '/modulosSesion', 'json'],
  ['getCaracteristicasModulo', () => C.getCaracteristicasModulo('PARTE_TIEMPOS'), 'GET', '/caracteristicasModulo/PARTE_TIEMPOS', 'json'],
  ['getUsuariosModuloActivado', () => C.getUsuariosModuloActivado('FICHAJE'), 'GET', '/usuariosModulo/FICHAJE', 'json'],
  ['getHistoricoTarifas', () => C.getHistoricoTarifas(3), 'GET', '/historico/tarifas/3', 'json'],
  ['getHistoricoPerfil', () => C.getHistoricoPerfil(3), 'GET', '/historico/perfil/3', 'json'],
  ['getHistoricoCentroTrabajo', () => C.getHistoricoCentroTrabajo(3), 'GET', '/historico/centroTrabajo/3', 'json'],
  ['getHistoricoDepartamento', () => C.getHistoricoDepartamento(3), 'GET', '/historico/departamento/3', 'json'],
  ['getLogEntidades', () => C.getLogEntidades('PERSONAL', 7), 'GET', '/log/PERSONAL/7', 'json'],
  ['getLogEntidadesTipo', () => C.getLogEntidadesTipo('CLIENTE'), 'GET', '/log/CLIENTE', 'json'],
  ['getCamposExtra', () => C.getCamposExtra(), 'GET', '/camposExtra', 'json'],
  ['nuevoCampoExtra', () => C.nuevoCampoExtra({ nombre: 'Talla' }), 'POST', '/campoExtra', 'json', '{"nombre":"Talla"}'],
  ['setCampoExtra', () => C.setCampoExtra({ idCampoExtra: 2 }), 'PUT', '/campoExtra', 'json', '{"idCampoExtra":2}'],
  ['eliminarCampoExtra', () => C.eliminarCampoExtra(2), 'DELETE', '/campoExtra/2', 'json'],
  ['getOpcionesUsuario', () => C.getOpcionesUsuario(), 'GET', '/opcionUsuario', 'json'],
  ['getOpcionUsuario', () => C.getOpcionUsuario('LOCALE'), 'GET', '/opcionUsuario/LOCALE', 'json'],
  ['setOpcionUsuario', () => C.setOpcionUsuario({ codigo: 'LOCALE', valor: 'es_ES' }), 'PUT', '/opcionUsuario/LOCALE', 'json', '{"codigo":"LOCALE","valor":"es_ES"}'],
  ['setOpcionesUsuario', () => C.setOpcionesUsuario([{ codigo: 'TEMA', valor: 'X' }]), 'PUT', '/opcionUsuario', 'json', '[{"codigo":"TEMA","valor":"X"}]'],
  ['delOpcionUsuario', () => C.delOpcionUsuario('TEMA'), 'DELETE', '/opcionUsuario/TEMA', 'none'],
  ['getConsejos', () => C.getConsejos(), 'GET', '/consejos', 'json'],
  ['setConsejoEnterado', () => C.setConsejoEnterado('IMPUTAR HORAS/1'), 'PUT', '/consejos/IMPUTAR%20HORAS%2F1/enterado', 'json'],
  ['getAcciones', () => C.getAcciones(1000), 'GET', '/acciones/1000', 'json'],
  ['getIdUltimaAccion', () => C.getIdUltimaAccion(), 'GET', '/idUltimaAccion', 'json'],
  ['getInformesProgramados', () => C.getInformesProgramados(7, true), 'GET', '/informeProgramado/7/true', 'json'],
  ['nuevoInformeProgramado', () => C.nuevoInformeProgramado({ a: 1 }), 'POST', '/informeProgramado', 'json', '{"a":1}'],
  ['setInformeProgramado', () => C.setInformeProgramado({ a: 1 }), 'PUT', '/informeProgramado', 'json', '{"a":1}'],
  ['eliminarInformeProgramado', () => C.eliminarInformeProgramado(4), 'DELETE', '/informeProgramado/4', 'none'],
  ['getProgramasDetallados', () => C.getProgramasDetallados(), 'GET', '/programasDetallados', 'json'],
  ['nuevoProgramaDetallado', () => C.nuevoProgramaDetallado({ p: 1 }), 'POST', '/programasDetallados', 'json', '{"p":1}'],
  ['setProgramaDetallado', () => C.setProgramaDetallado({ p: 1 }), 'PUT', '/programasDetallados', 'json', '{"p":1}'],
  ['eliminarProgramaDetallado', () => C.eliminarProgramaDetallado(4), 'DELETE', '/programasDetallados/4', 'json'],
  ['getUriServidorControlador', () => C.getUriServidorControlador(), 'GET', '/servidorControlador', 'text'],
  ['getImportacion', () => C.getImportacion('PERSONAL'), 'GET', '/importacion/PERSONAL', 'json'],
  ['newImportacion', () => C.newImportacion('plantilla personal.xlsx', 'PERSONAL'), 'POST', '/importacion/PERSONAL', 'json', 'plantilla personal.xlsx'],
  ['setImportacion', () => C.setImportacion({ id: 5 }), 'PUT', '/importacion', 'json', '{"id":5}'],
  ['resetImportacion', () => C.resetImportacion(5), 'DELETE', '/importacion/5', 'json'],
  ['getLogImportaciones', () => C.getLogImportaciones('PERSONAL'), 'GET', '/importacion/log/PERSONAL', 'json'],
  ['eliminarImportacionRegistrada', () => C.eliminarImportacionRegistrada('PERSONAL', 9), 'DELETE', '/importacion/log/PERSONAL/9', 'json'],
  ['getTablasImportacion', () => C.getTablasImportacion(5), 'GET', '/importacion/tablas/5', 'json'],
  ['getDatosImportacion', () => C.getDatosImportacion(5, 'hoja', 0, 100, 'true'), 'GET', '/importacion/datos/5/hoja/0/100/true', 'json'],
  ['comprobarValoresEnTablaImportacion', () => C.comprobarValoresEnTablaImportacion(5), 'GET', '/importacion/comprobacion/5', 'json'],
  ['buscarDuplicadosImportacion', () => C.buscarDuplicadosImportacion(5), 'GET', '/importacion/duplicados/5', 'json'],
  ['getAsignacionesImportacion', () => C.getAsignacionesImportacion(5), 'GET', '/importacionAsignacion/5', 'json'],
  ['setAsignacionesImportacion', () => C.setAsignacionesImportacion(5, [{ c: 1 }]), 'PUT', '/importacionAsignacion/5', 'json', '[{"c":1}]'],
  ['uploadDriveFile', () => C.uploadDriveFile(5, { f: 'x' }), 'POST', '/subirArchivoDrive/5', 'json', '{"f":"x"}'],
  ['procesarImportacion', () => C.procesarImportacion(5), 'POST', '/procesarImportacion/5', 'json'],
  ['procesarImportacionAcumulando', () => C.procesarImportacionAcumulando(5), 'POST', '/procesarImportacion/5/true', 'json'],
  ['procesarSiguienteBloquePartesTiempo', () => C.procesarSiguienteBloquePartesTiempo(5, 3), 'POST', '/procesarImportacion/5/bloque/3', 'json'],
  ['a negative block', () => C.procesarSiguienteBloquePartesTiempo(5, -2), 'POST', '/procesarImportacion/5/bloque/0', 'json'],
  ['cancelarProcesamientoPartesTiempoPorBloques', () => C.cancelarProcesamientoPartesTiempoPorBloques(5), 'POST', '/procesarImportacion/5/bloques/cancelar', 'json'],
  ['finalizarProcesamientoPartesTiempoPorBloques', () => C.finalizarProcesamientoPartesTiempoPorBloques(5), 'POST', '/procesarImportacion/5/bloques/finalizar', 'json'],
  ['prepararSubidaQR', () => C.prepararSubidaQR(), 'POST', '/qr/preparar-subida', 'text'],
  ['mantenerSesion', () => C.mantenerSesion(), 'POST', '/mantenerSesion', 'json'],
]; // prettier-ignore

describe('ServicioCore requests', () => {
  test.each(CASOS)('%s', async (_operacion, llamar, method, ruta, conjunto, body) => {
    await llamar();
    const esperada = {
      url: ROOT + ruta,
      method,
      headers: CABECERAS[conjunto],
      ...(body === undefined ? {} : { body }),
    };
    expect(fetch.peticiones).toEqual([esperada]);
  });

  test('the upload token is a path segment of the state and the download, encoded', async () => {
    await C.estadoSubidaQR('tok/secreto');
    fetch.responder(respuesta(200, 'x', { 'Content-Disposition': 'attachment; filename="foto.jpg"' }));
    await C.descargarArchivoQR('tok/secreto', undefined, true);
    expect(fetch.peticiones).toEqual([
      { url: `${ROOT}/qr/estado/tok%2Fsecreto`, method: 'GET', headers: CABECERAS.json },
      { url: `${ROOT}/qr/download/tok%2Fsecreto`, method: 'GET', headers: SIN_CACHE },
    ]);
  });

  test('ServicioPavex2008 asks the audit state of a budget', async () => {
    await ServicioPavex2008.getEstadoAuditoria(11, 3);
    expect(fetch.peticiones).toEqual([
      {
        url: `${BASE}/QuorviaWeb/restkelo/pavex2008/getEstadoAuditoria/11/3`,
        method: 'GET',
        headers: CABECERAS.json,
      },
    ]);
  });

  test('the calls go through the application REST layer: a server record is shown over the owner', async () => {
    fetch.responder(respuesta(403, { codigo: 201, mensaje: 'Sin permiso' }));
    expect(await C.getEmpresa(VENTANA)).toBeUndefined();
    expect(cajas.resumen).toEqual(['aviso: No se ha podido realizar la operación.\n201: Sin permiso']);
    expect(cajas.cajas[0].owner).toBe(VENTANA);
  });

  test('the module registers the class for the shared layer', () => {
    expect(servicioCoreRegistry.get()).toBe(ServicioCore);
  });
});

describe('URLs', () => {
  test.each([
    [() => C.getUrlRecursoPublico('CONSEJO 1&x'), `${BASE}/QuorviaWeb/ext/gen/download?res=CONSEJO%201%26x`],
    [
      () => C.getUrlRecursoPublico('BIENVENIDA', 'es'),
      `${BASE}/QuorviaWeb/ext/gen/download?res=BIENVENIDA&i=es`,
    ],
    [
      () => C.getUrlRecurso('PLANTILLA_PERSONAL'),
      `${BASE}/QuorviaWeb/gen/downloadResource?res=PLANTILLA_PERSONAL`,
    ],
    [() => C.uploadImportacionUrl, `${BASE}/QuorviaWeb/uploadImportacion`],
    [() => C.uploadImgUrl, `${BASE}/QuorviaWeb/uploadImg`],
    [() => C.getUrlEndpoint('/usuario'), `${ROOT}/usuario`],
  ])('%s', (url, esperada) => {
    expect(url()).toBe(esperada);
  });

  test.each([
    ['https://eu1.quorvia.example/login/qvkelo/', 'https://eu1.quorvia.example/login/'],
    ['https://eu1.quorvia.example/login/qvkelo/index.html?x=1', 'https://eu1.quorvia.example/login/'],
    ['HTTP://eu1.quorvia.example/a', 'http://eu1.quorvia.example/'],
  ])('the activation redirect %s leads to %s', (url, esperada) => {
    expect(C.urlRedireccionActivarSesion(url)).toBe(esperada);
  });

  test('a redirect that is not absolute gets the return to this page', () => {
    const ret = encodeURIComponent(btoa(''));
    expect(C.urlRedireccionActivarSesion('/login/')).toBe(`/login/?ret=${ret}&app=qvyq&dev=true`);
  });
});

describe('the shared bases', () => {
  test.each([
    [() => AbsServicioCore.ROOT, 'ROOT no configurado'],
    [() => AbsServicioOrganizacion.ROOT, 'ROOT no configurado'],
    [() => AbsServicioCore.URL_DOWNLOAD_PUBLICO, 'URL_DOWNLOAD_PUBLICO no configurado'],
    [() => AbsServicioCore.uploadImportacionUrl, 'uploadImportacionUrl no configurado'],
    [() => AbsServicioCore.uploadImgUrl, 'uploadImgUrl no configurado'],
    [() => AbsServicioCore.getEmailUsuarioSesion(), 'Usuario de sesion no configurado'],
  ])('throw what the application must supply: %s', (leer, mensaje) => {
    expect(leer).toThrow(new Error(mensaje));
  });

  test('a call of the base builds no request without a ROOT', async () => {
    await expect(AbsServicioCore.getUsuario()).rejects.toThrow('ROOT no configurado');
    expect(fetch.peticiones).toEqual([]);
  });
});

describe('activarSesion', () => {
  test('is sent directly, asking for JSON only, and answers the session user', async () => {
    fetch.responder(respuesta(200, { idPersonal: 7, email: 'ana@demo.test' }));
    expect(await C.activarSesion()).toEqual({
      personal: { idPersonal: 7, email: 'ana@demo.test' },
      status: 200,
    });
    expect(fetch.peticiones).toEqual([
      { url: `${ROOT}/activarSesion`, method: 'GET', headers: { ...SIN_CACHE, Accept: 'application/json' } },
    ]);
  });

  test.each([
    [
      '302 with Location',
      respuesta(302, undefined, { Location: 'https://otro.example/x' }),
      { redirect: 'https://otro.example/x', status: 302 },
    ],
    [
      'a redirect in the body',
      respuesta(200, { redirectTo: `${BASE}/login/qvkelo/` }),
      { redirect: `${BASE}/login/`, status: 200 },
    ],
    ['an error status', respuesta(401, { codigo: 202, mensaje: 'x' }), { status: 401 }],
  ])('%s', async (_caso, contestacion, esperado) => {
    fetch.responder(contestacion);
    expect(await C.activarSesion()).toEqual(esperado);
    expect(cajas.cajas).toEqual([]);
  });

  test('a 3xx without Location warns and answers nothing', async () => {
    fetch.responder(respuesta(303));
    expect(await C.activarSesion(VENTANA)).toBeUndefined();
    expect(cajas.resumen).toEqual([
      'aviso: El backend ha indicado una redireccion pero no se ha encontrado la URL de destino.\n' +
        'Encabezado "Location" no encontrado en respuesta 3xx.',
    ]);
  });

  test('a network failure reaches the caller, without any question', async () => {
    fetch.responder(new Error('connection refused'));
    await expect(C.activarSesion()).rejects.toBeInstanceOf(TypeError);
    expect(cajas.cajas).toEqual([]);
  });
});

describe('direct calls', () => {
  test('mantenerSesion answers the raw response, whatever its status', async () => {
    fetch.responder(respuesta(401, { codigo: 213, mensaje: 'Bloqueada' }));
    const contestacion = await C.mantenerSesion();
    expect([contestacion.status, await contestacion.json()]).toEqual([
      401,
      { codigo: 213, mensaje: 'Bloqueada' },
    ]);
    expect(cajas.cajas).toEqual([]);
  });

  test('getVersionClienteServidor joins both versions, or gives the client one alone', async () => {
    fetch.responder(respuesta(200, '5.3.0'), respuesta(503));
    expect(await C.getVersionClienteServidor()).toBe('1.1.6 / 5.3.0');
    expect(await C.getVersionClienteServidor()).toBe('1.1.6');
    expect(cajas.cajas).toEqual([]);
  });
});
