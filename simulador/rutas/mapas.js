// The maps provider's stand-in, on the paths the provider serves: the maps script for web pages
// ("/maps/api/js"), the geocoding web service ("/maps/api/geocode/json", open to pages of any origin as
// the provider's is), and the web pages a browser is sent to ("/maps/search/", "/maps/dir/…"). The
// control "/__sim/mapas" makes the script fail to load or load without defining its object.

import { readFileSync } from 'node:fs';
import { Enrutador } from '../lib/Enrutador.js';
import { buscarLugar, METROS_RUTA } from '../lib/direccionesMapas.js';
import { archivo, datosNoValidos, ErrorServidor, Codigo, html, json } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

const SCRIPT = readFileSync(new URL('../recursos/apiMapas.js', import.meta.url), 'utf8').replace(
  '/*METROS_RUTA*/ 0',
  String(METROS_RUTA),
);
const MODOS = ['normal', 'error', 'vacio'];

/** @param {import('../lib/Simulador.js').Simulador} sim */
const modo = (sim) => sim.modoMapas;

/** @param {Contexto} ctx */
function script(ctx) {
  if (modo(ctx.sim) === 'error') throw new ErrorServidor(Codigo.ERROR, 'Mapas no disponibles', 503);
  const cuerpo = modo(ctx.sim) === 'vacio' ? '// nothing defined\n' : SCRIPT;
  return archivo(cuerpo, 'text/javascript; charset=UTF-8');
}

/** @param {Contexto} ctx */
function geocodificar(ctx) {
  const lugar = buscarLugar(ctx.peticion.query.get('address') ?? '');
  const cuerpo = lugar
    ? { status: 'OK', results: [{ geometry: { location: lugar } }] }
    : { status: 'ZERO_RESULTS', results: [] };
  const respuesta = json(cuerpo);
  respuesta.cabeceras['Access-Control-Allow-Origin'] = '*';
  return respuesta;
}

/** @param {Contexto} ctx */
const paginaWeb = (ctx) =>
  html(
    `<!DOCTYPE html><html><body><h1>Mapa</h1><p>${ctx.peticion.ruta.replace(/[<>&"]/g, '')}</p></body></html>`,
  );

export function rutasMapas() {
  const publica = { publica: true };
  return new Enrutador('/maps')
    .get('/api/js', script, publica)
    .get('/api/geocode/json', geocodificar, publica)
    .get('/search/', paginaWeb, publica)
    .get('/dir/{origen}/{destino}', paginaWeb, publica);
}

/** @param {Contexto} ctx */
function cambiarModo(ctx) {
  const valor = /** @type {any} */ (ctx.peticion.cuerpo)?.modo;
  if (!MODOS.includes(valor)) throw datosNoValidos(`modo es uno de ${MODOS.join(', ')}`);
  ctx.sim.modoMapas = valor;
  return json({ modo: valor });
}

export function rutasControlMapas() {
  return new Enrutador('/__sim').post('/mapas', cambiarModo, { publica: true });
}
