import { FormatoTiempo } from '../entidades/FormatoTiempo';

/**
 * The texts a minutes box accepts while the user types, by format. A separator may end the text: "1,"
 * and "1:" are steps on the way to "1,5" and "1:30".
 */
const ACEPTADOS: Record<string, RegExp> = {
  [FormatoTiempo.HORAS]: /^\d*([.,]\d*)?$/,
  [FormatoTiempo.MINUTOS]: /^\d*$/,
  [FormatoTiempo.HORAS_Y_MINUTOS]: /^\d*(:\d*)?$/,
};

/**
 * The text after typing `tecleado` over the selection from `inicio` to `fin`, or nothing when the format
 * refuses it. In hours and minutes a typed "," or "." stands for ":".
 */
export function textoTecleado(
  actual: string,
  inicio: number,
  fin: number,
  tecleado: string,
  formato: FormatoTiempo,
): string | undefined {
  const escrito = formato === FormatoTiempo.HORAS_Y_MINUTOS ? tecleado.replace(/[.,]/g, ':') : tecleado;
  const resultado = actual.slice(0, inicio) + escrito + actual.slice(fin);
  return (ACEPTADOS[formato] ?? ACEPTADOS[FormatoTiempo.HORAS_Y_MINUTOS]!).test(resultado)
    ? resultado
    : undefined;
}
