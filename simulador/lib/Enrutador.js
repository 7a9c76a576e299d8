// Maps method and path to a handler. Patterns are literal paths with {name} segments; a
// segment value is URI-decoded before the handler sees it.

/**
 * @typedef {object} OpcionesRuta
 * @property {boolean} [publica] no session needed
 * @property {boolean} [cuerpoLibre] the body is read as it comes, even when declared JSON and not parsing
 * @property {boolean} [admiteBloqueada] also reached by a locked session (unlock, logout)
 * @property {string} [modulo] the module the session user must have (Modulo)
 */

/**
 * @typedef {object} Ruta
 * @property {string} metodo
 * @property {RegExp} expresion
 * @property {string[]} nombres
 * @property {Function} manejador
 * @property {OpcionesRuta} opciones
 */

/** @param {string} patron */
function compilar(patron) {
  /** @type {string[]} */
  const nombres = [];
  const fuente = patron
    .split('/')
    .map((trozo) => {
      const parametro = /^\{(\w+)\}$/.exec(trozo);
      if (!parametro) return trozo.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
      nombres.push(parametro[1]);
      return '([^/]+)';
    })
    .join('/');
  return { expresion: new RegExp(`^${fuente}$`), nombres };
}

export class Enrutador {
  /** @param {string} [prefijo] prepended to every pattern */
  constructor(prefijo = '') {
    this.prefijo = prefijo;
    /** @type {Ruta[]} */
    this.rutas = [];
  }

  /**
   * @param {string} metodo
   * @param {string} patron
   * @param {Function} manejador
   * @param {OpcionesRuta} [opciones]
   */
  agregar(metodo, patron, manejador, opciones = {}) {
    this.rutas.push({ metodo, ...compilar(this.prefijo + patron), manejador, opciones });
    return this;
  }

  /** @param {string} p @param {Function} m @param {OpcionesRuta} [o] */
  get(p, m, o) {
    return this.agregar('GET', p, m, o);
  }
  /** @param {string} p @param {Function} m @param {OpcionesRuta} [o] */
  post(p, m, o) {
    return this.agregar('POST', p, m, o);
  }
  /** @param {string} p @param {Function} m @param {OpcionesRuta} [o] */
  put(p, m, o) {
    return this.agregar('PUT', p, m, o);
  }
  /** @param {string} p @param {Function} m @param {OpcionesRuta} [o] */
  delete(p, m, o) {
    return this.agregar('DELETE', p, m, o);
  }

  /** @param {Enrutador} otro */
  incluir(otro) {
    this.rutas.push(...otro.rutas);
    return this;
  }

  /**
   * @param {string} metodo
   * @param {string} ruta
   * @returns {{ruta: Ruta, params: Record<string, string>} | {metodosPermitidos: string[]} | null}
   *   the matching route, or the methods the path accepts, or null for an unknown path
   */
  buscar(metodo, ruta) {
    /** @type {string[]} */
    const metodosPermitidos = [];
    for (const candidata of this.rutas) {
      const encontrado = candidata.expresion.exec(ruta);
      if (!encontrado) continue;
      if (candidata.metodo !== metodo) {
        metodosPermitidos.push(candidata.metodo);
        continue;
      }
      /** @type {Record<string, string>} */
      const params = {};
      candidata.nombres.forEach((nombre, i) => {
        params[nombre] = decodeURIComponent(encontrado[i + 1]);
      });
      return { ruta: candidata, params };
    }
    return metodosPermitidos.length ? { metodosPermitidos } : null;
  }
}
