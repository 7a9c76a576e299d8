// The difference of two tables of 10,000 rows with 20 % of the rows changed, and its merge proposal (two-
// and three-way), in Chromium (Debian's, through playwright-core) and in the program's own web view
// (WebKitGTK, the real binary under a private X display), bundled from the sources (paginaComparacion.ts)
// and run in a blank page of each. Prints a table and writes its section of bench/results/latest.md.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { crearEscritorio } from '../../tests/e2e/soporte/escritorio.js';
import { empaquetar } from '../../tests/e2e/soporte/empaquetar.js';
import { iniciarPrograma } from '../../tests/e2e/soporte/programa.js';
import { dejarArranque } from '../../tests/e2e/soporte/sinArranque.js';
import { cumplido, escribirSeccion, maquina, maximo, mediana, tabla } from '../soporte/medicion.js';

const TITULO = 'Difference and merge of tables';
const LLAMADA = 'return p.diferencia(10000, 0.2, 9);';
const OBJETIVO_MS = 500;

async function enChromium(codigo) {
  const ruta =
    process.env.QUORVIA_CHROMIUM ?? execFileSync('which', ['chromium'], { encoding: 'utf8' }).trim();
  const navegador = await chromium.launch({
    executablePath: ruta,
    args: ['--disable-gpu', '--no-first-run'],
  });
  try {
    const pagina = await (await navegador.newContext()).newPage();
    await pagina.setContent('<!doctype html><html><head><meta charset="utf-8"></head><body></body></html>');
    await pagina.addScriptTag({ content: `${codigo}; window.p = paginaComparacion; p.iniciar();` });
    const r = await pagina.evaluate(`(() => { const p = window.p; ${LLAMADA} })()`);
    return { motor: `Chromium ${navegador.version()}`, ...r };
  } finally {
    await navegador.close();
  }
}

async function enVistaWeb(codigo) {
  const escritorio = await crearEscritorio();
  const programa = await iniciarPrograma(escritorio);
  try {
    await dejarArranque(programa);
    const en = async (cuerpo) => {
      const r = await programa.ejecutar(
        `if (!window.p) { ${codigo}; window.p = paginaComparacion; window.p.iniciar(); }
         const p = window.p; ${cuerpo}`,
      );
      if ('err' in r) throw new Error(r.err);
      return r.ok;
    };
    const motor = await en(
      `const m = navigator.userAgent.match(/AppleWebKit\\/([\\d.]+)/); return 'WebKitGTK web view (AppleWebKit ' + (m ? m[1] : '?') + ')';`,
    );
    return { motor, ...(await en(LLAMADA)) };
  } finally {
    await programa.cerrar();
    await escritorio.cerrar();
  }
}

const ms = (v) => `${mediana(v).toFixed(1)} (worst ${maximo(v).toFixed(1)})`;

function filas(r) {
  return [
    [
      `Two-way difference, ${r.cambiadas} lines differing (ms)`,
      ms(r.comparar),
      `under ${OBJETIVO_MS} ms`,
      cumplido(maximo(r.comparar) < OBJETIVO_MS),
    ],
    [
      '… with its merge proposal (ms)',
      ms(r.fusionar),
      `under ${OBJETIVO_MS} ms`,
      cumplido(maximo(r.fusionar) < OBJETIVO_MS),
    ],
    [
      `Three-way difference and merge, ${r.lineas} lines, ${r.diferencias} differing, ${r.conflictos} in conflict (ms)`,
      ms(r.tresVias),
      '—',
      '',
    ],
  ];
}

const codigo = await empaquetar('bench/comparacion/paginaComparacion.ts', 'paginaComparacion');
const resultados = [await enChromium(codigo)];
try {
  resultados.push(await enVistaWeb(codigo));
} catch (error) {
  console.warn(`the web view could not be measured: ${error.message}`);
}
const seccion = [
  `${new Date().toISOString()} (${maquina()}), 9 runs of each on two versions of a table of 10,000 rows of five fields (id, text, number, date, rich text), each version with 20 % of the rows changed from the base: half modified, the rest removed, replaced by new rows or moved to the end. Medians, in ms.`,
  '',
  ...resultados.flatMap((r) => [
    `### ${r.motor}`,
    '',
    tabla(['Measure', 'Result', 'Goal', 'Now'], filas(r)),
    '',
  ]),
].join('\n');
console.log(seccion);
escribirSeccion(TITULO, `## ${TITULO}\n\n${seccion}`);
