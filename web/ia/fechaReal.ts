const FORMA = /^(\d{4})-(\d{2})-(\d{2})$/;

/** Whether a text is a "yyyy-MM-dd" date that exists (no 30 February); with `anio`, of that year. */
export function fechaReal(texto: string, anio?: number): boolean {
  const partes = FORMA.exec(texto);
  if (!partes) return false;
  const [a, m, d] = partes.slice(1).map(Number);
  const fecha = new Date(Date.UTC(a, m - 1, d));
  const existe = fecha.getUTCFullYear() === a && fecha.getUTCMonth() === m - 1 && fecha.getUTCDate() === d;
  return existe && (anio === undefined || a === anio);
}
