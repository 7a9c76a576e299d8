// Loading the demo company from its fixture files. A fixtures folder given by the caller
// replaces, file by file, the default demo files (so a benchmark can bring only a large
// personal.json); public resources are looked up in the given folder first.

import { existsSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const CARPETA_DEMO = join(dirname(fileURLToPath(import.meta.url)), '..', 'fixtures');

export const ARCHIVOS = /** @type {const} */ ([
  'servicio',
  'empresa',
  'personal',
  'organizacion',
  'calendarios',
  'ausencias',
  'tiempos',
  'fichaje',
  'gastos',
  'consejos',
  'programas',
  'ia',
]);

/**
 * @typedef {Record<typeof ARCHIVOS[number], any> & {carpetasRecursos: string[]}} DatosFixtures
 */

/**
 * The file each part of the demo company is read from, in the order of `ARCHIVOS`: the given folder's
 * when it has one, else the default demo file.
 * @param {string | undefined} carpeta
 * @returns {string[]}
 */
export function archivosFixtures(carpeta) {
  if (carpeta && !existsSync(carpeta)) throw new Error(`fixtures: no existe la carpeta ${carpeta}`);
  return ARCHIVOS.map((nombre) => {
    const propia = carpeta ? join(carpeta, `${nombre}.json`) : '';
    return propia && existsSync(propia) ? propia : join(CARPETA_DEMO, `${nombre}.json`);
  });
}

/**
 * Replaces the year placeholders in every text: "{anio}", "{anio-1}", "{anio+1}" (the year of the
 * simulator clock at load time), so that dated demo records sit around today. A text that is only
 * a placeholder becomes the number.
 * @param {unknown} valor
 * @param {number} anio
 * @returns {unknown}
 */
export function expandirAnio(valor, anio) {
  if (typeof valor === 'string') {
    const sustituido = valor.replace(/\{anio([+-]\d+)?\}/g, (_, d) => String(anio + Number(d ?? 0)));
    return /^\{anio([+-]\d+)?\}$/.test(valor) ? Number(sustituido) : sustituido;
  }
  if (Array.isArray(valor)) return valor.map((v) => expandirAnio(v, anio));
  if (valor && typeof valor === 'object') {
    return Object.fromEntries(Object.entries(valor).map(([k, v]) => [k, expandirAnio(v, anio)]));
  }
  return valor;
}

/** @param {string} ruta */
function leerJson(ruta) {
  let texto;
  try {
    texto = readFileSync(ruta, 'utf8');
  } catch (e) {
    throw new Error(`fixtures: no se puede leer ${ruta}: ${/** @type {Error} */ (e).message}`, { cause: e });
  }
  try {
    return JSON.parse(texto);
  } catch (e) {
    throw new Error(`fixtures: ${ruta} no es JSON válido: ${/** @type {Error} */ (e).message}`, { cause: e });
  }
}

/** @param {boolean} condicion @param {string} mensaje */
function exigir(condicion, mensaje) {
  if (!condicion) throw new Error(`fixtures: ${mensaje}`);
}

/** The shape checks that keep a broken fixture from failing later in a handler. */
function validar(/** @type {DatosFixtures} */ d) {
  exigir(Array.isArray(d.personal), 'personal.json debe ser una lista');
  const emails = new Set();
  const ids = new Set();
  d.personal.forEach((/** @type {any} */ p, /** @type {number} */ i) => {
    exigir(Number.isInteger(p?.idPersonal) && p.idPersonal > 0, `personal.json[${i}]: idPersonal no válido`);
    exigir(typeof p.email === 'string' && p.email.includes('@'), `personal.json[${i}]: email no válido`);
    exigir(typeof p.cuenta?.clave === 'string', `personal.json[${i}]: falta cuenta.clave`);
    exigir(!ids.has(p.idPersonal), `personal.json: idPersonal ${p.idPersonal} repetido`);
    exigir(!emails.has(p.email.toLowerCase()), `personal.json: email ${p.email} repetido`);
    ids.add(p.idPersonal);
    emails.add(p.email.toLowerCase());
  });
  exigir(d.empresa?.empresa && Array.isArray(d.empresa.modulos), 'empresa.json necesita empresa y modulos');
  for (const lista of ['centrosTrabajo', 'departamentos', 'perfiles', 'tiposTrabajo', 'tiposAusencia']) {
    exigir(Array.isArray(d.organizacion?.[lista]), `organizacion.json necesita la lista ${lista}`);
  }
  exigir(Array.isArray(d.calendarios?.plantillas), 'calendarios.json necesita plantillas');
  exigir(Array.isArray(d.ausencias), 'ausencias.json debe ser una lista');
  exigir(Array.isArray(d.consejos?.consejos), 'consejos.json necesita consejos');
  exigir(Array.isArray(d.programas?.programas), 'programas.json necesita programas');
  exigir(typeof d.servicio?.secretoSegundoFactor === 'string', 'servicio.json necesita secretoSegundoFactor');
}

/**
 * @param {string | undefined} carpeta the caller's fixtures folder, or none for the demo alone
 * @param {number} anio the year of the simulator clock
 * @returns {DatosFixtures}
 */
export function cargarFixtures(carpeta, anio) {
  /** @type {any} */
  const datos = { carpetasRecursos: [] };
  const rutas = archivosFixtures(carpeta);
  ARCHIVOS.forEach((nombre, i) => (datos[nombre] = expandirAnio(leerJson(rutas[i]), anio)));
  if (carpeta) datos.carpetasRecursos.push(join(carpeta, 'recursos'));
  datos.carpetasRecursos.push(join(CARPETA_DEMO, 'recursos'));
  validar(datos);
  return datos;
}
