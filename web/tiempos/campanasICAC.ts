const dosCifras = (n: number) => String(((n % 100) + 100) % 100).padStart(2, '0');
const campana = (y: number) => `${dosCifras(y)}-${dosCifras(y + 1)}`;

/**
 * The campaigns offered for a year: six, from four years back to the next one, each two two-digit years
 * ("22-23" … "27-28" in 2026), plus the stored one when it is not among them.
 */
export function campanasICAC(anio: number, guardada = ''): string[] {
  const y = anio - 2000;
  const campanas = Array.from({ length: 6 }, (_, i) => campana(y - 4 + i));
  return guardada && !campanas.includes(guardada) ? [...campanas, guardada] : campanas;
}

/** The campaign an empty record starts on: last year with this one. */
export const campanaPorDefecto = (anio: number) => campana(anio - 2000 - 1);
