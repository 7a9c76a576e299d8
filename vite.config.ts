import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { defineConfig } from 'vite';

// The deployment file the host build also reads: QUORVIA_DESPLIEGUE names another one (relative to the
// working folder), for test and customer builds.
const archivoDespliegue = process.env.QUORVIA_DESPLIEGUE
  ? resolve(process.env.QUORVIA_DESPLIEGUE)
  : resolve(import.meta.dirname, 'config/despliegue.json');

function ajusteDespliegue(ajustes: Record<string, unknown>, clave: string): string {
  const valor = ajustes[clave];
  if (typeof valor !== 'string' || !valor) {
    throw new Error(`${archivoDespliegue}: the deployment setting "${clave}" must be a non-empty text`);
  }
  return valor;
}

const despliegue = JSON.parse(readFileSync(archivoDespliegue, 'utf8')) as Record<string, unknown>;

// The web application is embedded in the host binary: relative asset paths would break under
// router paths, so everything is served from the origin's root.
export default defineConfig({
  root: 'web',
  base: '/',
  publicDir: 'public',
  define: {
    'import.meta.env.QUORVIA_URL_PRODUCCION': JSON.stringify(ajusteDespliegue(despliegue, 'urlProduccion')),
    'import.meta.env.QUORVIA_URL_PRUEBAS': JSON.stringify(ajusteDespliegue(despliegue, 'urlPruebas')),
  },
  build: {
    outDir: '../dist/desktop',
    emptyOutDir: true,
    target: 'es2022',
    sourcemap: false,
    chunkSizeWarningLimit: 1024,
  },
});
