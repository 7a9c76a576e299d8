import { describe, expect, test } from 'vitest';
import {
  extension,
  filtrosDialogo,
  nombreDeDisposicion,
  nombrePorTipo,
  nombreSeguro,
  tipoDisposicion,
} from './nombresArchivo';

describe('Content-Disposition', () => {
  test.each([
    ['inline; filename="a.pdf"', 'inline'],
    ['ATTACHMENT; filename=a.pdf', 'attachment'],
    ['form-data', 'unknown'],
    [null, 'unknown'],
  ])('%s is %s', (cabecera, tipo) => expect(tipoDisposicion(cabecera)).toBe(tipo));

  test.each([
    [
      'filename* comes before filename',
      `attachment; filename="plano.pdf"; filename*=UTF-8''informe%20a%C3%B1o.pdf`,
      'informe año.pdf',
    ],
    [
      'the UTF-8 prefix in any case, and quotes',
      `attachment; filename*=utf-8''"n%C3%B3mina.pdf"`,
      'nómina.pdf',
    ],
    ['an undecodable filename* is taken as it is', `attachment; filename*=UTF-8''100%zz.csv`, '100%zz.csv'],
    ['a quoted filename keeps its ";"', 'attachment; filename="a;b.txt"; size=3', 'a;b.txt'],
    ['an unquoted filename ends at ";"', 'attachment; filename= datos.csv ; size=3', 'datos.csv'],
    ['no filename', 'inline', undefined],
  ])('%s', (_que, cabecera, nombre) => expect(nombreDeDisposicion(cabecera)).toBe(nombre));
});

describe('names', () => {
  test.each([
    ['informe/2024: ¿final?.pdf', 'informe_2024_ ¿final_.pdf'],
    ['a<b>c"d\\e|f*g', 'a_b_c_d_e_f_g'],
    ['tab\there\u0000', 'tab_here_'],
    ['   ', 'archivo'],
    ['..', 'archivo'],
    ['../../etc/passwd', '.._.._etc_passwd'],
    ['  .bashrc  ', '.bashrc'],
  ])('%j is saved as %j', (nombre, seguro) => expect(nombreSeguro(nombre)).toBe(seguro));

  test.each([
    ['a.PDF', 'pdf'],
    ['a.tar.gz', 'gz'],
    ['sin', undefined],
    ['punto.', undefined],
  ])('extension of %s', (nombre, ext) => expect(extension(nombre)).toBe(ext));

  test.each([
    ['application/pdf', 'archivo.pdf'],
    ['application/json; charset=utf-8', 'archivo.json'],
    ['TEXT/CSV', 'archivo.csv'],
    ['application/vnd.openxmlformats-officedocument.wordprocessingml.document', 'archivo.docx'],
    ['application/vnd.openxmlformats-officedocument.spreadsheetml.sheet', 'archivo.xlsx'],
    ['application/vnd.openxmlformats-officedocument.presentationml.presentation', 'archivo.pptx'],
    ['application/xml', 'archivo.xml'],
    ['application/zip', 'archivo.zip'],
    ['image/png', 'archivo'],
    [undefined, 'archivo'],
  ])('a nameless %s is called %s', (tipo, nombre) => expect(nombrePorTipo(tipo)).toBe(nombre));

  test.each([
    ['application/pdf', 'x.bin', [{ name: 'PDF', extensions: ['pdf'] }]],
    [undefined, 'x.pdf', [{ name: 'PDF', extensions: ['pdf'] }]],
    ['application/msword', 'x.doc', [{ name: 'Word', extensions: ['docx', 'doc'] }]],
    ['text/csv', 'x.csv', [{ name: 'Hoja de cálculo', extensions: ['xlsx', 'xls', 'csv'] }]],
    ['application/vnd.ms-excel', 'x.xls', [{ name: 'Hoja de cálculo', extensions: ['xlsx', 'xls', 'csv'] }]],
    ['application/vnd.ms-powerpoint', 'x.ppt', [{ name: 'Presentación', extensions: ['pptx', 'ppt'] }]],
    ['image/png', 'x.PNG', [{ name: 'Archivo', extensions: ['png'] }]],
    ['application/pdf', 'archivo', []],
  ])('%s named %s offers %j', (tipo, nombre, filtros) =>
    expect(filtrosDialogo(tipo, nombre)).toEqual(filtros),
  );
});
