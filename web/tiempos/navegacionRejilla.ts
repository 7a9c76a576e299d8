/** A move between the grid's controls that a key asks for. */
export type MovimientoRejilla = 'siguiente' | 'anterior' | 'izquierda' | 'derecha' | 'arriba' | 'abajo';

/** Where a control is: its line and its place in the line. */
export interface PosicionRejilla {
  linea: number;
  control: number;
}

/**
 * The control a move leads to over the lines' controls (`habilitados[linea][control]`): Tab's moves run
 * through every line's controls and wrap from the last line to the first; left and right stay in the
 * line and wrap; up and down keep the place and wrap over the lines. Disabled controls are skipped, and
 * a move that finds no enabled control after visiting each once gives nothing.
 */
export function destinoMovimiento(
  habilitados: readonly (readonly boolean[])[],
  desde: PosicionRejilla,
  movimiento: MovimientoRejilla,
): PosicionRejilla | undefined {
  const enLinea = movimiento === 'izquierda' || movimiento === 'derecha';
  const vertical = movimiento === 'arriba' || movimiento === 'abajo';
  const paso = movimiento === 'siguiente' || movimiento === 'derecha' || movimiento === 'abajo' ? 1 : -1;
  // the positions the move runs through, in its order, as one ring
  const anillo: PosicionRejilla[] = enLinea
    ? (habilitados[desde.linea] ?? []).map((_, control) => ({ linea: desde.linea, control }))
    : vertical
      ? habilitados.map((_, linea) => ({ linea, control: desde.control }))
      : habilitados.flatMap((controles, linea) => controles.map((_, control) => ({ linea, control })));
  const inicio = anillo.findIndex((p) => p.linea === desde.linea && p.control === desde.control);
  if (inicio < 0) return undefined;
  for (let i = 1; i < anillo.length; i++) {
    const p = anillo[(inicio + paso * i + anillo.length * i) % anillo.length]!;
    if (habilitados[p.linea]?.[p.control]) return p;
  }
  return undefined;
}

/**
 * Whether left or right may leave a text box: only with the caret at that end, or (a grid cell) when
 * the box is empty or its whole text is selected.
 */
export function saleDelTexto(
  caja: { value: string; selectionStart: number | null; selectionEnd: number | null },
  haciaDerecha: boolean,
  esCelda: boolean,
): boolean {
  const largo = caja.value.length;
  const inicio = caja.selectionStart ?? 0;
  const fin = caja.selectionEnd ?? inicio;
  if (esCelda && (largo === 0 || (inicio === 0 && fin === largo))) return true;
  if (inicio !== fin) return false;
  return haciaDerecha ? fin === largo : inicio === 0;
}
