// @vitest-environment happy-dom
import { parse } from 'csv-parse/sync';
import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import type { FileDownloadRequest } from '../../boot/Platform';
import { getPlatform } from '../../boot/plataforma';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import { FetchGrabado, instalarFetch } from '../../pruebas/FetchGrabado';
import type { DefinicionExportacion } from './DefinicionExportacion';
import { ExportacionListas } from './ExportacionListas';

const definicion: DefinicionExportacion = {
  nombre: 'Personal',
  campos: [
    { nombre: 'Nombre', nombreInterno: 'nombre', tipo: 'TEXT' },
    { nombre: 'Horas; semana', nombreInterno: 'horas', tipo: 'DECIMAL' },
    { nombre: 'Piso', nombreInterno: 'piso', tipo: 'INTEGER' },
    { nombre: 'Activo', nombreInterno: 'activo', tipo: 'BOOL' },
    {
      nombre: 'Centro',
      nombreInterno: 'idCentro',
      tipo: 'LIST',
      asignaciones: [
        { tipo: 'OTRO', valoresAsignacion: [{ nombre: 'no este', valor: 1 }] },
        { tipo: 'FIJO', valoresAsignacion: [{ nombre: 'Madrid, "sede"', valor: 1 }] },
      ],
    },
  ],
};

const filas = [
  { nombre: 'Ana Ruiz', horas: '37,5', piso: 0, activo: true, idCentro: 1 },
  { nombre: 'Línea\r\nsegunda; "dicha"', horas: '', piso: 3, activo: false, idCentro: 9 },
  { nombre: '=HYPERLINK("x")', piso: null, activo: 0, idCentro: 1 },
  { nombre: 'Ñandú é ü 日本', horas: '-2', piso: -1 },
];

describe('ExportacionListas', () => {
  afterEach(() => KeloFormat.setFormat());

  test.each([
    [',', ';'],
    ['.', ','],
  ])('with the decimal separator %j the spreadsheet columns are split by %j', (decimal, columnas) => {
    KeloFormat.setFormat({ decimalsSeparator: decimal });
    expect(ExportacionListas.getSeparadorColumnasExcel()).toBe(columnas);
  });

  test.each([
    ['BOOL true', { activo: true }, 3, 'true'],
    ['BOOL absent', {}, 3, 'false'],
    ['INTEGER 0', { piso: 0 }, 2, ''],
    ['INTEGER negative', { piso: -1 }, 2, '-1'],
    ['DECIMAL empty text', { horas: '' }, 1, ''],
    ['TEXT false', { nombre: false }, 0, ''],
    ['LIST: the FIJO assignment, not the first one', { idCentro: 1 }, 4, 'Madrid, "sede"'],
    ['LIST without a match', { idCentro: 9 }, 4, ''],
  ])('getValorCampo: %s', (_caso, fila, indice, esperado) => {
    expect(ExportacionListas.getValorCampo(fila, definicion.campos[indice])).toBe(esperado);
  });

  test("the spreadsheet file with a decimal comma, read back by a CSV parser with ';'", () => {
    KeloFormat.setFormat({ decimalsSeparator: ',' });
    const texto = ExportacionListas.textoExcel(definicion, filas);
    expect(texto.split('\r\n')).toHaveLength(filas.length + 1);
    expect(texto.split('\r\n')[2]).toBe('"Línea  segunda; ""dicha""";;3;false;');
    expect(parse(texto, { delimiter: ';', record_delimiter: '\r\n' })).toEqual([
      ['Nombre', 'Horas; semana', 'Piso', 'Activo', 'Centro'],
      ['Ana Ruiz', '37,5', '', 'true', 'Madrid, "sede"'],
      ['Línea  segunda; "dicha"', '', '3', 'false', ''],
      ['\'=HYPERLINK("x")', '', '', 'false', 'Madrid, "sede"'],
      ['Ñandú é ü 日本', '-2', '-1', 'false', ''],
    ]);
  });

  test('the comma-separated file keeps line breaks inside quotes', () => {
    KeloFormat.setFormat({ decimalsSeparator: ',' });
    const texto = ExportacionListas.textoCsv(definicion, filas);
    const leidas = parse(texto, { record_delimiter: '\r\n' }) as string[][];
    expect(leidas[0]).toEqual(['Nombre', 'Horas; semana', 'Piso', 'Activo', 'Centro']);
    expect(leidas[1]).toEqual(['Ana Ruiz', '37,5', '', 'true', 'Madrid, "sede"']);
    expect(leidas[2][0]).toBe('Línea\r\nsegunda; "dicha"');
    expect(leidas[3][0]).toBe('\'=HYPERLINK("x")');
    expect(leidas[4]).toEqual(['Ñandú é ü 日本', '-2', '-1', 'false', '']);
  });

  describe('the download', () => {
    let pedidas: FileDownloadRequest[];
    beforeEach(async () => {
      await instalarFetch(new FetchGrabado());
      pedidas = [];
      getPlatform().fileDownloader = {
        download: async (r) => void pedidas.push(r),
        cleanupTempDownloads: async () => {},
      };
    });

    test.each([
      ['exportarExcel', () => ExportacionListas.exportarExcel(definicion, filas.slice(0, 1)), 'Nombre;'],
      ['exportarCSV', () => ExportacionListas.exportarCSV(definicion, filas.slice(0, 1)), 'Nombre,'],
    ])('%s hands the text to the downloader as "datos.csv"', async (_nombre, exportar, inicio) => {
      KeloFormat.setFormat({ decimalsSeparator: ',' });
      await exportar();
      expect(pedidas).toHaveLength(1);
      const { content, ...resto } = pedidas[0];
      expect(resto).toEqual({ filename: 'datos.csv', mimeType: 'text/csv;charset=utf-8' });
      expect(String(content).startsWith(inicio)).toBe(true);
    });
  });
});
