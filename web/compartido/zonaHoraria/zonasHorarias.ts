/** The whole-hour offsets from GMT a company's main time zone may take, in ascending order. */
export const ZONAS_HORARIAS: readonly number[] = Array.from({ length: 24 }, (_, i) => i - 11);

/** The id of an offset's group on the map: "tz_m03" for −3, "tz_p00" for 0, "tz_p12" for 12. */
export function idZonaHoraria(zona: number): string {
  return `tz_${zona < 0 ? 'm' : 'p'}${String(Math.abs(zona)).padStart(2, '0')}`;
}

const ID_ZONA = /^tz_([pm])(\d{2})$/i;

/** The offset a map group's id names, in either case; nothing for any other id. */
export function zonaHorariaDeId(id: string): number | undefined {
  const partes = ID_ZONA.exec(id);
  if (!partes) return undefined;
  const horas = Number(partes[2]);
  return partes[1].toLowerCase() === 'm' ? -horas : horas;
}

/** The list's text of an offset: "GMT-3:00", "GMT+0:00", "GMT+12:00". */
export function textoZonaHoraria(zona: number): string {
  return `GMT${zona < 0 ? '-' : '+'}${Math.abs(zona)}:00`;
}
