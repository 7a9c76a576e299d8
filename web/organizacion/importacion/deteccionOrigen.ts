import { KeloString } from '../../kelo/util/KeloString';
import type { DefinicionImportacion, SeparadorImportacion } from './tiposImportacion';

/**
 * The cell separator of a text source, from its first non-blank line. A line with commas only is left
 * undetected, for the server to judge, rather than taken as fixed-width columns.
 */
export function detectarSeparador(texto: string): SeparadorImportacion {
  const linea = texto.split(/\r\n|\r|\n/).find((candidata) => candidata.trim() !== '') ?? '';
  const tabuladores = linea.split('\t').length - 1;
  const puntosYComa = linea.split(';').length - 1;
  if (tabuladores === 0 && puntosYComa === 0) return linea.includes(',') ? 'SIN_DETECTAR' : 'ANCHO_FIJO';
  return tabuladores > puntosYComa ? 'TABULADOR' : 'PUNTO_Y_COMA';
}

const reducir = (texto: string) => KeloString.normalizeSimilarText(texto);

/** The name without its extension; a name that starts with its only dot keeps it. */
export function sinExtension(nombre: string): string {
  const punto = nombre.lastIndexOf('.');
  return punto > 0 ? nombre.slice(0, punto) : nombre;
}

/** The file's name without its folders and extension. */
export function nombreBase(nombreArchivo: string): string {
  return sinExtension(nombreArchivo.split(/[\\/]/).pop() ?? '');
}

/** The table most like the kind's names (similar beats contained), else the first. */
export function elegirTablaPredeterminada(
  tablas: readonly string[],
  definicion: Pick<DefinicionImportacion, 'nombresTablaOrigen' | 'nombre' | 'nombrePlural' | 'tipo'>,
  nombreArchivo: string,
): string | undefined {
  const vistos = new Set<string>();
  const candidatos = [
    ...(definicion.nombresTablaOrigen ?? []),
    definicion.nombre,
    definicion.nombrePlural,
    nombreBase(nombreArchivo),
    definicion.tipo,
  ]
    .map((texto) => KeloString.trim(texto))
    .filter((texto) => texto !== '' && !vistos.has(texto) && vistos.add(texto));
  let mejor = tablas[0];
  let puntos = 0;
  for (const tabla of tablas) {
    candidatos.forEach((candidato, posicion) => {
      const bonus = candidatos.length - posicion;
      const reducido = reducir(candidato);
      const valor = KeloString.areSimilar(tabla, candidato)
        ? 2000 + bonus
        : reducido.length >= 4 && reducir(tabla).includes(reducido)
          ? 1000 + bonus
          : 0;
      if (valor > puntos) {
        puntos = valor;
        mejor = tabla;
      }
    });
  }
  return mejor;
}
