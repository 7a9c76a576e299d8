// The report server's stand-in: it checks a generation request with the server's rules, then builds
// the report from the demo company's data one step per poll of its state, so a test sees the same
// progress every run. The files are real: PDF through pdf-lib, HTML and CSV as text.

import { PDFDocument, StandardFonts, rgb } from 'pdf-lib';
import { EstadoSimulador } from './EstadoSimulador.js';
import { tablaCalendario } from './informeCalendario.js';
import { datosNoValidos, sinPermiso } from './respuestas.js';

/** The report types the catalogue knows, with the module each needs (none: any user). */
const MODULO_DE_TIPO = new Map(
  /** @type {[string, string | null][]} */ ([
    ['INFORME_TIEMPOS_HORAS_POR_CENTRO_DE_COSTE', 'PARTE_TIEMPOS'],
    ['INFORME_TIEMPOS_HORAS_POR_CENTRO_DE_COSTE_DETALLADO', 'PARTE_TIEMPOS'],
    ['INFORME_TIEMPOS_HORAS_POR_ACTIVIDAD', 'PARTE_TIEMPOS'],
    ['INFORME_TIEMPOS_HORAS_POR_PERSONA', 'PARTE_TIEMPOS'],
    ['INFORME_TIEMPOS_CUMPLIMIENTO_DEL_CALENDARIO', 'PARTE_TIEMPOS'],
    ['INFORME_TIEMPOS_PARTES_DE_TIEMPO_INCOMPLETOS', 'PARTE_TIEMPOS'],
    ['INFORME_TIEMPOS_INACTIVIDAD_ABSENTISMO', 'PARTE_TIEMPOS'],
    ['INFORME_TIEMPOS_HORAS_PRESUPUESTADAS', 'PARTE_TIEMPOS'],
    ['INFORME_TIEMPOS_COSTES_PRESUPUESTADOS', 'PARTE_TIEMPOS'],
    ['INFORME_TIEMPOS_HORAS_Y_COSTES_PRESUPUESTADOS', 'PARTE_TIEMPOS'],
    ['INFORME_TIEMPOS_DESVIACION_PRESUPUESTO_DETALLE', 'PARTE_TIEMPOS'],
    ['INFORME_TIEMPOS_CENTROS_DE_COSTE', 'PARTE_TIEMPOS'],
    ['INFORME_TIEMPOS_CENTROS_DE_COSTE_ASIGNADOS', 'PARTE_TIEMPOS'],
    ['INFORME_TIEMPOS_ACTIVIDADES', 'PARTE_TIEMPOS'],
    ['INFORME_TIEMPOS_DETALLE_DE_HORAS_DE_PRESUPUESTO', 'PARTE_TIEMPOS'],
    ['INFORME_ORGANIZACION_CALENDARIO', null],
    ['INFORME_ORGANIZACION_LISTA_DE_PERSONAL', null],
    ['INFORME_TIEMPOS_EXPORTACION_PARTES_DE_TIEMPO', 'PARTE_TIEMPOS'],
    ['INFORME_NOTA_DE_GASTOS_EXPORTACION', 'NOTA_GASTOS'],
    ['INFORME_TIEMPOS_EXPORTACION_PARTES_DE_TIEMPO_ICAC', 'PARTE_TIEMPOS'],
    ['INFORME_TIEMPOS_PAVEX_2008_PROGRESO_TRABAJOS_DE_AUDITORIA', 'PARTE_TIEMPOS'],
    ['INFORME_NOTA_DE_GASTOS_POR_CENTRO_DE_COSTE', 'NOTA_GASTOS'],
    ['INFORME_FICHAJE_REGISTRO_JORNADA', 'FICHAJE'],
    ['INFORME_ESPECIAL_LIFE', 'INFORMES_ESPECIALES'],
    ['INFORME_ESPECIAL_LIFE2', 'INFORMES_ESPECIALES'],
    ['INFORME_ESPECIAL_FP7', 'INFORMES_ESPECIALES'],
    ['INFORME_ESPECIAL_H2020', 'INFORMES_ESPECIALES'],
    ['INFORME_ESPECIAL_H2020_HEUROPE', 'INFORMES_ESPECIALES'],
    ['INFORME_ESPECIAL_TIME_RECORDING_DECLARATION', 'INFORMES_ESPECIALES'],
    ['INFORME_NOTA_DE_GASTOS', 'NOTA_GASTOS'],
  ]),
);

/** The titles the files carry. */
const TITULO = /** @type {Record<string, string>} */ ({
  INFORME_TIEMPOS_HORAS_POR_CENTRO_DE_COSTE: 'Horas por proyecto',
  INFORME_TIEMPOS_HORAS_POR_PERSONA: 'Horas por persona',
  INFORME_ORGANIZACION_LISTA_DE_PERSONAL: 'Lista de personal',
});

/** The reports whose table is built from their own filter rather than from people and a period. */
const TABLAS_PROPIAS =
  /** @type {Record<string, (estado: EstadoSimulador, pares: Map<string, string>) => {titulo?: string, columnas: string[], filas: string[][]}>} */ ({
    INFORME_ORGANIZACION_CALENDARIO: tablaCalendario,
  });

/** What each format is sent as; the formats the stand-in cannot write are refused at the start. */
export const FORMATOS = Object.freeze(
  /** @type {Record<string, {extension: string, tipo: string}>} */ ({
    PDF: { extension: 'pdf', tipo: 'application/pdf' },
    HTML: { extension: 'html', tipo: 'text/html; charset=UTF-8' },
    CSV: { extension: 'csv', tipo: 'text/csv; charset=UTF-8' },
  }),
);

/** The polls that answer progress before a report is complete. */
const PASOS = ['Consultando los datos', 'Componiendo el informe', 'Escribiendo el documento'];

/**
 * @typedef {object} Trabajo
 * @property {string} id
 * @property {number} idPersonal the user who asked for it; nobody else sees it
 * @property {any} parametros
 * @property {number} paso polls answered so far
 * @property {number} sin404 polls still to answer 404 (a test sets it)
 * @property {number | null} fallarEnPaso the poll that ends it with an error (a test sets it)
 * @property {boolean} archivoAusente its file is never there (a test sets it)
 * @property {{cuerpo: Buffer | string, tipo: string, nombre: string} | null} archivo
 * @property {string | null} error the reason it cannot be built, told when its state is asked
 */

/**
 * @typedef {object} Ensayo what the next report a test asks for will do
 * @property {number} [sin404] polls that answer 404 before the first state
 * @property {number | null} [fallarEnPaso] the poll at which it fails halfway
 * @property {boolean} [archivoAusente] the finished file answers 404
 */

/** The filter's pairs as a map; a filter that is not a JSON list of {nombre, valor} is refused. */
function paresDelFiltro(/** @type {unknown} */ filtro) {
  /** @type {Map<string, string>} */
  const pares = new Map();
  if (filtro === undefined || filtro === null || filtro === '') return pares;
  let lista;
  try {
    lista = typeof filtro === 'string' ? JSON.parse(filtro) : filtro;
  } catch {
    throw new Error('El filtro del informe no es JSON');
  }
  if (!Array.isArray(lista)) {
    // the calendar and other printing screens send an object of fields
    if (lista && typeof lista === 'object') {
      for (const [k, v] of Object.entries(lista)) pares.set(k, String(v));
      return pares;
    }
    throw new Error('El filtro del informe no es una lista de parámetros');
  }
  for (const par of lista) {
    if (!par || typeof par.nombre !== 'string') throw new Error('Parámetro del filtro sin nombre');
    pares.set(par.nombre, String(par.valor ?? ''));
  }
  return pares;
}

const FECHA = /^\d{4}-\d{2}-\d{2}$/;

/** A real date "yyyy-MM-dd" (not 30 February). */
function esFecha(/** @type {string | undefined} */ texto) {
  if (!texto || !FECHA.test(texto)) return false;
  const d = new Date(`${texto}T00:00:00Z`);
  return !Number.isNaN(d.getTime()) && d.toISOString().slice(0, 10) === texto;
}

/** Hours and minutes of a count of minutes, "h:mm". */
const horas = (/** @type {number} */ minutos) =>
  `${Math.floor(minutos / 60)}:${String(minutos % 60).padStart(2, '0')}`;

export class Informes {
  /**
   * @param {EstadoSimulador} estado
   * @param {() => number} ahora the simulator's clock
   */
  constructor(estado, ahora) {
    this.estado = estado;
    this.ahora = ahora;
    /** @type {Map<string, Trabajo>} */
    this.trabajos = new Map();
    this.siguiente = 1;
    /** @type {Ensayo} */
    this.ensayo = {};
  }

  /**
   * Checks a request and queues its report; answers its id. The type, the format and the rights are
   * checked here; the filter when the report is built, as the server does.
   * @param {any} usuario @param {any} parametros
   */
  iniciar(usuario, parametros) {
    if (!parametros || typeof parametros !== 'object') throw datosNoValidos('Se esperaban los parámetros');
    const tipo = parametros.tipoInforme;
    if (typeof tipo !== 'string' || !MODULO_DE_TIPO.has(tipo))
      throw datosNoValidos(`TipoInforme no reconocido: ${tipo}`);
    const formato = parametros.formatoInforme ?? 'PDF';
    if (!FORMATOS[formato]) throw datosNoValidos(`Formato de informe no disponible: ${formato}`);
    const modulo = MODULO_DE_TIPO.get(tipo);
    if (modulo && !this.estado.tieneModulo(usuario, modulo))
      throw sinPermiso('No tiene acceso a este informe');
    if (parametros.deAdministrador === true && !EstadoSimulador.rolCumple(usuario.rol, 'MANAGER'))
      throw sinPermiso('Solo un responsable o superior genera informes de administración');
    const id = `inf-${this.siguiente++}`;
    this.trabajos.set(id, {
      id,
      idPersonal: usuario.idPersonal,
      parametros: { ...parametros, formatoInforme: formato },
      paso: 0,
      sin404: this.ensayo.sin404 ?? 0,
      fallarEnPaso: this.ensayo.fallarEnPaso ?? null,
      archivoAusente: Boolean(this.ensayo.archivoAusente),
      archivo: null,
      error: null,
    });
    this.ensayo = {};
    return id;
  }

  /** The user's report of that id; another user's is as absent as an unknown one. @param {any} usuario @param {string} id */
  trabajo(usuario, id) {
    const t = this.trabajos.get(id);
    return t && t.idPersonal === usuario.idPersonal ? t : undefined;
  }

  /**
   * The answer to one poll: null for a 404 (a report not yet known to the state service), else the
   * state record. Each poll moves the report one step on.
   * @param {any} usuario @param {string} id
   */
  async sondear(usuario, id) {
    const t = this.trabajo(usuario, id);
    if (!t) return null;
    if (t.sin404 > 0) {
      t.sin404--;
      return null;
    }
    t.paso++;
    if (t.fallarEnPaso !== null && t.paso >= t.fallarEnPaso)
      return estado('ERROR', 205, 'Se ha producido un error generando el informe');
    if (t.paso <= PASOS.length) return estado('ESTADO', 100, `${PASOS[t.paso - 1]}...`);
    if (!t.archivo && !t.error) {
      try {
        t.archivo = await this.construir(usuario, t.parametros);
      } catch (e) {
        t.error = /** @type {Error} */ (e).message;
      }
    }
    if (t.error) return estado('ERROR', 206, t.error);
    return estado('COMPLETADO', 100, `/restkelo/birt-report/download/${t.id}`);
  }

  /** The finished file of the user's report, or nothing. @param {any} usuario @param {string} id */
  archivo(usuario, id) {
    const t = this.trabajo(usuario, id);
    return t && !t.archivoAusente ? t.archivo : null;
  }

  /**
   * The report's file from the demo data.
   * @param {any} usuario @param {any} parametros
   */
  async construir(usuario, parametros) {
    const pares = paresDelFiltro(parametros.filtro);
    const inicio = pares.get('fechaInicio');
    const fin = pares.get('fechaFin');
    if (pares.has('fechaInicio') || pares.has('fechaFin')) {
      if (!esFecha(inicio) || !esFecha(fin)) throw new Error('Las fechas del periodo no son válidas');
      if (/** @type {string} */ (inicio) > /** @type {string} */ (fin))
        throw new Error('La fecha de inicio es posterior a la de fin');
    }
    const propia = TABLAS_PROPIAS[parametros.tipoInforme];
    const tabla = propia
      ? propia(this.estado, pares)
      : this.tabla(
          parametros.tipoInforme,
          this.personasDelFiltro(usuario, parametros.deAdministrador === true, pares),
          inicio,
          fin,
        );
    const contenido = {
      titulo: TITULO[parametros.tipoInforme] ?? parametros.tipoInforme,
      empresa: String(this.estado.empresa.nombre),
      periodo: inicio && fin ? `${inicio} - ${fin}` : '',
      ...tabla,
    };
    const formato = FORMATOS[parametros.formatoInforme];
    const nombre = `${String(parametros.tipoInforme).toLowerCase()}.${formato.extension}`;
    const cuerpo =
      parametros.formatoInforme === 'PDF'
        ? await this.pdf(contenido)
        : parametros.formatoInforme === 'HTML'
          ? htmlDe(contenido)
          : csvDe(contenido);
    return { cuerpo, tipo: formato.tipo, nombre };
  }

  /**
   * The people a report covers: in administration mode those the filter names among the ones the
   * user administers (and the user); otherwise the user alone, whatever the filter says.
   * @param {any} usuario @param {boolean} deAdministrador @param {Map<string, string>} pares
   */
  personasDelFiltro(usuario, deAdministrador, pares) {
    let filtro = { centroTrabajo: 0, departamento: 0, personal: 0, deshabilitados: true };
    const texto = pares.get('filtroPersonal');
    if (texto) {
      try {
        filtro = { ...filtro, ...JSON.parse(texto) };
      } catch {
        throw new Error('El filtro de personal no es JSON');
      }
    }
    if (!deAdministrador) {
      if (filtro.personal && filtro.personal !== usuario.idPersonal)
        throw new Error('No puede generar informes de otras personas');
      return [usuario];
    }
    const propias = new Set([usuario.idPersonal, ...this.estado.administrables(usuario)]);
    if (filtro.personal && !propias.has(filtro.personal))
      throw new Error('No puede generar informes de personas que no administra');
    return this.estado.personas.filter(
      (p) =>
        propias.has(p.idPersonal) &&
        (!filtro.personal || p.idPersonal === filtro.personal) &&
        (!filtro.centroTrabajo || p.idCentroTrabajo === filtro.centroTrabajo) &&
        (!filtro.departamento || p.idDepartamento === filtro.departamento) &&
        (filtro.deshabilitados || p.habilitado !== false),
    );
  }

  /**
   * The report's columns and rows: the people themselves for the list of people, the hours of the
   * period by cost centre for that report, and by person for every other one.
   * @param {string} tipo @param {any[]} personas @param {string | undefined} inicio @param {string | undefined} fin
   */
  tabla(tipo, personas, inicio, fin) {
    const nombre = (/** @type {any} */ p) => [p.nombre, p.apellido1, p.apellido2].filter(Boolean).join(' ');
    const ordenar = (/** @type {string[][]} */ filas) => filas.sort((a, b) => a[0].localeCompare(b[0], 'es'));
    if (tipo === 'INFORME_ORGANIZACION_LISTA_DE_PERSONAL') {
      return {
        columnas: ['Persona', 'Correo', 'Alta'],
        filas: ordenar(personas.map((p) => [nombre(p), p.email, p.fechaAlta ?? ''])),
      };
    }
    const ids = new Set(personas.map((p) => p.idPersonal));
    const partes = /** @type {any[]} */ (this.estado.tiempos.partes).filter(
      (p) => ids.has(p.idPersonal) && (!inicio || p.fecha >= inicio) && (!fin || p.fecha <= fin),
    );
    /** @type {Map<number, number>} */
    const minutos = new Map();
    const clave = tipo === 'INFORME_TIEMPOS_HORAS_POR_CENTRO_DE_COSTE' ? 'idCentroCoste' : 'idPersonal';
    for (const p of partes)
      minutos.set(p[clave], (minutos.get(p[clave]) ?? 0) + p.duracion + (p.duracionExtra ?? 0));
    if (clave === 'idCentroCoste') {
      const centros = /** @type {any[]} */ (this.estado.tiempos.centrosCoste);
      return {
        columnas: ['Proyecto', 'Horas'],
        filas: ordenar(
          [...minutos].map(([id, m]) => [
            centros.find((c) => c.idCentroCoste === id)?.nombre ?? String(id),
            horas(m),
          ]),
        ),
      };
    }
    return {
      columnas: ['Persona', 'Horas'],
      filas: ordenar(personas.map((p) => [nombre(p), horas(minutos.get(p.idPersonal) ?? 0)])),
    };
  }

  /** A PDF of one or more A4 pages, dated by the simulator's clock so that each run writes the same bytes. */
  async pdf(/** @type {Contenido} */ c) {
    const doc = await PDFDocument.create();
    const fecha = new Date(this.ahora());
    doc.setCreationDate(fecha);
    doc.setModificationDate(fecha);
    doc.setTitle(c.titulo);
    doc.setProducer('simulador');
    doc.setCreator('simulador');
    const normal = await doc.embedFont(StandardFonts.Helvetica);
    const negrita = await doc.embedFont(StandardFonts.HelveticaBold);
    // two columns keep their usual place; more share the page's width
    const paso = Math.min(220, 495 / c.columnas.length);
    let pagina = doc.addPage([595, 842]);
    let y = 790;
    const linea = (/** @type {string} */ texto, tam = 11, fuente = normal, x = 50) => {
      if (y < 60) {
        pagina = doc.addPage([595, 842]);
        y = 790;
      }
      pagina.drawText(texto, { x, y, size: tam, font: fuente, color: rgb(0, 0, 0) });
    };
    linea(c.empresa, 16, negrita);
    y -= 26;
    linea(c.titulo, 13, negrita);
    y -= 18;
    if (c.periodo) linea(`Periodo: ${c.periodo}`);
    y -= 28;
    c.columnas.forEach((t, i) => linea(t, 11, negrita, 50 + i * paso));
    y -= 18;
    for (const fila of c.filas) {
      fila.forEach((t, i) => linea(t, 11, normal, 50 + i * paso));
      y -= 16;
    }
    return Buffer.from(await doc.save({ useObjectStreams: false }));
  }
}

/**
 * @typedef {object} Contenido
 * @property {string} titulo
 * @property {string} empresa
 * @property {string} periodo
 * @property {string[]} columnas
 * @property {string[][]} filas
 */

/** @param {string} estado @param {number} codigo @param {string} mensaje */
const estado = (estado, codigo, mensaje) => ({ estado, infoResultadoWeb: { codigo, mensaje } });

const escaparHtml = (/** @type {string} */ t) => t.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);

/** The preview's HTML, in the report server's shape: pages split by hidden page-break blocks. */
function htmlDe(/** @type {Contenido} */ c) {
  const celdas = (/** @type {string[]} */ f, /** @type {string} */ t) =>
    f.map((x) => `<${t}>${escaparHtml(x)}</${t}>`).join('');
  return [
    '<!DOCTYPE html><html><head><meta charset="utf-8"><title>',
    escaparHtml(c.titulo),
    '</title></head><body><div class="pagina">',
    `<h1>${escaparHtml(c.empresa)}</h1><h2>${escaparHtml(c.titulo)}</h2>`,
    c.periodo ? `<p>Periodo: ${escaparHtml(c.periodo)}</p>` : '',
    `<table><thead><tr>${celdas(c.columnas, 'th')}</tr></thead><tbody>`,
    c.filas.map((f) => `<tr>${celdas(f, 'td')}</tr>`).join(''),
    '</tbody></table>',
    '</div><div style="page-break-after: always; visibility: hidden">x</div></body></html>',
  ].join('');
}

/** The CSV file: a header line and one line per row, fields quoted when they need it. */
function csvDe(/** @type {Contenido} */ c) {
  const campo = (/** @type {string} */ t) => (/[",\r\n]/.test(t) ? `"${t.replace(/"/g, '""')}"` : t);
  return [c.columnas, ...c.filas].map((f) => f.map(campo).join(',')).join('\r\n') + '\r\n';
}
