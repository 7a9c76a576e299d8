// The public API's side of the core service "/QuorviaWeb/restkelo/core": the client programs that
// outside applications authorise with (read by a MANAGER or higher with the API module, changed only
// with API_CONFIGURAR), the root of the authorisation controller, the API's resources (the BI
// connector, its template and the dates of both, the authentication guide, the spreadsheet dashboards)
// and the OpenAPI documents.
// The server issues each program's client id and secret on its first save and keeps them whatever a
// later change sends.

import { randomBytes, randomUUID } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { Enrutador } from '../lib/Enrutador.js';
import { EstadoSimulador } from '../lib/EstadoSimulador.js';
import { CUADROS_DE_MANDO, libroCuadroDeMando } from '../lib/cuadrosDeMando.js';
import { CARPETA_DEMO } from '../lib/fixtures.js';
import { cuerpoJson, parametroEntero } from '../lib/peticion.js';
import {
  archivo,
  bool,
  datosNoValidos,
  ErrorServidor,
  Codigo,
  json,
  sinPermiso,
  texto,
} from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

const CARPETA_RECURSOS = join(CARPETA_DEMO, 'recursosApi');
const MAXIMO_NOMBRE = 45;
const MAXIMO_URL = 512;
const MAXIMO_IP = 64;
const REDIRECCION = /^[a-zA-Z][a-zA-Z0-9+.-]*:\/\/[A-Za-z0-9\-._~:/?#[\]@!$&'()*+,;=%]+$/;
const IPV4 = /^(?:(?:25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)\.){3}(?:25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)$/;
const GRUPO = /^[0-9a-fA-F]{1,4}$/;

/** The connector's name when no test has changed its header. */
export const DISPOSICION_CONECTOR = 'attachment; filename="Quorvia.mez"';

/** @param {string} ip */
function esIPv6(ip) {
  const partes = ip.split('::');
  const grupos = (/** @type {string} */ t) => (t === '' ? [] : t.split(':'));
  if (partes.length === 1) return grupos(ip).length === 8 && grupos(ip).every((g) => GRUPO.test(g));
  if (partes.length !== 2) return false;
  const todos = [...grupos(partes[0]), ...grupos(partes[1])];
  return todos.length < 8 && todos.every((g) => GRUPO.test(g));
}

/** @param {Contexto} ctx */
const api = (ctx) =>
  /** @type {{programas: any[], fechas: any, disposicionConector?: string | null}} */ (ctx.estado.api);

/** @param {Contexto} ctx */
function exigirGestor(ctx) {
  if (!EstadoSimulador.rolCumple(ctx.usuario.rol, 'MANAGER'))
    throw sinPermiso('Solo un responsable o superior gestiona el API');
}

/** @param {Contexto} ctx */
function exigirConfigurar(ctx) {
  exigirGestor(ctx);
  if (!ctx.estado.tienePermiso(ctx.usuario, 'API_CONFIGURAR'))
    throw sinPermiso('No tiene permiso para configurar las aplicaciones del API');
}

/** @param {any[]} lista */
const siguienteId = (lista, /** @type {string} */ campo) =>
  lista.reduce((m, e) => Math.max(m, e[campo] ?? 0), 0) + 1;

/**
 * The program's editable fields, checked: a name of 1 to 45 characters, redirect addresses of the OAuth
 * shape and source addresses that are IPv4 or IPv6. Entries keep the ids they had; new ones get the next.
 * @param {any} datos @param {any | undefined} anterior
 */
function camposPrograma(datos, anterior) {
  const nombre = typeof datos.nombre === 'string' ? datos.nombre.trim() : '';
  if (!nombre) throw datosNoValidos('El nombre es obligatorio');
  if (nombre.length > MAXIMO_NOMBRE)
    throw datosNoValidos(`El nombre tiene más de ${MAXIMO_NOMBRE} caracteres`);
  const redirecciones = Array.isArray(datos.redirecciones) ? datos.redirecciones : [];
  const ips = Array.isArray(datos.ipPermitidas) ? datos.ipPermitidas : [];
  const previasR = new Set((anterior?.redirecciones ?? []).map((/** @type {any} */ r) => r.idRedireccion));
  const previasI = new Set((anterior?.ipPermitidas ?? []).map((/** @type {any} */ i) => i.idIp));
  let idR = siguienteId(anterior?.redirecciones ?? [], 'idRedireccion');
  let idI = siguienteId(anterior?.ipPermitidas ?? [], 'idIp');
  return {
    nombre,
    privado: datos.privado === true,
    redirecciones: redirecciones.map((/** @type {any} */ r) => {
      const url = typeof r?.url === 'string' ? r.url.trim() : '';
      if (url.length > MAXIMO_URL || !REDIRECCION.test(url))
        throw datosNoValidos(`La dirección de redirección no es válida: ${url}`);
      return { idRedireccion: previasR.has(r.idRedireccion) ? r.idRedireccion : idR++, url };
    }),
    ipPermitidas: ips.map((/** @type {any} */ i) => {
      const ip = typeof i?.ip === 'string' ? i.ip.trim() : '';
      if (ip.length > MAXIMO_IP || !(IPV4.test(ip) || esIPv6(ip)))
        throw datosNoValidos(`La dirección IP no es válida: ${ip}`);
      return { idIp: previasI.has(i.idIp) ? i.idIp : idI++, ip };
    }),
  };
}

/** @param {Contexto} ctx */
function nuevoPrograma(ctx) {
  exigirConfigurar(ctx);
  const datos = cuerpoJson(ctx.peticion, 'objeto');
  const lista = api(ctx).programas;
  const programa = {
    idPrograma: siguienteId(lista, 'idPrograma'),
    ...camposPrograma(datos, undefined),
    client_id: randomUUID(),
    client_secret: randomBytes(32).toString('base64url'),
  };
  lista.push(programa);
  return json(programa);
}

/** @param {Contexto} ctx */
function setPrograma(ctx) {
  exigirConfigurar(ctx);
  const datos = cuerpoJson(ctx.peticion, 'objeto');
  const actual = api(ctx).programas.find((p) => p.idPrograma === Number(datos.idPrograma));
  if (!actual) throw datosNoValidos(`No existe el programa ${datos.idPrograma}`);
  Object.assign(actual, camposPrograma(datos, actual));
  return json(actual);
}

/** @param {Contexto} ctx */
function eliminarPrograma(ctx) {
  exigirConfigurar(ctx);
  const id = parametroEntero(ctx.peticion, 'id');
  const estado = api(ctx);
  if (!estado.programas.some((p) => p.idPrograma === id)) throw datosNoValidos(`No existe el programa ${id}`);
  estado.programas = estado.programas.filter((p) => p.idPrograma !== id);
  return bool(true);
}

/** @param {Contexto} ctx */
function infoApi(ctx) {
  const { conector, plantilla } = api(ctx).fechas;
  const elemento = (/** @type {string} */ nombre, /** @type {string | undefined} */ fecha) =>
    fecha ? `<${nombre}><fecha>${fecha}</fecha></${nombre}>` : '';
  return archivo(
    `<?xml version="1.0" encoding="UTF-8"?><info_api>${elemento('conector_power_bi', conector)}${elemento('plantilla_power_bi', plantilla)}</info_api>`,
    'application/xml; charset=UTF-8',
  );
}

/** @param {string} nombre @param {string} tipo @param {string | null} disposicion */
function recurso(nombre, tipo, disposicion) {
  const respuesta = archivo(readFileSync(join(CARPETA_RECURSOS, nombre)), tipo);
  if (disposicion !== null) respuesta.cabeceras['Content-Disposition'] = disposicion;
  return respuesta;
}

/** @typedef {import('../lib/respuestas.js').Respuesta} Respuesta */
/** @type {Record<string, (ctx: Contexto) => Respuesta | Promise<Respuesta>>} */
const RECURSOS = {
  QUORVIA_INFO_API: infoApi,
  QUORVIA_CONNECTOR: (ctx) => {
    const d = api(ctx).disposicionConector;
    return recurso(
      'QUORVIA_CONNECTOR.mez',
      'application/octet-stream',
      d === undefined ? DISPOSICION_CONECTOR : d,
    );
  },
  QUORVIA_POWERBI_TEMPLATE: () =>
    recurso(
      'QUORVIA_POWERBI_TEMPLATE.pbit',
      'application/octet-stream',
      'attachment; filename="Quorvia.pbit"',
    ),
  QUORVIA_OAUTH2_API: () =>
    recurso('QUORVIA_OAUTH2_API.pdf', 'application/pdf', 'attachment; filename="Quorvia-OAuth2.pdf"'),
  ...Object.fromEntries(
    Object.entries(CUADROS_DE_MANDO).map(([clave, { nombre }]) => [
      clave,
      async () => {
        const respuesta = archivo(
          await libroCuadroDeMando(/** @type {keyof typeof CUADROS_DE_MANDO} */ (clave)),
          'application/octet-stream',
        );
        respuesta.cabeceras['Content-Disposition'] = `attachment; filename="${nombre}"`;
        return respuesta;
      },
    ]),
  ),
};

/** @param {Contexto} ctx */
function descargarRecurso(ctx) {
  const clave = ctx.peticion.query.get('res') ?? '';
  const dar = Object.hasOwn(RECURSOS, clave) ? RECURSOS[clave] : undefined;
  if (!dar) throw new ErrorServidor(Codigo.ERROR, `No existe el recurso ${clave}`, 404);
  return dar(ctx);
}

export function rutasCoreProgramas() {
  const core = new Enrutador('/QuorviaWeb/restkelo/core')
    .get(
      '/programasDetallados',
      (/** @type {Contexto} */ ctx) => {
        exigirGestor(ctx);
        return json(api(ctx).programas);
      },
      { modulo: 'API' },
    )
    .post('/programasDetallados', nuevoPrograma, { modulo: 'API' })
    .put('/programasDetallados', setPrograma, { modulo: 'API' })
    .delete('/programasDetallados/{id}', eliminarPrograma, { modulo: 'API' })
    .get('/servidorControlador', (/** @type {Contexto} */ ctx) => texto(`${ctx.origen}/QuorviaAuth`), {
      modulo: 'API',
    });
  return core.incluir(new Enrutador('/QuorviaWeb/gen').get('/downloadResource', descargarRecurso)).incluir(
    new Enrutador('/QuorviaWeb/api')
      .get('/openapi.json', () => recurso('openapi.json', 'application/json; charset=UTF-8', null), {
        publica: true,
      })
      .get('/openapi.yaml', () => recurso('openapi.yaml', 'application/yaml; charset=UTF-8', null), {
        publica: true,
      }),
  );
}

/**
 * The test control of the connector's "Content-Disposition": a text is sent as it stands, null sends
 * none, and no body (DELETE) puts the usual one back.
 */
export function rutasControlApi() {
  return new Enrutador('/__sim')
    .post(
      '/api/conector',
      (/** @type {Contexto} */ ctx) => {
        const d = /** @type {any} */ (ctx.peticion.cuerpo);
        if (!d || !(typeof d.disposicion === 'string' || d.disposicion === null))
          throw datosNoValidos('El cuerpo es {disposicion: texto | null}');
        api(ctx).disposicionConector = d.disposicion;
        return json({ disposicion: d.disposicion });
      },
      { publica: true },
    )
    .delete(
      '/api/conector',
      (/** @type {Contexto} */ ctx) => {
        api(ctx).disposicionConector = undefined;
        return json({ disposicion: DISPOSICION_CONECTOR });
      },
      { publica: true },
    );
}
