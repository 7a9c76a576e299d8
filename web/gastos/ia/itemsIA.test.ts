import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import { KeloClock } from '../../kelo/util/KeloClock';
import {
  archivoDeItemIA,
  detalleDesdeItemIA,
  fechaReal,
  itemsDeRespuestaIA,
  validarArchivosIA,
  type ItemIA,
} from './itemsIA';

beforeEach(() => KeloClock.set(new Date(2026, 2, 15, 10, 0)));
afterEach(() => KeloClock.set());

describe('a line from an item of the AI reading', () => {
  const linea = (item: ItemIA) => detalleDesdeItemIA(item, 7, 3, 0.26).obj();

  test.each<[string, ItemIA, Record<string, unknown>]>([
    [
      'a complete meal item',
      {
        tipo: 'DIETAS',
        descripcion: 'Comida',
        importeNormalizado: 12.4,
        importe: 99,
        fechaNormalizado: '2026-03-10',
        medioPago: 'TARJETA_EMPRESA',
        repercutible: true,
      },
      {
        tipo: 'DIETAS',
        importe: 12.4,
        distancia: 0,
        fecha: '2026-03-10',
        medioPago: 'TARJETA_EMPRESA',
        repercutible: true,
      },
    ],
    ['the raw amount when there is no normalised one', { importe: '8.5' }, { tipo: 'OTROS', importe: 8.5 }],
    [
      'an unknown type and payment',
      { tipo: 'GASOLINA', medioPago: 'BIZUM' },
      { tipo: 'OTROS', medioPago: 'EFECTIVO' },
    ],
    [
      'mileage keeps its distance, no amount, the current price per km',
      { tipo: 'KILOMETRAJE', distancia: 40, importe: 10 },
      { importe: 0, distancia: 40, costeUd: 0.26 },
    ],
    ['a negative amount is 0', { importe: -20 }, { importe: 0 }],
    ['a negative distance is 0', { tipo: 'KILOMETRAJE', distanciaNormalizado: -3 }, { distancia: 0 }],
    ['an amount that is not a number is 0', { importe: 'doce' }, { importe: 0 }],
    ['an infinite amount is 0', { importe: Infinity }, { importe: 0 }],
    ['30 February is today', { fechaNormalizado: '2026-02-30' }, { fecha: '2026-03-15' }],
    ['a month 13 is today', { fechaNormalizado: '2026-13-01' }, { fecha: '2026-03-15' }],
    ['another date format is today', { fechaNormalizado: '10/03/2026' }, { fecha: '2026-03-15' }],
    ['no date is today', {}, { fecha: '2026-03-15' }],
    ['29 February of a leap year stays', { fechaNormalizado: '2024-02-29' }, { fecha: '2024-02-29' }],
    ['a pass-on flag that is not a boolean is false', { repercutible: 'true' }, { repercutible: false }],
    ['a description that is not text is empty', { descripcion: 42 }, { descripcion: '' }],
  ])('%s', (_, item, esperado) => {
    expect(linea(item)).toMatchObject({
      idDetalle: 0,
      idNotaGastos: 7,
      idCentroCoste: 3,
      facturable: false,
      tieneJustificante: false,
      ...esperado,
    });
  });

  test('a long description is cut to 255 characters', () => {
    expect(linea({ descripcion: 'x'.repeat(300) }).descripcion).toBe('x'.repeat(255));
  });

  test('fechaReal accepts only days that exist', () => {
    expect(['2025-02-29', '2026-04-31', '2026-00-10', '2026-1-1'].map(fechaReal)).toEqual([
      undefined,
      undefined,
      undefined,
      undefined,
    ]);
    expect(fechaReal('2026-12-31')).toBe('2026-12-31');
  });
});

describe('the file an item was read from', () => {
  const archivos = [{ name: 'Ticket.PDF ' }, { name: 'taxi.jpg' }];
  test.each<[string, ItemIA, readonly { name: string }[], string | undefined]>([
    ['by name, in any case and trimmed', { nombreArchivo: ' ticket.pdf' }, archivos, 'Ticket.PDF '],
    ['by the other name field', { fileName: 'TAXI.jpg' }, archivos, 'taxi.jpg'],
    ['a name no file has', { nombreArchivo: 'otro.png' }, archivos, undefined],
    ['no name with two files', {}, archivos, undefined],
    ['no name with one file', {}, [{ name: 'uno.png' }], 'uno.png'],
  ])('%s', (_, item, lista, esperado) => {
    expect(archivoDeItemIA(lista, item)?.name).toBe(esperado);
  });
});

describe('the files chosen for the reading', () => {
  const MB = 1024 * 1024;
  const pdf = (size: number) => ({ type: 'application/pdf', size });
  test.each<[string, { type: string; size: number }[], string | undefined]>([
    ['none', [], 'NO_SE_HA_SELECCIONADO_NINGUN_ARCHIVO'],
    ['six', Array.from({ length: 6 }, () => pdf(1)), 'NO_SE_PERMITE_ENVIAR_MAS_DE_X_DOCUMENTOS'],
    [
      'a text file among them',
      [pdf(1), { type: 'text/plain', size: 1 }],
      'TODOS_LOS_ARCHIVOS_DEBEN_SER_PDF_O_IMAGENES',
    ],
    ['five of 5 MB', Array.from({ length: 5 }, () => pdf(5 * MB)), 'EL_TAMANIO_TOTAL_NO_PUEDE_SUPERAR_LOS_X'],
    ['exactly 20 MB of images and PDFs', [pdf(10 * MB), { type: 'image/png', size: 10 * MB }], undefined],
  ])('%s', (_, archivos, clave) => {
    expect(validarArchivosIA(archivos)?.clave).toBe(clave);
  });
});

describe('the items of an answer', () => {
  test.each<[string, unknown, number | undefined]>([
    ['a list', [{ tipo: 'DIETAS' }, { tipo: 'OTROS' }], 2],
    ['an object with data', { data: [{ tipo: 'DIETAS' }] }, 1],
    ['entries that are not objects are left out', [{}, 3, null, 'x', []], 1],
    ['a text (a cut answer)', '[{"tipo": "DIE', undefined],
    ['an object without data', { error: 'x' }, undefined],
    ['nothing', undefined, undefined],
  ])('%s', (_, respuesta, cuantos) => {
    expect(itemsDeRespuestaIA(respuesta)?.length).toBe(cuantos);
  });
});
