// The change log the server keeps per record: each of the simulator's own writes of a record adds
// an entry with who made it, when, the operation, and the fields that changed (dotted paths, lists
// by index) with their value before and after. Entries are read by record or by record kind.

import { copia } from './copia.js';

/** @typedef {'CREATE' | 'UPDATE' | 'DELETE' | 'IMPORT'} Operacion */

/**
 * @typedef {object} EntradaLog
 * @property {number} id
 * @property {string} instante "yyyy-MM-dd HH:mm:ss" in the company's zone
 * @property {number} idPersonal who made the change; 0 is the system
 * @property {Operacion} operacion
 * @property {string} tipoEntidad
 * @property {number} idEntidad
 * @property {string} datosJson a JSON text: changed path → {antes, despues}
 * @property {string} contexto a JSON text: further paths → value (the record's name)
 */

const esObjeto = (/** @type {unknown} */ v) => v !== null && typeof v === 'object';

/**
 * The leaves of a record by dotted path: nested objects and lists open up (lists by index), other
 * values are leaves; an empty object or list is a leaf of its own.
 * @param {unknown} valor @param {string} [prefijo] @param {Map<string, unknown>} [hojas]
 */
export function aplanar(valor, prefijo = '', hojas = new Map()) {
  const entradas = Array.isArray(valor)
    ? valor.map((v, i) => [String(i), v])
    : esObjeto(valor)
      ? Object.entries(/** @type {object} */ (valor))
      : [];
  if (!entradas.length) {
    if (prefijo) hojas.set(prefijo, valor ?? null);
    return hojas;
  }
  for (const [clave, v] of entradas) aplanar(v, prefijo ? `${prefijo}.${clave}` : clave, hojas);
  return hojas;
}

/**
 * The fields that differ between two versions of a record (either may be absent), each with its
 * value before and after; fields that are the same are left out.
 * @param {unknown} antes @param {unknown} despues
 */
export function diferencias(antes, despues) {
  const a = aplanar(antes ?? {});
  const d = aplanar(despues ?? {});
  /** @type {Record<string, {antes: unknown, despues: unknown}>} */
  const cambios = {};
  for (const ruta of new Set([...a.keys(), ...d.keys()])) {
    const x = a.has(ruta) ? a.get(ruta) : null;
    const y = d.has(ruta) ? d.get(ruta) : null;
    if (JSON.stringify(x) !== JSON.stringify(y)) cambios[ruta] = { antes: x, despues: y };
  }
  return cambios;
}

const FORMATO_INSTANTE = new Intl.DateTimeFormat('sv-SE', {
  timeZone: 'Europe/Madrid',
  year: 'numeric',
  month: '2-digit',
  day: '2-digit',
  hour: '2-digit',
  minute: '2-digit',
  second: '2-digit',
  hourCycle: 'h23',
});

export class RegistroCambios {
  /** @param {() => number} ahora the simulator clock */
  constructor(ahora) {
    this.ahora = ahora;
    /** @type {EntradaLog[]} */
    this.entradas = [];
    /** @type {Map<string, any[]>} the import history of each import kind */
    this.importaciones = new Map();
    this.siguiente = 1;
  }

  /**
   * Records a write of a record: its versions before and after (none before a creation, none after
   * a deletion). An update that changes nothing leaves no entry.
   * @param {{tipoEntidad: string, idEntidad: number, idPersonal: number, antes?: unknown, despues?: unknown, nombre?: Record<string, unknown>}} cambio
   * `nombre`: the fields that name the record (nombre, apellido1), kept as the entry's context
   */
  anotar({ tipoEntidad, idEntidad, idPersonal, antes, despues, nombre = {} }) {
    /** @type {Operacion} */
    const operacion = antes == null ? 'CREATE' : despues == null ? 'DELETE' : 'UPDATE';
    const cambios = diferencias(antes, despues);
    if (operacion === 'UPDATE' && !Object.keys(cambios).length) return undefined;
    /** @type {EntradaLog} */
    const entrada = {
      id: this.siguiente++,
      instante: this.instante(),
      idPersonal,
      operacion,
      tipoEntidad,
      idEntidad,
      datosJson: JSON.stringify(cambios),
      contexto: JSON.stringify(nombre),
    };
    this.entradas.push(entrada);
    return entrada;
  }

  /** Now, as the log writes it. */
  instante() {
    return FORMATO_INSTANTE.format(new Date(this.ahora()));
  }

  /** @param {string} tipoEntidad @param {number} idEntidad */
  deEntidad(tipoEntidad, idEntidad) {
    return copia(this.entradas.filter((e) => e.tipoEntidad === tipoEntidad && e.idEntidad === idEntidad));
  }

  /** @param {string} tipoEntidad */
  deTipo(tipoEntidad) {
    return copia(this.entradas.filter((e) => e.tipoEntidad === tipoEntidad));
  }
}
