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

/**
 * Moves the focus between the lines' controls (`controles[linea][control]`, each the element that takes
 * the focus) by Tab, Shift+Tab and the arrows. Up and down are left to a control that changes its choice
 * with them; left and right leave a text box only at its ends.
 */
export function moverFocoRejilla(
  evento: KeyboardEvent,
  controles: readonly (readonly HTMLElement[])[],
  eligeConFlechas: (control: HTMLElement) => boolean,
): void {
  if (evento.altKey || evento.ctrlKey || evento.metaKey) return;
  const camino = evento.composedPath();
  const linea = controles.findIndex((c) => c.some((x) => camino.includes(x)));
  if (linea < 0) return;
  const control = controles[linea]!.findIndex((x) => camino.includes(x));
  const actual = controles[linea]![control]!;
  const origen = camino[0];
  const texto = origen instanceof HTMLInputElement ? origen : undefined;
  let movimiento: MovimientoRejilla | undefined;
  switch (evento.key) {
    case 'Tab':
      movimiento = evento.shiftKey ? 'anterior' : 'siguiente';
      break;
    case 'ArrowLeft':
    case 'ArrowRight': {
      const derecha = evento.key === 'ArrowRight';
      if (!texto || saleDelTexto(texto, derecha, true)) movimiento = derecha ? 'derecha' : 'izquierda';
      break;
    }
    case 'ArrowUp':
    case 'ArrowDown':
      if (!eligeConFlechas(actual)) movimiento = evento.key === 'ArrowUp' ? 'arriba' : 'abajo';
      break;
  }
  if (!movimiento) return;
  const habilitados = controles.map((c) =>
    c.map((x) => !(x as HTMLInputElement).disabled && !x.hasAttribute('disabled')),
  );
  const destino = destinoMovimiento(habilitados, { linea, control }, movimiento);
  evento.preventDefault();
  if (destino) controles[destino.linea]![destino.control]!.focus();
}
