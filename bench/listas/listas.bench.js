// Lists, data views, data grids and trees at the sizes real companies have, in Chromium (Debian's, through
// playwright-core) and in the program's own web view (WebKitGTK, the real binary under a private X
// display): the same measurements, bundled from the sources (paginaListas.ts), in a blank page of each.
// In the web view they run in a document of the program's origin where the shipped entry does not run.
// Prints a table and writes its section of bench/results/latest.md.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { crearEscritorio } from '../../tests/e2e/soporte/escritorio.js';
import { empaquetar } from '../../tests/e2e/soporte/empaquetar.js';
import { iniciarPrograma } from '../../tests/e2e/soporte/programa.js';
import { dejarArranque } from '../../tests/e2e/soporte/sinArranque.js';
import { cumplido, escribirSeccion, maquina, maximo, mediana, tabla } from '../soporte/medicion.js';

const TITULO = 'Lists, data views, data grids and trees';
const MEDIDAS = [
  ['lista', 'await p.lista(100000, 50)'],
  ['vista', 'await p.vista(50000, 5)'],
  ['rejilla', 'await p.rejilla(2000, 5, 20)'],
  ['arbol', 'await p.arbol(5)'],
];

const percentil = (v, p) => {
  const o = [...v].sort((a, b) => a - b);
  return o[Math.min(o.length - 1, Math.ceil((p / 100) * o.length) - 1)];
};

/** Runs each measurement through `ejecutar` (the body of an async function given the bundle as `p`). */
async function medirCon(ejecutar) {
  const resultados = {};
  for (const [nombre, llamada] of MEDIDAS) resultados[nombre] = await ejecutar(`return ${llamada};`);
  return resultados;
}

async function enChromium(codigo) {
  const ruta =
    process.env.QUORVIA_CHROMIUM ?? execFileSync('which', ['chromium'], { encoding: 'utf8' }).trim();
  const navegador = await chromium.launch({
    executablePath: ruta,
    args: ['--disable-gpu', '--no-first-run'],
  });
  try {
    const pagina = await (await navegador.newContext({ viewport: { width: 1280, height: 800 } })).newPage();
    await pagina.setContent('<!doctype html><html><head><meta charset="utf-8"></head><body></body></html>');
    await pagina.addScriptTag({ content: `${codigo}; window.p = paginaListas; p.iniciar();` });
    const version = navegador.version();
    const resultados = await medirCon((cuerpo) =>
      pagina.evaluate(`(async () => { const p = window.p; ${cuerpo} })()`),
    );
    return { motor: `Chromium ${version}`, ...resultados };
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
        `if (!window.p) { ${codigo}; window.p = paginaListas; window.p.iniciar(); }
         const p = window.p; ${cuerpo}`,
      );
      if ('err' in r) throw new Error(r.err);
      return r.ok;
    };
    const motor = await en(
      `const m = navigator.userAgent.match(/AppleWebKit\\/([\\d.]+)/); return 'WebKitGTK web view (AppleWebKit ' + (m ? m[1] : '?') + ')';`,
    );
    return { motor, ...(await medirCon(en)) };
  } finally {
    await programa.cerrar();
    await escritorio.cerrar();
  }
}

const ms = (v) => v.toFixed(1);

function filas(r) {
  return [
    [
      'List, 100,000 rows: row elements in the document, most while scrolling',
      `${r.lista.masFilas} (${r.lista.visibles} visible)`,
      'the visible rows + 8',
      cumplido(r.lista.masFilas <= r.lista.visibles + 8 && r.lista.final),
    ],
    [
      'List: scrolled top to bottom in 50 steps, work per frame, 95th percentile (ms)',
      `${ms(percentil(r.lista.trabajo, 95))} (median ${ms(mediana(r.lista.trabajo))}, worst ${ms(maximo(r.lista.trabajo))})`,
      'under 16 ms',
      cumplido(percentil(r.lista.trabajo, 95) < 16),
    ],
    [
      '… the frames as the engine paced them, 95th percentile (ms)',
      ms(percentil(r.lista.intervalos, 95)),
      '—',
      '',
    ],
    [
      'Data view, 50,000 rows × 8 columns: sort by a text column (ms)',
      `${ms(mediana(r.vista.texto))} (worst ${ms(maximo(r.vista.texto))})`,
      'under 300 ms',
      cumplido(maximo(r.vista.texto) < 300),
    ],
    [
      'Data view: sort by a date column (ms)',
      `${ms(mediana(r.vista.fecha))} (worst ${ms(maximo(r.vista.fecha))})`,
      'under 300 ms',
      cumplido(maximo(r.vista.fecha) < 300),
    ],
    [
      'Data grid, 2,000 rows × 8 columns in edit mode: first render until laid out (ms)',
      `${ms(mediana(r.rejilla.dibujo))} (worst ${ms(maximo(r.rejilla.dibujo))})`,
      'under 1 s',
      cumplido(maximo(r.rejilla.dibujo) < 1000),
    ],
    [
      'Data grid: a text cell edit committed, moving on to the next cell (ms)',
      `${ms(mediana(r.rejilla.edicion))} (worst ${ms(maximo(r.rejilla.edicion))}, ${r.rejilla.avisos} changes told)`,
      'under 16 ms',
      cumplido(maximo(r.rejilla.edicion) < 16),
    ],
    [
      `Tree, 20,000 nodes: expand all (ms, ${r.arbol.visibles} rows then)`,
      `${ms(mediana(r.arbol.tiempos))} (worst ${ms(maximo(r.arbol.tiempos))})`,
      'under 100 ms',
      cumplido(maximo(r.arbol.tiempos) < 100),
    ],
  ];
}

const codigo = await empaquetar('bench/listas/paginaListas.ts', 'paginaListas');
const motores = [await enChromium(codigo), await enVistaWeb(codigo)];
const partes = motores.map(filas);
const lineas = [
  `## ${TITULO}`,
  '',
  `${new Date().toISOString()} (${maquina()}), the framework's controls bundled from the sources and run in a ` +
    'blank page of each engine at a root text size of 13 px, 1280 × 800 in Chromium and the main window in the ' +
    'web view. Times are performance.now() around the work and the layout it causes (the paint is not counted); ' +
    'sorts start from a shuffled order; each measure runs once untimed first (the engines compile the code on its ' +
    'first runs), and the worst of the timed runs is held against its goal. The list is scrolled ' +
    'one step a frame; "work per frame" is the scroll, the rows drawn again and their layout.',
  '',
  tabla(
    ['Measure', ...motores.map((m) => m.motor), 'Goal', ...motores.map((m) => `${m.motor.split(' ')[0]}`)],
    partes[0].map((fila, i) => [
      fila[0],
      ...partes.map((p) => p[i][1]),
      fila[2],
      ...partes.map((p) => p[i][3]),
    ]),
  ),
  '',
];
const seccion = lineas.join('\n');
console.log(seccion);
console.log(`written to ${escribirSeccion(TITULO, seccion)}`);
