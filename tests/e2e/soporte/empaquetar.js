// Page code bundled from the sources for tests that run it over the program's real bridge, in documents
// of its origin where the shipped entry does not run (sinArranque.js).
import { resolve } from 'node:path';
import { build } from 'vite';
import { definicionesDespliegue } from '../../../config/despliegue.mjs';

const raiz = resolve(import.meta.dirname, '../../..');

// One script (relative to the project root) that defines the global `nombre` with the module's exports.
export async function empaquetar(entrada, nombre) {
  const [salida] = [].concat(
    await build({
      configFile: false,
      logLevel: 'silent',
      root: raiz,
      define: { ...definicionesDespliegue(), 'process.env.NODE_ENV': JSON.stringify('production') },
      build: {
        write: false,
        emptyOutDir: false,
        minify: false,
        target: 'es2022',
        lib: { entry: resolve(raiz, entrada), formats: ['iife'], name: nombre, fileName: nombre },
      },
    }),
  );
  return salida.output[0].code;
}
