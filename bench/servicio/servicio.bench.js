// Time to serve each entry of the embedded asset table as the host does for one request (resolve the
// path, expand the Brotli entry, pick the content type), largest entries first: a small program over
// src/nucleo/recursos_web and the table the build generated, built here from source. Prints a table
// and writes its section of bench/results/latest.md.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import {
  carpetaBuild,
  compilar,
  escribirSeccion,
  maquina,
  raizProyecto,
  tabla,
} from '../soporte/medicion.js';

const RONDAS = 21;
const FILAS = 15; // the largest entries shown one by one; the rest are summed

function construir() {
  const generado = join(carpetaBuild, 'generado');
  return compilar({
    fuente: join(import.meta.dirname, 'servir.cpp'),
    nombre: 'servir',
    compilador: 'c++',
    banderas: ['-std=c++20', '-I', join(raizProyecto, 'src'), '-I', generado],
    otros: [
      join(generado, 'tabla_recursos_datos.cpp'),
      join(generado, 'datos_incrustados.S'),
      join(carpetaBuild, 'libquorvia_nucleo.a'),
    ],
    paquetes: ['glib-2.0', 'libbrotlidec'],
  });
}

function medir() {
  const salida = execFileSync(construir(), [String(RONDAS)], { encoding: 'utf8' });
  return salida
    .trim()
    .split('\n')
    .map((l) => {
      const [ruta, original, comprimido, mediana, minimo] = l.split('\t');
      return { ruta, original: +original, comprimido: +comprimido, mediana: +mediana, minimo: +minimo };
    });
}

function informe(entradas) {
  const fila = (e) => [
    `\`${e.ruta}\``,
    (e.original / 1000).toFixed(1),
    (e.comprimido / 1000).toFixed(1),
    (e.mediana / 1000).toFixed(3),
    (e.minimo / 1000).toFixed(3),
    (e.original / e.mediana).toFixed(0),
  ];
  const resto = entradas.slice(FILAS);
  const suma = (v, c) => v.reduce((a, e) => a + e[c], 0);
  const filas = entradas.slice(0, FILAS).map(fila);
  if (resto.length)
    filas.push(
      fila({
        ruta: `the other ${resto.length}`,
        ...Object.fromEntries(
          ['original', 'comprimido', 'mediana', 'minimo'].map((c) => [c, suma(resto, c)]),
        ),
      }).map((c, i) => (i === 0 ? c.replaceAll('`', '') : c)),
    );
  const total = suma(entradas, 'mediana') / 1000;
  return [
    '## Serving',
    '',
    `${new Date().toISOString()} (${maquina()}), each entry served ${RONDAS} times after one round that does not count ` +
      '(resolve the request path, expand the Brotli entry, pick the content type, as the scheme handler does; ' +
      'nothing is kept between requests), largest first; kB of 1,000 bytes.',
    '',
    tabla(
      ['Entry', 'Original (kB)', 'Compressed (kB)', 'Median (ms)', 'Fastest (ms)', 'MB/s (median)'],
      filas,
    ),
    '',
    `- Every entry once (sum of the medians): ${total.toFixed(1)} ms for ${entradas.length} entries`,
    '',
  ].join('\n');
}

const seccion = informe(medir());
console.log(seccion);
console.log(`written to ${escribirSeccion('Serving', seccion)}`);
