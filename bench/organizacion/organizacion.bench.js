// The people editor opened over a company of 5,000 people and filtered by three characters typed in its
// search, and the department editor opened with its whole tree of 200 departments, in Chromium and in the
// program's own web view, bundled from the sources (paginaOrganizacion.ts). Prints a table and writes its
// section of bench/results/latest.md.
import { cumplido, escribirSeccion, maquina, maximo, mediana, tabla } from '../soporte/medicion.js';
import { enMotores } from '../soporte/motores.js';

const TITULO = 'Organisation editors';
const OBJETIVO_MS = 100;
const VECES = 7;

const ms = (v) => `${mediana(v).toFixed(1)} (worst ${maximo(v).toFixed(1)})`;

/** Each run's opening and filtering added up. */
const juntos = ({ abrirMs, filtrarMs }) => abrirMs.map((a, i) => a + filtrarMs[i]);

function filas(r) {
  return [
    ['People editor opened, 5,000 people listed (ms)', ms(r.personal.abrirMs), '—', ''],
    [
      `… three characters typed in its search, ${r.personal.listadas} left (ms)`,
      ms(r.personal.filtrarMs),
      '—',
      '',
    ],
    [
      '… both together (ms)',
      ms(juntos(r.personal)),
      `under ${OBJETIVO_MS} ms`,
      cumplido(mediana(juntos(r.personal)) < OBJETIVO_MS),
    ],
    [
      `Department editor opened, the whole tree of ${r.departamentos.filas} in order (ms)`,
      ms(r.departamentos.abrirMs),
      `under ${OBJETIVO_MS} ms`,
      cumplido(mediana(r.departamentos.abrirMs) < OBJETIVO_MS),
    ],
  ];
}

const resultados = await enMotores(
  'bench/organizacion/paginaOrganizacion.ts',
  'paginaOrganizacion',
  async (ejecutar) => ({
    personal: await ejecutar(`return p.personal(${VECES});`),
    departamentos: await ejecutar(`return p.departamentosArbol(${VECES});`),
  }),
);
const seccion = [
  `${new Date().toISOString()} (${maquina()}), ${VECES} runs of each over the store of a company of 5,000 people and 200 departments (four levels), for a super-administrator; wall time in the page, from the window's creation until its list is drawn. Medians, in ms.`,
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
