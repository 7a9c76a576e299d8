// The difference of two tables of 10,000 rows with 20 % of the rows changed, and its merge proposal (two-
// and three-way), in Chromium and in the program's own web view, bundled from the sources
// (paginaComparacion.ts). Prints a table and writes its section of bench/results/latest.md.
import { cumplido, escribirSeccion, maquina, maximo, mediana, tabla } from '../soporte/medicion.js';
import { enMotores } from '../soporte/motores.js';

const TITULO = 'Difference and merge of tables';
const OBJETIVO_MS = 500;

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

const resultados = await enMotores(
  'bench/comparacion/paginaComparacion.ts',
  'paginaComparacion',
  (ejecutar) => ejecutar('return p.diferencia(10000, 0.2, 9);'),
);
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
