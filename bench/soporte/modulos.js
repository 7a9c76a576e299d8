// What each script part of the built web application is made of: the web build run again in memory
// (the project's own Vite configuration, nothing written) with a plugin that reads, for every part, the
// length each source module takes in it. Those lengths are measured before minification; each module
// gets its share of the part's bytes as built, so the figures are close, not exact.
import { relative } from 'node:path';
import { build } from 'vite';
import { raizProyecto } from './medicion.js';

/** The part's file name ("assets/…") → its modules, largest first: {modulo (path in the project), bytes}. */
export async function modulosDeLasPartes() {
  const longitudes = new Map();
  const resultado = await build({
    configFile: `${raizProyecto}/vite.config.ts`,
    logLevel: 'warn',
    build: { write: false, emptyOutDir: false },
    plugins: [
      {
        name: 'longitudes-de-modulos',
        generateBundle(_, partes) {
          for (const p of Object.values(partes))
            if (p.type === 'chunk')
              longitudes.set(
                p.fileName,
                Object.entries(p.modules).map(([id, m]) => [id, m.renderedLength]),
              );
        },
      },
    ],
  });
  const partes = new Map();
  for (const p of [resultado].flat().flatMap((r) => r.output)) {
    if (p.type !== 'chunk') continue;
    const modulos = longitudes.get(p.fileName) ?? [];
    const total = modulos.reduce((a, [, l]) => a + l, 0);
    const bytes = Buffer.byteLength(p.code);
    partes.set(
      p.fileName,
      modulos
        .map(([id, l]) => ({ modulo: nombreModulo(id), bytes: total ? (bytes * l) / total : 0 }))
        .sort((a, b) => b.bytes - a.bytes),
    );
  }
  return partes;
}

const nombreModulo = (id) => (id.startsWith('\0') ? id.slice(1) : relative(raizProyecto, id));

/** Where a module comes from: its npm package, or the web application's folder that holds it. */
export function origenModulo(modulo) {
  const paquete = /node_modules\/((?:@[^/]+\/)?[^/]+)/.exec(modulo);
  if (paquete) return `npm: ${paquete[1]}`;
  return modulo.includes('/') ? modulo.slice(0, modulo.lastIndexOf('/')) : modulo;
}
