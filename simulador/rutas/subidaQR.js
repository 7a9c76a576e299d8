// Upload from a phone by QR code, under the core service: the token, its state and the download for
// the signed-in user, and the page the phone opens with the file it sends.

import { Enrutador } from '../lib/Enrutador.js';
import { MAXIMO_BYTES } from '../lib/SubidasQR.js';
import { cabecera } from '../lib/peticion.js';
import { Codigo, ErrorServidor, archivo, bool, html, json, texto } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

/** The phone page's texts, in the language of the QR code's address (Spanish for any other). */
const TEXTOS = /** @type {Record<string, Record<string, string>>} */ ({
  es: {
    titulo: 'Subir un archivo',
    ayuda: 'Elige una foto o un documento: llegará a Quorvia en tu ordenador.',
    enviar: 'Enviar',
    enviado: 'Archivo enviado. Ya puedes volver a Quorvia.',
    caducado: 'Este código ya no es válido. Genera uno nuevo desde Quorvia.',
    fallo: 'No se ha podido enviar el archivo.',
  },
  en: {
    titulo: 'Upload a file',
    ayuda: 'Choose a photo or a document: it will reach Quorvia on your computer.',
    enviar: 'Send',
    enviado: 'File sent. You can go back to Quorvia.',
    caducado: 'This code is no longer valid. Make a new one in Quorvia.',
    fallo: 'The file could not be sent.',
  },
});

/** @param {string} texto */
const escapar = (texto) =>
  texto.replace(
    /[&<>"']/g,
    (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c] ?? c,
  );

/**
 * A file name as the phone gives it, reduced to a plain base name that a header can carry.
 * @param {string} nombre
 */
function nombreSeguro(nombre) {
  const base =
    nombre
      .split(/[/\\]/)
      .pop()
      ?.replace(/[^\x20-\x7e]/g, '_')
      .replace(/"/g, '')
      .trim() ?? '';
  return base && base !== '.' && base !== '..' ? base.slice(0, 120) : 'archivo';
}

const tokenNoValido = () => new ErrorServidor(Codigo.ERROR_DATOS, 'El código de subida no es válido', 404);

/** @param {string} idioma @param {string} token @param {boolean} vigente */
function paginaMovil(idioma, token, vigente) {
  const t = TEXTOS[idioma] ?? TEXTOS.es;
  const cuerpo = vigente
    ? `<h1>${t.titulo}</h1><p>${t.ayuda}</p>
<form id="formulario"><input id="archivo" type="file" accept="image/*,application/pdf" required>
<button type="submit">${t.enviar}</button></form><p id="estado" role="status"></p>
<script>
const formulario = document.getElementById('formulario');
formulario.addEventListener('submit', async (evento) => {
  evento.preventDefault();
  const archivo = document.getElementById('archivo').files[0];
  const estado = document.getElementById('estado');
  const respuesta = await fetch(location.pathname.split('/').slice(0, -2).join('/'), {
    method: 'POST',
    headers: {
      'Content-Type': 'application/octet-stream',
      'Tipo-Archivo': archivo.type || 'application/octet-stream',
      'Nombre-Archivo': encodeURIComponent(archivo.name),
    },
    body: archivo,
  }).catch(() => undefined);
  estado.textContent = respuesta?.ok ? ${JSON.stringify(t.enviado)} : ${JSON.stringify(t.fallo)};
  if (respuesta?.ok) formulario.remove();
});
</script>`
    : `<h1>${t.titulo}</h1><p id="estado">${t.caducado}</p>`;
  return html(
    `<!DOCTYPE html><html lang="${escapar(TEXTOS[idioma] ? idioma : 'es')}"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>${t.titulo}</title>
<style>body{font-family:sans-serif;max-width:28rem;margin:2rem auto;padding:0 1rem;color:#111827}
button{margin-top:1rem;padding:.5rem 1rem;border-radius:.5rem;border:0;background:#00b1ff;color:#fff}</style>
</head><body data-token="${vigente ? 'vigente' : 'caducado'}">${cuerpo}</body></html>`,
    vigente ? 200 : 404,
  );
}

export function rutasSubidaQR() {
  const publica = { publica: true };
  return new Enrutador('/QuorviaWeb/restkelo/core/qr')
    .post('/preparar-subida', (/** @type {Contexto} */ ctx) =>
      texto(ctx.sim.subidasQR.preparar(ctx.usuario.idPersonal)),
    )
    .get('/estado/{token}', (/** @type {Contexto} */ ctx) => {
      const subida = ctx.sim.subidasQR.buscar(ctx.peticion.params.token);
      if (!subida || subida.idPersonal !== ctx.usuario.idPersonal) throw tokenNoValido();
      return bool(subida.archivo !== null);
    })
    .get('/download/{token}', (/** @type {Contexto} */ ctx) => {
      const subido = ctx.sim.subidasQR.entregar(ctx.peticion.params.token, ctx.usuario.idPersonal);
      if (!subido) throw tokenNoValido();
      const respuesta = archivo(subido.cuerpo, subido.tipo);
      respuesta.cabeceras['Content-Disposition'] = `attachment; filename="${subido.nombre}"`;
      return respuesta;
    })
    .get(
      '/upload/{token}/{idioma}/{pais}',
      (/** @type {Contexto} */ ctx) => {
        const { token, idioma } = ctx.peticion.params;
        return paginaMovil(idioma, token, Boolean(ctx.sim.subidasQR.buscar(token)));
      },
      publica,
    )
    .post(
      '/upload/{token}',
      (/** @type {Contexto} */ ctx) => {
        // The page sends the bytes as they are, with the file's type beside them.
        const cuerpo = ctx.peticion.cuerpo;
        if (!Buffer.isBuffer(cuerpo) || cuerpo.length > MAXIMO_BYTES) {
          throw new ErrorServidor(Codigo.ERROR_DATOS, 'El archivo está vacío o es demasiado grande');
        }
        let nombre = 'archivo';
        try {
          nombre = nombreSeguro(decodeURIComponent(cabecera(ctx.peticion, 'nombre-archivo') ?? ''));
        } catch {
          // A name that does not decode keeps the default one.
        }
        const tipo = /^[\w.+-]+\/[\w.+-]+$/.test(cabecera(ctx.peticion, 'tipo-archivo') ?? '')
          ? String(cabecera(ctx.peticion, 'tipo-archivo'))
          : 'application/octet-stream';
        if (!ctx.sim.subidasQR.recibir(ctx.peticion.params.token, { cuerpo, tipo, nombre }))
          throw tokenNoValido();
        return json(true);
      },
      publica,
    );
}
