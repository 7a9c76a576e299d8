import { DetalleHoraHorario } from './entidades/DetalleHoraHorario';
import type { MarcasSemana } from './entidades/HoraHorarioCompleto';
import { DIAS_HORARIO } from './LogicaEditorCalendario';

/** Entry, exit, entry, exit. */
export const MARCAS_DIA = 4;

/** A week without clock times. */
export const semanaVacia = (): MarcasSemana => DIAS_HORARIO.map(() => Array<number>(MARCAS_DIA).fill(-1));

/** The stored lines of a set, in order, as clock times by weekday; lines past the fourth are ignored. */
export function marcasDeLineas(lineas: readonly DetalleHoraHorario[]): MarcasSemana {
  const marcas = semanaVacia();
  lineas.slice(0, MARCAS_DIA).forEach((linea, i) =>
    DIAS_HORARIO.forEach((dia, d) => {
      const minuto = Number(linea[dia]);
      (marcas[d] as number[])[i] = Number.isInteger(minuto) && minuto >= 0 ? minuto : -1;
    }),
  );
  return marcas;
}

/**
 * The lines sent for the clock times: entry lines first and third, exit lines second and fourth, each
 * pair kept only when one of its two lines has a time on some weekday.
 */
export function lineasDeMarcas(marcas: MarcasSemana, idHoraHorario: number): DetalleHoraHorario[] {
  const lineas = Array.from(
    { length: MARCAS_DIA },
    (_, i) =>
      new DetalleHoraHorario({
        idHoraHorario,
        esEntrada: i % 2 === 0,
        ...Object.fromEntries(DIAS_HORARIO.map((dia, d) => [dia, marcas[d]?.[i] ?? -1])),
      }),
  );
  const pares = [lineas.slice(0, 2), lineas.slice(2, 4)];
  return pares.filter((par) => par.some((l) => l.conHoras)).flat();
}

/** A day's working minutes: each exit minus its entry, for the pairs with both times. */
export function minutosDia(marcasDia: readonly number[]): number {
  let total = 0;
  for (let i = 0; i + 1 < marcasDia.length; i += 2) {
    const entrada = marcasDia[i] ?? -1;
    const salida = marcasDia[i + 1] ?? -1;
    if (entrada >= 0 && salida >= 0) total += salida - entrada;
  }
  return total;
}

/** The week with one weekday's times copied onto another. */
export function copiarDia(marcas: MarcasSemana, desde: number, hasta: number): MarcasSemana {
  return marcas.map((dia, d) => (d === hasta ? [...(marcas[desde] ?? dia)] : [...dia]));
}
