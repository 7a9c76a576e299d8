// The server's side of imports: one import record per kind and company, its uploaded source, the
// assignment of source columns to fields, the look-up of values in existing records, and the creation
// of the records, checked row by row before any is created.

import { CAMPOS_IMPORTACION_TIEMPOS } from './camposImportacionTiempos.js';
import { celdaRespuesta, columnasYFilas, leerOrigen } from './origenesImportacion.js';
import { datosNoValidos } from './respuestas.js';

/** Texts that name a key field in the client's languages, reduced to letters and digits. */
const CAMPOS_CLAVE = /** @type {[string, string[]][]} */ ([
  [
    'CP',
    [
      'codigopostal',
      'postalcode',
      'codipostal',
      'postleitzahl',
      'ταχυδρομικόςκώδικας',
      'postakodea',
      'cap',
      'cp',
    ],
  ],
  ['email', ['email', 'mail', 'correuelectronic', 'helbideelektronikoa', 'correo']],
  [
    'dni',
    [
      'dni',
      'idnumber',
      'ausweisnummer',
      'αρταυτότητας',
      'nan',
      'ndidentite',
      'documentodidentita',
      'ndeidentificacao',
    ],
  ],
  ['codigo', ['codigo', 'code', 'codi', 'κωδικός', 'kodea', 'codice']],
  ['nombre', ['nombre', 'name', 'nom', 'όνομα', 'izena', 'nome']],
]);

/** @param {string} texto */
const reducir = (texto) =>
  texto
    .normalize('NFD')
    .replace(/\p{M}/gu, '')
    .toLowerCase()
    .replace(/[^\p{L}\p{N}]/gu, '');

/** @param {string | undefined} campoTabla */
export function campoClave(campoTabla) {
  const buscado = reducir(campoTabla ?? '');
  return CAMPOS_CLAVE.find(([, nombres]) => nombres.some((n) => reducir(n) === buscado))?.[0];
}

/**
 * @typedef {object} CampoServidor
 * @property {boolean} [obligatorio]
 * @property {'TEXT' | 'DATE' | 'DECIMAL' | 'INTEGER' | 'BOOL' | 'LIST'} [tipo]
 * @property {number} [longitud]
 * @property {(estado: any) => any[]} [registros] the records a LIST field refers to
 * @property {string} [id] their id field
 * @property {Record<string, (registro: any) => string>} [claves] key fields read otherwise than as a field
 * @property {Record<string, string[]>} [valores] an enumeration: each value with the names it is also written as
 */

/** @type {Record<string, Record<string, CampoServidor>>} */
export const CAMPOS_POR_TIPO = {
  PERSONAL: {
    nombre: { obligatorio: true, longitud: 45 },
    apellido1: { obligatorio: true, longitud: 45 },
    apellido2: { longitud: 45 },
    email: { obligatorio: true, longitud: 100 },
    dni: { longitud: 20 },
    habilitado: { tipo: 'BOOL' },
    fechaAlta: { tipo: 'DATE' },
    fechaBaja: { tipo: 'DATE' },
    tarifa: { tipo: 'DECIMAL' },
    idPerfil: { obligatorio: true, tipo: 'LIST', registros: (e) => e.organizacion.perfiles, id: 'idPerfil' },
    idCentroTrabajo: {
      obligatorio: true,
      tipo: 'LIST',
      registros: (e) => e.organizacion.centrosTrabajo,
      id: 'idCentroTrabajo',
    },
    idDepartamento: {
      obligatorio: true,
      tipo: 'LIST',
      registros: (e) => e.organizacion.departamentos,
      id: 'idDepartamento',
    },
    supervisor: { tipo: 'LIST', registros: (e) => e.personas, id: 'idPersonal' },
  },
  CENTRO_TRABAJO: {
    nombre: { obligatorio: true, longitud: 50 },
    direccion: { longitud: 255 },
    CP: { longitud: 10 },
    provincia: { longitud: 45 },
    pais: { longitud: 45 },
    telefono1: { longitud: 20 },
    telefono2: { longitud: 20 },
    email1: { longitud: 100 },
    email2: { longitud: 100 },
    url: { longitud: 255 },
  },
  DEPARTAMENTO: {
    nombre: { obligatorio: true, longitud: 45 },
    codigo: { longitud: 5 },
    responsable: { tipo: 'LIST', registros: (e) => e.personas, id: 'idPersonal' },
    padre: { tipo: 'LIST', registros: (e) => e.organizacion.departamentos, id: 'idDepartamento' },
  },
  TIPO_TRABAJO: {
    nombre: { obligatorio: true, longitud: 45 },
    codigo: { obligatorio: true, longitud: 5 },
    idDepartamento: {
      obligatorio: true,
      tipo: 'LIST',
      registros: (e) => e.organizacion.departamentos,
      id: 'idDepartamento',
    },
    descripcion: { longitud: 255 },
    habilitado: { tipo: 'BOOL' },
  },
  PERFIL: {
    nombre: { obligatorio: true, longitud: 50 },
    descripcion: { longitud: 255 },
    formacion: { longitud: 255 },
    otros: { longitud: 255 },
    tarifa: { tipo: 'DECIMAL' },
  },
  ...CAMPOS_IMPORTACION_TIEMPOS,
};

const texto = (/** @type {unknown} */ v) => (v === undefined || v === null ? '' : String(v).trim());

/** A text date in the import's order of day, month and year, or an ISO date; undefined when unreadable. */
export function leerFecha(/** @type {unknown} */ valor, formato = 'DMA') {
  if (valor instanceof Date) return valor.toISOString().slice(0, 10);
  const t = texto(valor);
  const iso = /^(\d{4})-(\d{2})-(\d{2})$/.exec(t);
  const partes = iso ? [iso[1], iso[2], iso[3]] : /^(\d{1,4})[/.-](\d{1,4})[/.-](\d{1,4})$/.exec(t)?.slice(1);
  if (!partes) return undefined;
  const orden = iso ? 'AMD' : formato;
  const en = (/** @type {string} */ l) => Number(partes[orden.indexOf(l)]);
  const anio = en('A') < 100 ? en('A') + 2000 : en('A');
  const fecha = new Date(Date.UTC(anio, en('M') - 1, en('D')));
  if (
    fecha.getUTCFullYear() !== anio ||
    fecha.getUTCMonth() !== en('M') - 1 ||
    fecha.getUTCDate() !== en('D')
  )
    return undefined;
  return fecha.toISOString().slice(0, 10);
}

/** A number with the import's separators ("NUM_ES": 1.234,5; "NUM_EN": 1,234.5). */
export function leerNumero(/** @type {unknown} */ valor, formato = 'NUM_ES') {
  if (typeof valor === 'number') return valor;
  const t = texto(valor).replace(/[\s\u00a0]/g, '');
  const [grupos, decimales] = formato === 'NUM_EN' ? [',', '.'] : ['.', ','];
  const g = `\\${grupos}`;
  const d = `\\${decimales}`;
  if (!new RegExp(`^[+-]?(?:\\d+|\\d{1,3}(?:${g}\\d{3})+)(?:${d}\\d+)?$`).test(t)) return undefined;
  return Number(t.split(grupos).join('').replace(decimales, '.'));
}

const VERDADEROS = new Set(['true', '1', 'si', 'sí', 'yes', 'x', 'verdadero', 's', 'y']);
const FALSOS = new Set(['false', '0', 'no', 'n', 'falso', '']);

export class Importaciones {
  constructor() {
    /** @type {Map<string, any>} the current import of each kind */
    this.porTipo = new Map();
    /** @type {Map<number, Buffer>} uploaded bytes by import id */
    this.archivos = new Map();
    /** @type {Map<number, any[]>} */
    this.asignaciones = new Map();
    this.siguiente = 1;
  }

  /** @param {number} id */
  importacion(id) {
    const encontrada = [...this.porTipo.values()].find((i) => i.idImportacion === id);
    if (!encontrada) throw datosNoValidos(`No existe la importación ${id}`);
    return encontrada;
  }

  /** @param {string} tipo @param {string} nombreArchivo */
  nueva(tipo, nombreArchivo) {
    const anterior = this.porTipo.get(tipo);
    if (anterior) this.descartar(anterior.idImportacion);
    const importacion = {
      idImportacion: this.siguiente++,
      nombreArchivo,
      tipo,
      tabla: '',
      separador: 'SIN_DETECTAR',
      estado: 'VACIA',
      conCabecera: true,
      pasosTotales: 0,
      pasoActual: 0,
      formatoFecha: 'DMA',
      formatoNumero: 'NUM_ES',
    };
    this.porTipo.set(tipo, importacion);
    return importacion;
  }

  /** @param {number} id */
  descartar(id) {
    for (const [tipo, i] of this.porTipo) if (i.idImportacion === id) this.porTipo.delete(tipo);
    this.archivos.delete(id);
    this.asignaciones.delete(id);
  }

  /** @param {any} cambios */
  guardar(cambios) {
    const importacion = this.importacion(Number(cambios?.idImportacion));
    if (cambios.estado === 'VACIA') this.archivos.delete(importacion.idImportacion);
    for (const campo of [
      'nombreArchivo',
      'tabla',
      'separador',
      'estado',
      'conCabecera',
      'codificacion',
      'pasosTotales',
      'formatoFecha',
      'formatoNumero',
    ])
      if (campo in cambios) importacion[campo] = cambios[campo];
    if (cambios.posicionColumnas === undefined) delete importacion.posicionColumnas;
    return importacion;
  }

  /** Chunks arrive in order; a new upload starts from a VACIA state. @param {number} id @param {Buffer} trozo */
  anadirTrozo(id, trozo) {
    const importacion = this.importacion(id);
    if (importacion.estado !== 'VACIA') throw datosNoValidos('La importación no espera ningún archivo');
    this.archivos.set(id, Buffer.concat([this.archivos.get(id) ?? Buffer.alloc(0), trozo]));
  }

  /** @param {number} id */
  async tablas(id) {
    const importacion = this.importacion(id);
    const datos = this.archivos.get(id);
    if (!datos || datos.length === 0) throw datosNoValidos('No se ha subido ningún archivo');
    return leerOrigen(datos, importacion);
  }

  /** An import without a chosen table (an edited sample sent again) reads the source's first. @param {number} id @param {string} nombre @param {boolean} conCabecera */
  async tabla(id, nombre, conCabecera) {
    const tablas = await this.tablas(id);
    const tabla = nombre ? tablas.find((t) => t.nombre === nombre) : tablas[0];
    if (!tabla) throw datosNoValidos(`El archivo no tiene la tabla ${nombre}`);
    return columnasYFilas(tabla, conCabecera);
  }

  /** @param {number} id @param {string} nombre @param {number} desde @param {number} cantidad @param {boolean} conCabecera */
  async datos(id, nombre, desde, cantidad, conCabecera) {
    const { columnas, filas } = await this.tabla(id, nombre, conCabecera);
    return {
      columns: columnas,
      data: filas.slice(desde, desde + cantidad).map((f) => f.map(celdaRespuesta)),
      total: filas.length,
    };
  }

  /**
   * The records each looked-up column's values name: one answer per field and distinct source value.
   * @param {any} estado @param {number} id
   */
  async comprobar(estado, id) {
    const importacion = this.importacion(id);
    const { columnas, filas } = await this.tabla(id, importacion.tabla, importacion.conCabecera !== false);
    const resultados = [];
    for (const asignacion of this.asignaciones.get(id) ?? []) {
      if (asignacion.tipo !== 'EN_TABLA') continue;
      const columna = columnas.findIndex((c) => c.name === asignacion.valor);
      const vistos = new Set(filas.map((f) => texto(f[columna])));
      for (const valorOrigen of vistos) {
        const valorEncontrado = buscar(estado, importacion.tipo, asignacion, valorOrigen);
        resultados.push({
          campo: asignacion.campo,
          valorOrigen,
          ...(valorEncontrado !== undefined ? { valorEncontrado } : {}),
        });
      }
    }
    return resultados;
  }

  /**
   * Every row turned into a record, or every row's fault: nothing is created while any row is wrong.
   * @param {any} estado @param {number} id
   * @returns {Promise<{registros: any[], errores: string[]}>}
   */
  async leerRegistros(estado, id) {
    const importacion = this.importacion(id);
    const campos = CAMPOS_POR_TIPO[importacion.tipo];
    if (!campos) throw datosNoValidos(`El simulador no importa registros de tipo ${importacion.tipo}`);
    const asignaciones = this.asignaciones.get(id);
    if (!asignaciones?.length) throw datosNoValidos('La importación no tiene asignaciones');
    const { columnas, filas } = await this.tabla(id, importacion.tabla, importacion.conCabecera !== false);
    const registros = [];
    const errores = [];
    for (const [n, fila] of filas.entries()) {
      const registro = /** @type {Record<string, unknown>} */ ({});
      const fallos = [];
      for (const asignacion of asignaciones) {
        const campo = campos[asignacion.campo];
        if (!campo) continue;
        const crudo = valorAsignado(estado, importacion, asignacion, fila, columnas);
        const { valor, fallo } = convertir(campo, crudo, importacion, asignacion.campo, asignacion.unidad);
        if (fallo) fallos.push(fallo);
        else if (valor !== undefined) registro[asignacion.campo] = valor;
      }
      for (const [nombre, campo] of Object.entries(campos))
        if (campo.obligatorio && texto(registro[nombre]) === '' && !fallos.some((f) => f.includes(nombre)))
          fallos.push(`falta ${nombre}`);
      if (fallos.length) errores.push(`Fila ${n + 1}: ${fallos.join('; ')}`);
      registros.push(registro);
    }
    return { registros, errores };
  }
}

/** @param {any} estado @param {string} tipo @param {any} asignacion @param {string} valorOrigen */
function buscar(estado, tipo, asignacion, valorOrigen) {
  const campo = CAMPOS_POR_TIPO[tipo]?.[asignacion.campo];
  const clave = campoClave(asignacion.campoTabla);
  if (!campo?.registros || !clave || valorOrigen === '') return undefined;
  const buscado = valorOrigen.toLowerCase();
  const leer = campo.claves?.[clave] ?? ((/** @type {any} */ r) => r[clave]);
  const registro = campo.registros(estado).find((r) => texto(leer(r)).toLowerCase() === buscado);
  return registro?.[/** @type {string} */ (campo.id)];
}

/** @param {any} estado @param {any} importacion @param {any} asignacion @param {unknown[]} fila @param {{name: string}[]} columnas */
function valorAsignado(estado, importacion, asignacion, fila, columnas) {
  const celda = () => fila[columnas.findIndex((c) => c.name === asignacion.valor)];
  switch (asignacion.tipo) {
    case 'EN_ORIGEN':
      return celda();
    case 'EN_TABLA': {
      const origen = texto(celda());
      if (origen === '') return undefined;
      return buscar(estado, importacion.tipo, asignacion, origen) ?? { noEncontrado: origen };
    }
    case 'FIJO':
      return asignacion.valor;
    case 'AUTOMATICO':
      return AUTOMATICO;
    default:
      return undefined;
  }
}

/** The record's rules are asked for a value of their own (a null code is a new automatic one). */
const AUTOMATICO = Symbol('automatico');

/** Upper case letters and digits, each other run one "_": "No facturable" is NO_FACTURABLE. @param {string} t */
const normalizarEnumerado = (t) =>
  t
    .normalize('NFD')
    .replace(/\p{M}/gu, '')
    .toUpperCase()
    .replace(/[^A-Z0-9]+/g, '_')
    .replace(/^_+|_+$/g, '');

/** @param {Record<string, string[]>} valores @param {string} t */
function valorEnumerado(valores, t) {
  const buscado = normalizarEnumerado(t);
  return Object.entries(valores).find(([valor, nombres]) =>
    [valor, ...nombres].some((n) => normalizarEnumerado(n) === buscado),
  )?.[0];
}

/**
 * A duration given in hours is kept in whole minutes.
 * @param {CampoServidor} campo @param {unknown} crudo @param {any} importacion @param {string} nombre @param {string} [unidad]
 */
function convertir(campo, crudo, importacion, nombre, unidad) {
  if (crudo === AUTOMATICO) return { valor: null };
  if (crudo && typeof crudo === 'object' && 'noEncontrado' in crudo)
    return campo.obligatorio
      ? { fallo: `no se ha encontrado ${nombre} = "${crudo.noEncontrado}"` }
      : { valor: undefined };
  if (crudo instanceof Date) return { valor: crudo.toISOString().slice(0, 10) };
  const t = texto(crudo);
  if (t === '') return { valor: undefined };
  switch (campo.tipo) {
    case 'DATE': {
      const valor = leerFecha(t, importacion.formatoFecha);
      return valor ? { valor } : { fallo: `${nombre} "${t}" no es una fecha válida` };
    }
    case 'DECIMAL':
    case 'INTEGER': {
      const leido = leerNumero(crudo, importacion.formatoNumero);
      if (leido === undefined) return { fallo: `${nombre} "${t}" no es un número válido` };
      const valor = unidad === 'HORAS' ? Math.round(leido * 60) : leido;
      return campo.tipo === 'INTEGER' && !Number.isInteger(valor)
        ? { fallo: `${nombre} "${t}" no es un número entero` }
        : { valor };
    }
    case 'BOOL':
      if (VERDADEROS.has(t.toLowerCase())) return { valor: true };
      if (FALSOS.has(t.toLowerCase())) return { valor: false };
      return { fallo: `${nombre} "${t}" no es sí o no` };
    case 'LIST':
      return { valor: Number(crudo) };
    default:
      if (campo.valores) {
        const valor = valorEnumerado(campo.valores, t);
        return valor
          ? { valor }
          : { fallo: `${nombre} "${t}" no es ninguno de ${Object.keys(campo.valores).join(', ')}` };
      }
      return campo.longitud && t.length > campo.longitud
        ? { fallo: `${nombre} tiene más de ${campo.longitud} caracteres` }
        : { valor: t };
  }
}
