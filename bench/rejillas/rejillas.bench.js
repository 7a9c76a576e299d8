// The flex grid at the size the difference viewer meets: 10,000 rows of mixed fields drawn from nothing
// and scrolled top to bottom, in Chromium and in the program's own web view, bundled from the sources
// (paginaRejillas.ts). Prints a table and writes its section of bench/results/latest.md.
import { cumplido, escribirSeccion, maquina, maximo, mediana, tabla } from '../soporte/medicion.js';
import { enMotores } from '../soporte/motores.js';

const TITULO = 'Flex grid and tree grid totals';

const percentil = (v, p) => {
  const o = [...v].sort((a, b) => a - b);
  return o[Math.min(o.length - 1, Math.ceil((p / 100) * o.length) - 1)];
};
const ms = (v) => v.toFixed(1);

function filas(r) {
  const p95 = percentil(r.desplazamiento.trabajo, 95);
  return [
    [
      'Flex grid, 10,000 mixed rows: first render until laid out (ms)',
      `${ms(mediana(r.dibujo))} (worst ${ms(maximo(r.dibujo))})`,
      'under 500 ms',
      cumplido(maximo(r.dibujo) < 500),
    ],
    [
      'Scrolled top to bottom in 60 steps, work per frame, 95th percentile (ms)',
      `${ms(p95)} (median ${ms(mediana(r.desplazamiento.trabajo))}, worst ${ms(maximo(r.desplazamiento.trabajo))})`,
      'under 16 ms',
      cumplido(p95 < 16),
    ],
    ['… most row elements in the document', String(r.desplazamiento.masFilas), '—', ''],
    [
      'Tree grid totals, 5,050 rows, two accumulated columns: recomputed after a row move (ms; the move and the sums, without the redraw)',
      `${ms(mediana(r.totales))} (worst ${ms(maximo(r.totales))})`,
      'under 50 ms',
      cumplido(maximo(r.totales) < 50),
    ],
  ];
}

const resultados = await enMotores(
  'bench/rejillas/paginaRejillas.ts',
  'paginaRejillas',
  async (ejecutar) => ({
    dibujo: await ejecutar('return await p.dibujo(10000, 5);'),
    desplazamiento: await ejecutar('return await p.desplazamiento(10000, 60);'),
    totales: await ejecutar('return p.totales(50);'),
  }),
);
const seccion = [
  `${new Date().toISOString()} (${maquina()}), a flex grid 1100 × 700 px of 10,000 rows, each a text box and a label of one to four lines, a number box, a select, a switch, a check box, a date picker and a rich text (every other one empty). Times in ms.`,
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
