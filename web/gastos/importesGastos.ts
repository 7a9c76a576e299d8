// Amounts in cents. Each value is read from its shortest decimal text (what the user typed and the
// server sent) into an exact integer, so that a half cent such as 2.375 or 1.005, which binary floating
// point holds a little below the half, still rounds upwards. Totals add the lines' cents, so that they
// equal the sum of the amounts shown.

/** A number as an exact decimal: `digitos` × 10^-`escala`; nothing for a value that is not a finite number. */
function decimalExacto(valor: unknown): { digitos: bigint; escala: number } | undefined {
  if (typeof valor !== 'number' || !Number.isFinite(valor)) return undefined;
  const [mantisa, exponente = '0'] = String(valor).toLowerCase().split('e');
  const [entero, fraccion = ''] = mantisa!.split('.');
  let digitos = BigInt(`${entero}${fraccion}`);
  let escala = fraccion.length - Number(exponente);
  if (escala < 0) {
    digitos *= 10n ** BigInt(-escala);
    escala = 0;
  }
  return { digitos, escala };
}

/** Cents of an exact decimal; a half cent goes away from zero (upwards for the amounts of a note). */
function centimosDe(digitos: bigint, escala: number): number {
  if (escala <= 2) return Number(digitos * 10n ** BigInt(2 - escala));
  const divisor = 10n ** BigInt(escala - 2);
  const cociente = digitos / divisor;
  const resto = digitos % divisor;
  const signo = digitos < 0n ? -1n : 1n;
  return Number(resto * signo * 2n >= divisor ? cociente + signo : cociente);
}

/** A value in whole cents; anything that is not a finite number counts as 0. */
export function aCentimos(valor: unknown): number {
  const d = decimalExacto(valor);
  return d ? centimosDe(d.digitos, d.escala) : 0;
}

/** The product of two values (distance by price per km) in whole cents, from the exact product. */
export function productoEnCentimos(a: unknown, b: unknown): number {
  const x = decimalExacto(a);
  const y = decimalExacto(b);
  return x && y ? centimosDe(x.digitos * y.digitos, x.escala + y.escala) : 0;
}

/** Cents back to an amount of two decimals. */
export const deCentimos = (centimos: number): number => centimos / 100 + 0;

/** A value rounded to cents (non-numbers as 0). */
export const redondearCentimos = (valor: unknown): number => deCentimos(aCentimos(valor));
