// Public resources "/QuorviaWeb/ext/gen/download?res=…&i=…": the tip documents and their
// pictures, looked up by resource code and language in the fixtures' resources folders. The code
// is checked before it becomes part of a file name, so no request can reach outside them.

import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { Enrutador } from '../lib/Enrutador.js';
import { archivo, datosNoValidos, ErrorServidor, Codigo } from '../lib/respuestas.js';

const TIPOS = /** @type {Record<string, string>} */ ({
  xml: 'application/xml; charset=UTF-8',
  svg: 'image/svg+xml',
  png: 'image/png',
  jpg: 'image/jpeg',
  pdf: 'application/pdf',
});
const CODIGO = /^[A-Za-z0-9_-]{1,100}$/;
const IDIOMA = /^[a-z]{2}$/;

/**
 * @param {string[]} carpetas in lookup order
 * @param {string} codigo
 * @param {string | null} idioma
 */
export function buscarRecurso(carpetas, codigo, idioma) {
  const nombres = Object.keys(TIPOS).flatMap((ext) => [
    ...(idioma ? [[`${codigo}.${idioma}.${ext}`, ext]] : []),
    [`${codigo}.${ext}`, ext],
  ]);
  for (const carpeta of carpetas) {
    for (const [nombre, ext] of nombres) {
      const ruta = join(carpeta, nombre);
      if (existsSync(ruta)) return { ruta, tipo: TIPOS[ext] };
    }
  }
  return null;
}

/** @param {import('../lib/Simulador.js').Contexto} ctx */
function descargar(ctx) {
  const codigo = ctx.peticion.query.get('res') ?? '';
  const idioma = ctx.peticion.query.get('i');
  if (!CODIGO.test(codigo)) throw datosNoValidos('Código de recurso no válido');
  if (idioma !== null && !IDIOMA.test(idioma)) throw datosNoValidos('Idioma no válido');
  const encontrado = buscarRecurso(ctx.estado.carpetasRecursos, codigo, idioma);
  if (!encontrado) throw new ErrorServidor(Codigo.ERROR, `No existe el recurso ${codigo}`, 404);
  return archivo(readFileSync(encontrado.ruta), encontrado.tipo);
}

export function rutasRecursos() {
  return new Enrutador('/QuorviaWeb/ext/gen').get('/download', descargar, { publica: true });
}
