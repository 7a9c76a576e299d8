// The company's own record ("PUT /core/empresa") and its organisation settings ("POST
// /org/configuracionOrg"), both for whoever holds ORG_EMPRESA. The server keeps the company's identity
// (its id, public id, client number, activity and blocked state) whatever the client sends; each write
// goes out as its store action. The company's logo: uploaded to the image servlet ("POST
// /QuorviaWeb/uploadImg", tipo LOGO_EMPRESA), read by the company's public id and deleted; each change
// tells every client to read it again.

import { Enrutador } from '../lib/Enrutador.js';
import { partesFormulario } from '../lib/multipart.js';
import { cuerpoJson } from '../lib/peticion.js';
import { publicar } from '../lib/publicar.js';
import { Codigo, ErrorServidor, archivo, bool, datosNoValidos, json, sinPermiso } from '../lib/respuestas.js';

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

/** The largest logo taken: 800 KB. */
const MAXIMO_LOGO = 819200;

/** The image kinds a logo may be, by their first bytes: the name and the declared type are not trusted. */
const FIRMAS_LOGO = [
  { firma: [0xff, 0xd8, 0xff], tipo: 'image/jpeg' },
  { firma: [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], tipo: 'image/png' },
  { firma: [...Buffer.from('GIF8')], tipo: 'image/gif' },
  { firma: [...Buffer.from('BM')], tipo: 'image/bmp' },
];

/** @param {Buffer} datos */
const tipoDeLogo = (datos) =>
  FIRMAS_LOGO.find(({ firma }) => datos.subarray(0, firma.length).equals(Buffer.from(firma)))?.tipo;

/** @param {Contexto} ctx */
function subirImagen(ctx) {
  exigirPermiso(ctx);
  const partes = partesFormulario(ctx.peticion);
  const tipo = partes.find((p) => p.nombre === 'tipo' && !p.archivo)?.datos.toString('utf8');
  if (tipo !== 'LOGO_EMPRESA') throw datosNoValidos(`Tipo de imagen desconocido: ${String(tipo)}`);
  const fichero = partes.find((p) => p.nombre === 'file' && p.archivo);
  if (!fichero?.datos.length) throw datosNoValidos('No se ha enviado ningún archivo');
  if (fichero.datos.length > MAXIMO_LOGO) throw datosNoValidos('El tamaño máximo permitido es de 800 KB');
  const tipoImagen = tipoDeLogo(fichero.datos);
  if (!tipoImagen) throw datosNoValidos('Seleccione un archivo con formato JPG, PNG, GIF o BMP');
  ctx.estado.logoEmpresa = { tipo: tipoImagen, datos: fichero.datos.toString('base64') };
  publicar(ctx, 'core/refreshLogo');
  return bool(true);
}

/** The company's logo by its public id; none is a 404, which clients show as the generic logo. @param {Contexto} ctx */
function leerLogo(ctx) {
  const logo = ctx.estado.logoEmpresa;
  if (!logo || ctx.peticion.query.get('id') !== ctx.estado.empresa.idPublico)
    throw new ErrorServidor(Codigo.ERROR, 'La empresa no tiene logo', 404);
  return archivo(Buffer.from(logo.datos, 'base64'), logo.tipo);
}

/** @param {Contexto} ctx */
function borrarLogo(ctx) {
  exigirPermiso(ctx);
  delete ctx.estado.logoEmpresa;
  publicar(ctx, 'core/refreshLogo');
  return bool(true);
}

export function rutasEmpresa() {
  const rest = new Enrutador('/QuorviaWeb/restkelo')
    .put('/core/empresa', setEmpresa)
    .post('/org/configuracionOrg', setConfiguracion)
    .get('/core/logo', leerLogo)
    .delete('/core/logo', borrarLogo);
  return rest.incluir(new Enrutador('/QuorviaWeb/uploadImg').post('', subirImagen));
}
