import { existsSync, readFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';

const WEB = join(import.meta.dirname, '..');

/** Static value imports of a module (type-only imports and `import()` left out), as web-relative paths. */
function importsDe(modulo: string): string[] {
  const fuente = readFileSync(join(WEB, modulo), 'utf8');
  const rutas = [
    ...fuente.matchAll(/^import\s+(?!type\s)(?:[^'";]*?\sfrom\s+)?['"](\.[^'"]+)['"]/gm),
    ...fuente.matchAll(/^export\s+(?!type\s)[^'";]*?\sfrom\s+['"](\.[^'"]+)['"]/gm),
  ].map(([, ruta]) => ruta);
  return rutas.flatMap((ruta) => {
    const base = join(dirname(join(WEB, modulo)), ruta);
    const fichero = [base, `${base}.ts`, join(base, 'index.ts')].find(
      (f) => f.endsWith('.ts') && existsSync(f),
    );
    return fichero ? [relative(WEB, fichero)] : [];
  });
}

/** Every module the roots (web-relative paths) load through static imports, the roots included. */
export function modulosEstaticos(raices: readonly string[]): Set<string> {
  const vistos = new Set<string>();
  const pendientes = [...raices];
  for (let modulo = pendientes.pop(); modulo; modulo = pendientes.pop()) {
    if (vistos.has(modulo)) continue;
    vistos.add(modulo);
    pendientes.push(...importsDe(modulo));
  }
  return vistos;
}
