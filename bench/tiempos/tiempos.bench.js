// The time-sheet grid of a month with 40 lines and 900 entries, in Chromium and in the program's own
// web view, bundled from the sources (paginaTiempos.ts) over a service answered from memory: moving to
// the next month and back, and committing one cell until the totals show it. Prints a table and writes
// its section of bench/results/latest.md.
import { cumplido, escribirSeccion, maquina, maximo, mediana, tabla } from '../soporte/medicion.js';
import { enMotores } from '../soporte/motores.js';

const TITULO = 'Time-sheet grid';
const OBJETIVO_NAVEGAR_MS = 100;
const OBJETIVO_CELDA_MS = 16;
const VECES = 7;
const CELDAS = 15;

const ms = (v) => `${mediana(v).toFixed(1)} (worst ${maximo(v).toFixed(1)})`;

function filas(r) {
  return [
    [
      `Next month, ${r.navegar.partes} entries on ${r.navegar.lineas} lines (ms)`,
      ms(r.navegar.siguiente),
      `under ${OBJETIVO_NAVEGAR_MS} ms`,
      cumplido(mediana(r.navegar.siguiente) < OBJETIVO_NAVEGAR_MS),
    ],
    [
      '… and back (ms)',
      ms(r.navegar.anterior),
      `under ${OBJETIVO_NAVEGAR_MS} ms`,
      cumplido(mediana(r.navegar.anterior) < OBJETIVO_NAVEGAR_MS),
    ],
    [
      'One cell committed, until the totals show it (ms)',
      ms(r.celda.ms),
      `under ${OBJETIVO_CELDA_MS} ms`,
      cumplido(mediana(r.celda.ms) < OBJETIVO_CELDA_MS),
    ],
  ];
}

const resultados = await enMotores('bench/tiempos/paginaTiempos.ts', 'paginaTiempos', async (ejecutar) => ({
  navegar: await ejecutar(`await p.listo; return p.navegar(${VECES});`),
  celda: await ejecutar(`await p.listo; return p.confirmarCelda(${CELDAS});`),
}));
const seccion = [
  `${new Date().toISOString()} (${maquina()}), ${VECES} moves each way and ${CELDAS} committed cells over a month of 900 entries on 40 lines, the service answered from memory at once (the server's round trip excluded); wall time in the page. Medians, in ms.`,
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
