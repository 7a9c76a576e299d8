// Compressed size of the embedded asset table, whole and the part the login needs before it is
// painted: the start page, its scripts, module preloads and style sheets, and everything they import
// statically (what the browser must fetch before the entry runs), with the files their style sheets
// reference. The sizes are the table's own, as the generator wrote them into the build. Prints a
// table and writes its section of bench/results/latest.md.
import { readFileSync } from 'node:fs';
import { join, posix } from 'node:path';
import { carpetaBuild, cumplido, escribirSeccion, raizProyecto, tabla } from '../soporte/medicion.js';

const OBJETIVO_TABLA = 3_000_000;
const OBJETIVO_LOGIN = 350_000;
const MAYORES = 10;

/** The table's entries: path, compressed and original bytes, from the generated index. */
function entradasTabla() {
  const indice = readFileSync(join(carpetaBuild, 'generado/tabla_recursos_datos.cpp'), 'utf8');
  const entradas = new Map();
  for (const [, ruta, , comprimido, original] of indice.matchAll(/\{"([^"]+)", (\d+)u, (\d+)u, (\d+)u\}/g))
    entradas.set(ruta, { ruta, comprimido: Number(comprimido), original: Number(original) });
  if (!entradas.has('/index.html')) throw new Error('the generated table has no /index.html: build first');
  return entradas;
}

const texto = (ruta) => readFileSync(join(raizProyecto, 'dist/desktop', ruta), 'utf8');

// Static `import … from "x"`, `import "x"` and `export … from "x"`; `import("x")` (on demand) is not one.
const IMPORTACION = /\b(?:import|export)\s*(?:[\w$*{},\s]*?\bfrom\s*)?["']([^"']+)["']/g;
const URL_CSS = /url\(\s*["']?([^"')]+)["']?\s*\)/g;

/** The files fetched before the entry script runs, from the start page down its static imports. */
function necesarioAntesDelLogin(entradas) {
  const pagina = texto('/index.html');
  const pendientes = [];
  for (const [, ruta] of pagina.matchAll(/<script[^>]*\ssrc="([^"]+)"/g)) pendientes.push(ruta);
  for (const [etiqueta] of pagina.matchAll(/<link[^>]*>/g))
    if (/rel="(?:modulepreload|stylesheet)"/.test(etiqueta))
      pendientes.push(/href="([^"]+)"/.exec(etiqueta)[1]);
  const vistos = new Set(['/index.html']);
  while (pendientes.length) {
    const ruta = pendientes.pop();
    if (vistos.has(ruta) || !entradas.has(ruta)) continue;
    vistos.add(ruta);
    const desde = posix.dirname(ruta);
    const relativa = (r) => (r.startsWith('/') ? r : posix.join(desde, r));
    if (ruta.endsWith('.js'))
      for (const [, r] of texto(ruta).matchAll(IMPORTACION))
        if (/^\.{0,2}\//.test(r)) pendientes.push(relativa(r));
    if (ruta.endsWith('.css'))
      for (const [, r] of texto(ruta).matchAll(URL_CSS))
        if (!/^(data|https?):/.test(r)) pendientes.push(relativa(r));
  }
  return [...vistos].map((r) => entradas.get(r));
}

const kB = (n) => (n / 1000).toFixed(1);
const suma = (v, campo) => v.reduce((a, e) => a + e[campo], 0);

function informe() {
  const entradas = entradasTabla();
  const todas = [...entradas.values()];
  const login = necesarioAntesDelLogin(entradas).sort((a, b) => b.comprimido - a.comprimido);
  const total = suma(todas, 'comprimido');
  const deLogin = suma(login, 'comprimido');
  const mayores = [...todas].sort((a, b) => b.comprimido - a.comprimido).slice(0, MAYORES);
  const fila = (e) => [`\`${e.ruta}\``, kB(e.original), kB(e.comprimido)];
  return [
    '## Bundle',
    '',
    `${new Date().toISOString()}, the asset table the build embedded (Brotli, as tools/generar_tabla_recursos ` +
      'compresses it), in kB of 1,000 bytes.',
    '',
    tabla(
      ['Part', 'Entries', 'Original (kB)', 'Compressed (kB)'],
      [
        ['Whole table', todas.length, kB(suma(todas, 'original')), kB(total)],
        ['Before the login is painted', login.length, kB(suma(login, 'original')), kB(deLogin)],
      ],
    ),
    '',
    `- Whole table: ${total} bytes compressed (goal: under ${OBJETIVO_TABLA}) — ${cumplido(total < OBJETIVO_TABLA)}`,
    `- The login's share: ${deLogin} bytes compressed (goal: under ${OBJETIVO_LOGIN}) — ` +
      cumplido(deLogin < OBJETIVO_LOGIN),
    '',
    'Before the login is painted (the start page, its scripts and style sheets and their static imports):',
    '',
    tabla(['Entry', 'Original (kB)', 'Compressed (kB)'], login.map(fila)),
    '',
    `The ${MAYORES} largest entries:`,
    '',
    tabla(['Entry', 'Original (kB)', 'Compressed (kB)'], mayores.map(fila)),
    '',
  ].join('\n');
}

const seccion = informe();
console.log(seccion);
console.log(`written to ${escribirSeccion('Bundle', seccion)}`);
