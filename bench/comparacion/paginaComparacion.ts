// The difference and merge of two versions of a table, bundled from the sources for the comparison
// benchmark (comparacion.bench.js): 10,000 rows of five fields, 20 % of them changed between the
// versions: modified, removed, added and moved rows.
import { KeloListCompare } from '../../web/kelo/compare/KeloListCompare';
import type { KeloCompareRow } from '../../web/kelo/compare/KeloCompareTypes';

interface Fila {
  id: number;
  nombre: string;
  cantidad: number;
  fecha: Date;
  nota: string;
}

const fila = (id: number): KeloCompareRow<Fila> => ({
  data: {
    id,
    nombre: `Fila ${id}`,
    cantidad: (id * 37) % 1000,
    fecha: new Date(2026, id % 12, 1 + (id % 28)),
    nota: `<p>Nota de la fila <strong>${id}</strong></p>`,
  },
  depth: id % 5 === 0 ? 0 : 1,
});

/** The base, and two versions whose changes from it are `parte` of the rows each (spread evenly). */
function versiones(filas: number, parte: number) {
  const base = Array.from({ length: filas }, (_, i) => fila(i));
  const cambiar = (semilla: number) => {
    const version: KeloCompareRow<Fila>[] = [];
    const movidas: KeloCompareRow<Fila>[] = [];
    const paso = Math.round(1 / parte);
    base.forEach((original, i) => {
      const copia = { data: { ...original.data }, depth: original.depth };
      if ((i + semilla) % paso !== 0) return void version.push(copia);
      // a changed row: half modified, the rest removed, replaced by a new one, or moved to the end
      const tipo = Math.floor(i / paso) % 10;
      if (tipo < 5)
        version.push({ ...copia, data: { ...copia.data, nombre: `${copia.data.nombre} (${semilla})` } });
      else if (tipo < 7) return;
      else if (tipo < 9) version.push(fila(filas * (semilla + 1) + i));
      else movidas.push(copia);
    });
    return [...version, ...movidas];
  };
  return { base, izquierda: cambiar(1), derecha: cambiar(2) };
}

const opciones = {
  idOf: (f: Fila) => f.id,
  fields: ['nombre', 'cantidad', 'fecha', 'nota'].map((field) => ({ field })),
};

function medir(accion: () => void): number {
  const inicio = performance.now();
  accion();
  return performance.now() - inicio;
}

export function iniciar(): void {
  // nothing to set up: the comparison needs no page
}

/** Times of the two-way comparison, of the comparison with its merge proposal, and of the three-way pair. */
export function diferencia(filas: number, parte: number, repeticiones: number) {
  const { base, izquierda, derecha } = versiones(filas, parte);
  const comparar: number[] = [];
  const fusionar: number[] = [];
  const tresVias: number[] = [];
  let lineas = 0;
  let diferencias = 0;
  let conflictos = 0;
  for (let r = 0; r < repeticiones; r++) {
    comparar.push(medir(() => KeloListCompare.compare(base, derecha, opciones)));
    fusionar.push(
      medir(() => KeloListCompare.merge(KeloListCompare.compare(base, derecha, opciones), opciones)),
    );
    const tres = { ...opciones, base };
    tresVias.push(
      medir(() => {
        const l = KeloListCompare.compare(izquierda, derecha, tres);
        KeloListCompare.merge(l, tres);
        lineas = l.length;
        diferencias = l.filter(KeloListCompare.isDifference).length;
        conflictos = l.filter(KeloListCompare.isConflict).length;
      }),
    );
  }
  const cambiadas = KeloListCompare.compare(base, derecha, opciones).filter(
    KeloListCompare.isDifference,
  ).length;
  return { comparar, fusionar, tresVias, lineas, diferencias, conflictos, cambiadas };
}
