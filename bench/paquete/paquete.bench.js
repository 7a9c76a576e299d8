// Compressed size of the embedded asset table, whole and the part the login needs before it is
// painted: the entries the program served before the first frame after `quorvia-login` rendered (one
// start of the test binary against the simulator, no session), beside the static part alone (the
// start page, its scripts, module preloads and style sheets and what they import statically, which
// the browser fetches before the entry runs). The sizes are the table's own, as the generator wrote
// them into the build. Prints a table and writes its section of bench/results/latest.md.
import { readFileSync } from 'node:fs';
import { join, posix } from 'node:path';
import { crearEscritorio } from '../../tests/e2e/soporte/escritorio.js';
import { iniciarObservadorBandeja } from '../../tests/e2e/soporte/bandeja.js';
import { iniciarSimulador } from '../../simulador/servidor.js';
import {
  arrancar,
  binarioPruebas,
  carpetaBuild,
  cumplido,
  elegirServidorDesarrollo,
  escribirSeccion,
  raizProyecto,
  tabla,
  maquina,
} from '../soporte/medicion.js';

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

/** The entries the program served before the login was painted, in the order served. */
async function servidoAntesDelLogin(entradas) {
  const escritorio = await crearEscritorio();
  const bandeja = await iniciarObservadorBandeja(escritorio.direccionBus);
  const sim = await iniciarSimulador({ port: 8020 });
  try {
    await elegirServidorDesarrollo(escritorio);
    const p = arrancar(binarioPruebas, { env: escritorio.env });
    try {
      const pintado = await p.hasta('quorvia-login-pintado');
      return [...p.marcas]
        .filter(([nombre, ms]) => nombre.startsWith('recurso:') && ms <= pintado)
        .map(([nombre]) => entradas.get(nombre.slice('recurso:'.length)));
    } finally {
      await p.cerrar();
    }
  } finally {
    await sim.close();
    bandeja.cerrar();
    await escritorio.cerrar();
  }
}

/** The files fetched before the entry script runs, from the start page down its static imports. */
function estaticoAntesDelLogin(entradas) {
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

async function informe() {
  const entradas = entradasTabla();
  const todas = [...entradas.values()];
  const estatico = estaticoAntesDelLogin(entradas);
  const login = (await servidoAntesDelLogin(entradas)).sort((a, b) => b.comprimido - a.comprimido);
  const deEstatico = new Set(estatico.map((e) => e.ruta));
  const total = suma(todas, 'comprimido');
  const deLogin = suma(login, 'comprimido');
  const mayores = [...todas].sort((a, b) => b.comprimido - a.comprimido).slice(0, MAYORES);
  const fila = (e) => [`\`${e.ruta}\``, kB(e.original), kB(e.comprimido)];
  return [
    '## Bundle',
    '',
    `${new Date().toISOString()} (${maquina()}), the asset table the build embedded (Brotli, as tools/generar_tabla_recursos ` +
      'compresses it), in kB of 1,000 bytes.',
    '',
    tabla(
      ['Part', 'Entries', 'Original (kB)', 'Compressed (kB)'],
      [
        ['Whole table', todas.length, kB(suma(todas, 'original')), kB(total)],
        ['Served before the login is painted', login.length, kB(suma(login, 'original')), kB(deLogin)],
        [
          'of which static (before the entry runs)',
          estatico.length,
          kB(suma(estatico, 'original')),
          kB(suma(estatico, 'comprimido')),
        ],
      ],
    ),
    '',
    `- Whole table: ${total} bytes compressed (goal: under ${OBJETIVO_TABLA}) — ${cumplido(total < OBJETIVO_TABLA)}`,
    `- The login's share: ${deLogin} bytes compressed (goal: under ${OBJETIVO_LOGIN}) — ` +
      cumplido(deLogin < OBJETIVO_LOGIN),
    '',
    'Served before the login is painted (* static: the start page and what it loads before the entry runs):',
    '',
    tabla(
      ['Entry', 'Original (kB)', 'Compressed (kB)'],
      login.map((e) => fila(e).map((c, i) => (i === 0 && deEstatico.has(e.ruta) ? `${c} *` : c))),
    ),
    '',
    `The ${MAYORES} largest entries:`,
    '',
    tabla(['Entry', 'Original (kB)', 'Compressed (kB)'], mayores.map(fila)),
    '',
  ].join('\n');
}

const seccion = await informe();
console.log(seccion);
console.log(`written to ${escribirSeccion('Bundle', seccion)}`);
