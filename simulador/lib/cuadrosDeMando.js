// The spreadsheet dashboards the service hands out as resources. The real workbooks belong to the
// service; these are small stand-ins of the simulator's own: one sheet that names the dashboard and the
// export it reads, an Office Open XML workbook under the service's ".xlsb" file name.

import ExcelJS from 'exceljs';

/** The dashboards by resource key: their file name and title. */
export const CUADROS_DE_MANDO = {
  CUADRO_DE_MANDO_QUORVIA: {
    nombre: 'cuadro-de-mando-Quorvia.xlsb',
    titulo: 'Cuadro de mando de partes de tiempo',
  },
  CUADRO_DE_MANDO_QUORVIA_ICAC: {
    nombre: 'cuadro-de-mando-Quorvia-ICAC.xlsb',
    titulo: 'Cuadro de mando de partes de tiempo ICAC',
  },
  CUADRO_DE_MANDO_REGISTRO: {
    nombre: 'cuadro-de-mando-Registro.xlsb',
    titulo: 'Cuadro de mando del registro de jornada',
  },
};

/** Fixed so that every run serves the same bytes. */
const FECHA = new Date('2026-01-01T00:00:00Z');

/** @type {Map<string, Promise<Buffer>>} */
const libros = new Map();

/** The stand-in workbook of a dashboard, written once. @param {keyof typeof CUADROS_DE_MANDO} clave */
export function libroCuadroDeMando(clave) {
  let libro = libros.get(clave);
  if (!libro) {
    libro = escribir(CUADROS_DE_MANDO[clave].titulo);
    libros.set(clave, libro);
  }
  return libro;
}

/** @param {string} titulo */
async function escribir(titulo) {
  const libro = new ExcelJS.Workbook();
  libro.creator = 'simulador';
  libro.created = FECHA;
  libro.modified = FECHA;
  const hoja = libro.addWorksheet('Cuadro de mando');
  hoja.addRow([titulo]).font = { bold: true, size: 14 };
  hoja.addRow(['Datos: quorviaTmp.csv, en la carpeta temporal de descargas']);
  hoja.getColumn(1).width = 60;
  return Buffer.from(await libro.xlsx.writeBuffer());
}
