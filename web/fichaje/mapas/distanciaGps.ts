/** The Earth's diameter the presence checks measure with, in metres. */
const DIAMETRO_TIERRA = 12_742_000;
const radianes = (grados: number) => (grados * Math.PI) / 180;

/** The great-circle distance in metres between two positions in degrees (haversine). */
export function distanciaMetros(
  a: { latitud: number; longitud: number },
  b: { latitud: number; longitud: number },
): number {
  const dLat = radianes(b.latitud - a.latitud);
  const dLon = radianes(b.longitud - a.longitud);
  const h =
    Math.sin(dLat / 2) ** 2 +
    Math.cos(radianes(a.latitud)) * Math.cos(radianes(b.latitud)) * Math.sin(dLon / 2) ** 2;
  return DIAMETRO_TIERRA * Math.asin(Math.min(1, Math.sqrt(h)));
}
