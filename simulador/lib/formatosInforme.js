// The report's office files: a spreadsheet (exceljs), a Word document (docx) and the OpenDocument
// text and spreadsheet (their XML zipped with jszip, the "mimetype" entry first and stored, as the
// format requires). Each holds the company, the title, the period and the report's table; the
// spreadsheets and OpenDocument files are dated by the simulator's clock.

import {
  Document,
  HeadingLevel,
  Packer,
  Paragraph,
  Table,
  TableCell,
  TableRow,
  TextRun,
  WidthType,
} from 'docx';
import ExcelJS from 'exceljs';
import JSZip from 'jszip';

/**
 * @typedef {object} Contenido
 * @property {string} titulo
 * @property {string} empresa
 * @property {string} periodo
 * @property {string[]} columnas
 * @property {string[][]} filas
 */

/** What each office format is sent as, and how it is written. */
export const FORMATOS_OFIMATICOS = Object.freeze(
  /** @type {Record<string, {extension: string, tipo: string, escribir: (c: Contenido, fecha: Date) => Promise<Buffer>}>} */ ({
    EXCEL: {
      extension: 'xlsx',
      tipo: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet',
      escribir: hojaExcel,
    },
    WORD: {
      extension: 'docx',
      tipo: 'application/vnd.openxmlformats-officedocument.wordprocessingml.document',
      escribir: (c) => documentoWord(c),
    },
    ODT: {
      extension: 'odt',
      tipo: 'application/vnd.oasis.opendocument.text',
      escribir: (c, fecha) => openDocument('text', c, fecha),
    },
    ODS: {
      extension: 'ods',
      tipo: 'application/vnd.oasis.opendocument.spreadsheet',
      escribir: (c, fecha) => openDocument('spreadsheet', c, fecha),
    },
  }),
);

/** The lines above the table: company, title and, when there is one, the period. */
const cabecera = (/** @type {Contenido} */ c) => [
  c.empresa,
  c.titulo,
  ...(c.periodo ? [`Periodo: ${c.periodo}`] : []),
];

async function hojaExcel(/** @type {Contenido} */ c, /** @type {Date} */ fecha) {
  const libro = new ExcelJS.Workbook();
  libro.creator = 'simulador';
  libro.created = fecha;
  libro.modified = fecha;
  const hoja = libro.addWorksheet('Informe');
  cabecera(c).forEach((t, i) => {
    hoja.addRow([t]).font = { bold: i < 2, size: i === 0 ? 14 : 11 };
  });
  hoja.addRow([]);
  hoja.addRow(c.columnas).font = { bold: true };
  for (const fila of c.filas) hoja.addRow(fila);
  c.columnas.forEach((_t, i) => {
    hoja.getColumn(i + 1).width = 36;
  });
  return Buffer.from(await libro.xlsx.writeBuffer());
}

async function documentoWord(/** @type {Contenido} */ c) {
  const celda = (/** @type {string} */ t, negrita = false) =>
    new TableCell({ children: [new Paragraph({ children: [new TextRun({ text: t, bold: negrita })] })] });
  const [empresa, titulo, ...resto] = cabecera(c);
  const doc = new Document({
    creator: 'simulador',
    title: c.titulo,
    sections: [
      {
        children: [
          new Paragraph({ text: empresa, heading: HeadingLevel.HEADING_1 }),
          new Paragraph({ text: titulo, heading: HeadingLevel.HEADING_2 }),
          ...resto.map((t) => new Paragraph({ text: t })),
          new Table({
            width: { size: 100, type: WidthType.PERCENTAGE },
            rows: [
              new TableRow({ tableHeader: true, children: c.columnas.map((t) => celda(t, true)) }),
              ...c.filas.map((f) => new TableRow({ children: f.map((t) => celda(t)) })),
            ],
          }),
        ],
      },
    ],
  });
  return Packer.toBuffer(doc);
}

const xml = (/** @type {string} */ t) =>
  t.replace(
    /[&<>"']/g,
    (ch) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&apos;' })[ch] ?? ch,
  );

const ESPACIOS =
  'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" ' +
  'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" ' +
  'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"';

/** An OpenDocument text or spreadsheet of the report. @param {'text' | 'spreadsheet'} clase */
async function openDocument(clase, /** @type {Contenido} */ c, /** @type {Date} */ fecha) {
  const celda = (/** @type {string} */ t) =>
    `<table:table-cell office:value-type="string"><text:p>${xml(t)}</text:p></table:table-cell>`;
  const fila = (/** @type {string[]} */ f) => `<table:table-row>${f.map(celda).join('')}</table:table-row>`;
  const n = Math.max(1, c.columnas.length);
  const tabla = (/** @type {string[][]} */ filas) =>
    `<table:table table:name="Informe"><table:table-column table:number-columns-repeated="${n}"/>${filas.map(fila).join('')}</table:table>`;
  const [empresa, titulo, ...resto] = cabecera(c);
  const cuerpo =
    clase === 'text'
      ? `<office:text><text:h text:outline-level="1">${xml(empresa)}</text:h>` +
        `<text:h text:outline-level="2">${xml(titulo)}</text:h>` +
        resto.map((t) => `<text:p>${xml(t)}</text:p>`).join('') +
        `${tabla([c.columnas, ...c.filas])}</office:text>`
      : `<office:spreadsheet>${tabla([...cabecera(c).map((t) => [t]), [], c.columnas, ...c.filas])}</office:spreadsheet>`;
  const tipo = `application/vnd.oasis.opendocument.${clase}`;
  const zip = new JSZip();
  const opciones = { date: fecha };
  zip.file('mimetype', tipo, { ...opciones, compression: 'STORE' });
  zip.file(
    'META-INF/manifest.xml',
    '<?xml version="1.0" encoding="UTF-8"?>' +
      '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">' +
      `<manifest:file-entry manifest:full-path="/" manifest:version="1.3" manifest:media-type="${tipo}"/>` +
      '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>' +
      '</manifest:manifest>',
    opciones,
  );
  zip.file(
    'content.xml',
    `<?xml version="1.0" encoding="UTF-8"?><office:document-content ${ESPACIOS} office:version="1.3"><office:body>${cuerpo}</office:body></office:document-content>`,
    opciones,
  );
  return zip.generateAsync({ type: 'nodebuffer', compression: 'DEFLATE' });
}
