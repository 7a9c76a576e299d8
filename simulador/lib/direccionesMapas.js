// The few places the maps stand-in knows: an address is found when its text, in lower case and without
// accents, holds one of these names (the first that matches, so streets go before their cities).

/** @type {[string, {lat: number, lng: number}][]} */
export const LUGARES = [
  ['calle de alcala, 120', { lat: 40.4237, lng: -3.6751 }],
  ['carrer de mallorca, 250', { lat: 41.3937, lng: 2.1601 }],
  ['calle bari, 17', { lat: 41.6561, lng: -0.8773 }],
  ['pasarela del gallego', { lat: 41.6903, lng: -0.8421 }],
  ['madrid', { lat: 40.4168, lng: -3.7038 }],
  ['barcelona', { lat: 41.3874, lng: 2.1686 }],
  ['zaragoza', { lat: 41.6488, lng: -0.8891 }],
];

/** Every route the stand-in draws has this length, whatever its ends. */
export const METROS_RUTA = 12_345;

/** @param {string} texto */
export const normalizar = (texto) =>
  texto.normalize('NFD').replace(/\p{M}/gu, '').toLowerCase().replace(/\s+/g, ' ').trim();

/** @param {string} direccion */
export function buscarLugar(direccion) {
  const texto = normalizar(direccion);
  if (!texto) return undefined;
  return LUGARES.find(([nombre]) => texto.includes(nombre))?.[1];
}
