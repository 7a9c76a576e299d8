// The company's own record ("PUT /core/empresa") and its organisation settings ("POST
// /org/configuracionOrg"), both for whoever holds ORG_EMPRESA. The server keeps the company's identity
// (its id, public id, client number, activity and blocked state) whatever the client sends; each write
// goes out as its store action.

import { Enrutador } from '../lib/Enrutador.js';
import { cuerpoJson } from '../lib/peticion.js';
import { publicar } from '../lib/publicar.js';
import { bool, datosNoValidos, json, sinPermiso } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

const CAMPOS_FIJOS = ['idEmpresa', 'idPublico', 'idClienteFG', 'tipoActividad', 'bloqueada'];
const LARGOS = /** @type {const} */ ([
  ['nombre', 50],
  ['descripcion', 250],
  ['url', 255],
  ['moneda', 3],
]);
const POLITICAS = ['DESACTIVADO', 'OPCIONAL', 'OBLIGATORIO'];

/** @param {Contexto} ctx */
function exigirPermiso(ctx) {
  if (!ctx.estado.tienePermiso(ctx.usuario, 'ORG_EMPRESA')) throw sinPermiso();
}

/** @param {Contexto} ctx */
function setEmpresa(ctx) {
  exigirPermiso(ctx);
  const datos = cuerpoJson(ctx.peticion, 'objeto');
  const empresa = { ...ctx.estado.empresa, ...datos };
  for (const campo of CAMPOS_FIJOS) empresa[campo] = ctx.estado.empresa[campo];
  if (!String(empresa.nombre ?? '').trim()) throw datosNoValidos('El campo Nombre es obligatorio');
  for (const [campo, maximo] of LARGOS)
    if (String(empresa[campo] ?? '').length > maximo)
      throw datosNoValidos(`El campo ${campo} admite como máximo ${maximo} caracteres`);
  const zona = Number(empresa.zonaHoraria);
  if (!Number.isFinite(zona) || zona < -12 || zona > 14) throw datosNoValidos('Huso horario no válido');
  publicar(ctx, 'core/setEmpresa', empresa);
  return bool(true);
}

/** @param {Contexto} ctx */
function setConfiguracion(ctx) {
  exigirPermiso(ctx);
  const datos = cuerpoJson(ctx.peticion, 'objeto');
  const actual = ctx.estado.organizacion.configuracion;
  const configuracion = {
    ...actual,
    habilitarAusencias:
      datos.habilitarAusencias === undefined ? actual.habilitarAusencias : Boolean(datos.habilitarAusencias),
    politicaSegundoFactor: datos.politicaSegundoFactor ?? actual.politicaSegundoFactor,
  };
  if (!POLITICAS.includes(configuracion.politicaSegundoFactor))
    throw datosNoValidos(`Política de verificación desconocida: ${configuracion.politicaSegundoFactor}`);
  publicar(ctx, 'organizacion/setConfiguracionOrganizacion', configuracion);
  return json(configuracion);
}

export function rutasEmpresa() {
  return new Enrutador('/QuorviaWeb/restkelo')
    .put('/core/empresa', setEmpresa)
    .post('/org/configuracionOrg', setConfiguracion);
}
