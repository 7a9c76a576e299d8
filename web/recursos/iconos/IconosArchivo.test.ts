import { describe, expect, test } from 'vitest';
import { IconosArchivo } from './IconosArchivo';

describe('file icons', () => {
  const { getIcono, getIconoArchivo } = IconosArchivo;

  test('an extension in any case gives its kind; the office kinds of one family share an icon', () => {
    expect(getIcono('PDF')).toBe(getIcono('pdf'));
    expect(getIcono('docx')).toBe(getIcono('doc'));
    for (const e of ['xls', 'xlsb', 'xlsm']) expect(getIcono(e)).toBe(getIcono('xlsx'));
    for (const e of ['jpeg', 'png', 'gif', 'bmp', 'tiff']) expect(getIcono(e)).toBe(getIcono('jpg'));
    const distintos = ['pdf', 'doc', 'xls', 'odt', 'ods', 'jpg', 'txt', 'csv', 'zip', 'xyz'].map(getIcono);
    expect(new Set(distintos).size).toBe(distintos.length);
  });

  test.each([
    ['informe.final.PDF', 'pdf'],
    ['.zip', 'zip'],
    ['sin_extension', ''],
    ['acaba.', ''],
    ['', ''],
  ])('%s takes the icon of "%s"', (nombre, extension) => {
    expect(getIconoArchivo(nombre)).toBe(getIcono(extension));
  });
});
