// The cost-centre picker opened over 10,000 cost centres assigned to the user and filtered by three characters
// typed in its search, in Chromium and in the program's own web view, bundled from the sources
// (paginaCentrosCoste.ts). Prints a table and writes its section of bench/results/latest.md.
import { cumplido, escribirSeccion, maquina, maximo, mediana, tabla } from '../soporte/medicion.js';
import { enMotores } from '../soporte/motores.js';

const TITULO = 'Cost-centre picker';
const OBJETIVO_MS = 50;
const VECES = 7;

const ms = (v) => `${mediana(v).toFixed(1)} (worst ${maximo(v).toFixed(1)})`;

function filas(r) {
  const juntos = r.abrirMs.map((a, i) => a + r.filtrarMs[i]);
  return [
    [`Picker opened, the tree of ${r.filas} rows drawn (ms)`, ms(r.abrirMs), '—', ''],
    [`… three characters typed in its search, ${r.quedan} rows left (ms)`, ms(r.filtrarMs), '—', ''],
    ['… both together (ms)', ms(juntos), `under ${OBJETIVO_MS} ms`, cumplido(mediana(juntos) < OBJETIVO_MS)],
  ];
}

const resultados = await enMotores(
  'bench/centros_coste/paginaCentrosCoste.ts',
  'paginaCentrosCoste',
  (ejecutar) => ejecutar(`return p.selector(${VECES});`),
);
const seccion = [
  `${new Date().toISOString()} (${maquina()}), ${VECES} runs over 10,000 cost centres (one in twenty closed) of 200 departments with five work types each and 300 clients; wall time in the page, from the picker's creation until its tree is drawn, and from the first character typed (a frame after it is drawn) until the third one's tree is drawn. The first run (the worst) sorts the cost centres and builds their tree; later openings find it kept while the store's lists stay the same. Medians, in ms.`,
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
