// The simulator's state kept in a file between runs, for scripts/run: the demo company as the user
// left it (people, options, two-step enrolments, tips, the change log, …) and the sessions and
// remember-me tokens, so that a remembered login still works after a restart. Short-lived
// credentials (WebSocket tickets, pending sign-ons, upload tokens) are not kept. A file written for
// other fixtures, another format or another year of the clock is left aside and the run starts
// afresh, as does one that cannot be read.

import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, renameSync, writeFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { normalizarEmail } from './EstadoSimulador.js';

const FORMATO = 2;
/** Indexes and fixed data that are rebuilt from the fixtures rather than kept. */
// The rules objects of time sheets and expenses only link to the state; their data is the state's.
// Report generations last only while the simulator runs.
const NO_GUARDADOS = new Set([
  'carpetasRecursos',
  'porId',
  'porEmail',
  'porYqid',
  'personalServicio',
  'reglasTiempos',
  'reglasGastos',
  'informes',
]);

/** JSON of the state with its maps and sets written as tagged lists. @param {unknown} valor */
const aJson = (valor) =>
  JSON.stringify(valor, (_clave, v) => {
    if (v instanceof Map) return { $mapa: [...v] };
    if (v instanceof Set) return { $conjunto: [...v] };
    return v;
  });

/** @param {string} texto */
const deJson = (texto) =>
  JSON.parse(texto, (_clave, v) => {
    if (v && typeof v === 'object' && Array.isArray(v.$mapa)) return new Map(v.$mapa);
    if (v && typeof v === 'object' && Array.isArray(v.$conjunto)) return new Set(v.$conjunto);
    return v;
  });

/**
 * The changing data of the state's objects that have methods: the workday register (its link back to
 * the state and its fixed data are rebuilt) and the change log. The objects just built take them back.
 * @type {Record<string, (objeto: any) => object>}
 */
const DATOS_DE_OBJETOS = {
  fichajes: ({ jornadas, siguiente }) => ({ jornadas, siguiente }),
  cambios: ({ entradas, importaciones, siguiente }) => ({ entradas, importaciones, siguiente }),
};

/**
 * What the state was made from: the fixture files and the year their dates were placed in.
 * @param {string[]} archivos @param {number} anio
 */
export function huellaFixtures(archivos, anio) {
  const resumen = createHash('sha256').update(String(anio));
  for (const archivo of archivos) resumen.update(readFileSync(archivo));
  return resumen.digest('hex');
}

/**
 * Writes the state, atomically (a whole file or the previous one).
 * @param {import('./Simulador.js').Simulador} sim @param {string} archivo @param {string} huella
 */
export function guardarEstado(sim, archivo, huella) {
  const estado = Object.fromEntries(
    Object.entries(sim.estado)
      .filter(([clave]) => !NO_GUARDADOS.has(clave))
      .map(([clave, valor]) => [clave, DATOS_DE_OBJETOS[clave] ? DATOS_DE_OBJETOS[clave](valor) : valor]),
  );
  const sesiones = { sesiones: sim.sesiones.sesiones, tokens: sim.sesiones.tokens };
  mkdirSync(dirname(archivo), { recursive: true, mode: 0o700 });
  const temporal = `${archivo}.${process.pid}.tmp`;
  writeFileSync(temporal, aJson({ formato: FORMATO, huella, estado, sesiones }), { mode: 0o600 });
  renameSync(temporal, archivo);
}

/**
 * Puts the kept state over the one just made from the fixtures. Answers why it was not taken when it
 * was not (no file counts as nothing to say).
 * @param {import('./Simulador.js').Simulador} sim @param {string} archivo @param {string} huella
 * @returns {string | undefined}
 */
export function cargarEstado(sim, archivo, huella) {
  let texto;
  try {
    texto = readFileSync(archivo, 'utf8');
  } catch (e) {
    return /** @type {NodeJS.ErrnoException} */ (e).code === 'ENOENT' ? undefined : 'no se puede leer';
  }
  let guardado;
  try {
    guardado = deJson(texto);
  } catch {
    return 'no es un estado válido';
  }
  if (guardado?.formato !== FORMATO || guardado.huella !== huella) return 'es de otros datos de demostración';
  const estado = sim.estado;
  const { fichajes, cambios, ...resto } = guardado.estado;
  Object.assign(estado, resto);
  // The objects just built keep their methods and their links to the state; they take the kept data.
  Object.assign(estado.fichajes, fichajes);
  if (cambios) Object.assign(estado.cambios, cambios);
  estado.porId = new Map(estado.personas.map((/** @type {any} */ p) => [p.idPersonal, p]));
  estado.porEmail = new Map(estado.personas.map((/** @type {any} */ p) => [normalizarEmail(p.email), p]));
  estado.porYqid = new Map();
  sim.sesiones.sesiones = guardado.sesiones.sesiones;
  sim.sesiones.tokens = guardado.sesiones.tokens;
  return undefined;
}
