// Calendar dates of the company's time zone. The server's records carry local dates
// ("yyyy-MM-dd"), so "today" and "this year" are read in that zone from the simulator clock.

export const ZONA_EMPRESA = 'Europe/Madrid';

const FORMATO_FECHA = new Intl.DateTimeFormat('sv-SE', {
  timeZone: ZONA_EMPRESA,
  year: 'numeric',
  month: '2-digit',
  day: '2-digit',
});

/** @param {number} ms @returns {string} "yyyy-MM-dd" */
export const fechaLocal = (ms) => FORMATO_FECHA.format(new Date(ms));

/** @param {number} ms */
export const anioLocal = (ms) => Number(fechaLocal(ms).slice(0, 4));

/** @param {string} fecha "yyyy-MM-dd" @param {number} dias @returns {string} */
export function sumarDias(fecha, dias) {
  const d = new Date(`${fecha}T00:00:00Z`);
  d.setUTCDate(d.getUTCDate() + dias);
  return d.toISOString().slice(0, 10);
}

/**
 * Easter Sunday of a year (Gregorian computus), the anchor of the movable holidays.
 * @param {number} anio
 * @returns {string} "yyyy-MM-dd"
 */
export function domingoDePascua(anio) {
  const a = anio % 19;
  const b = Math.floor(anio / 100);
  const c = anio % 100;
  const d = Math.floor(b / 4);
  const e = b % 4;
  const f = Math.floor((b + 8) / 25);
  const g = Math.floor((b - f + 1) / 3);
  const h = (19 * a + b - d - g + 15) % 30;
  const i = Math.floor(c / 4);
  const k = c % 4;
  const l = (32 + 2 * e + 2 * i - h - k) % 7;
  const m = Math.floor((a + 11 * h + 22 * l) / 451);
  const mes = Math.floor((h + l - 7 * m + 114) / 31);
  const dia = ((h + l - 7 * m + 114) % 31) + 1;
  return `${anio}-${String(mes).padStart(2, '0')}-${String(dia).padStart(2, '0')}`;
}

/** Whether two inclusive date ranges overlap; a missing end runs without end. */
export function rangosSeSolapan(
  /** @type {string} */ inicioA,
  /** @type {string | undefined} */ finA,
  /** @type {string} */ inicioB,
  /** @type {string} */ finB,
) {
  return inicioA <= finB && (!finA || finA >= inicioB);
}
