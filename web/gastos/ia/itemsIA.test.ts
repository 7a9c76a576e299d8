import { beforeAll, describe, expect, test } from 'vitest';
import type { GastoLeidoIA } from '../../compartido/ia/usosIA';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import { cargarTextosEs } from '../../pruebas/textos';
import { detalleDesdeGastoLeido, infoLineaIA, validarArchivosIA } from './itemsIA';

beforeAll(() => cargarTextosEs());

const leido = (gasto: Partial<GastoLeidoIA>): GastoLeidoIA => ({
  tipo: 'OTROS',
  descripcion: '',
  importe: undefined,
  distancia: undefined,
  fecha: '2026-03-15',
  medioPago: undefined,
  repercutible: false,
  archivo: undefined,
  ...gasto,
});

describe('a line from an expense of the AI reading', () => {
  const linea = (gasto: Partial<GastoLeidoIA>) => detalleDesdeGastoLeido(leido(gasto), 7, 3, 0.26).obj();

  test.each<[string, Partial<GastoLeidoIA>, Record<string, unknown>]>([
    [
      'a complete meal expense',
      {
        tipo: 'DIETAS',
        descripcion: 'Comida',
        importe: 12.4,
        fecha: '2026-03-10',
        medioPago: 'TARJETA_EMPRESA',
        repercutible: true,
      },
      {
        tipo: 'DIETAS',
        descripcion: 'Comida',
        importe: 12.4,
        distancia: 0,
        fecha: '2026-03-10',
        medioPago: 'TARJETA_EMPRESA',
        repercutible: true,
      },
    ],
    ['a payment not told is the employee’s', {}, { medioPago: 'EFECTIVO' }],
    [
      'mileage keeps its distance, no amount, the current price per km',
      { tipo: 'KILOMETRAJE', distancia: 40, importe: 10 },
      { importe: 0, distancia: 40, costeUd: 0.26 },
    ],
    [
      'a distance on another type is dropped',
      { tipo: 'TRANSPORTE', importe: 5, distancia: 9 },
      { distancia: 0 },
    ],
    ['a negative amount is 0', { importe: -20 }, { importe: 0 }],
    ['a negative distance is 0', { tipo: 'KILOMETRAJE', distancia: -3 }, { distancia: 0 }],
    ['no amount is 0', { importe: undefined }, { importe: 0 }],
    ['an infinite amount is 0', { importe: Infinity }, { importe: 0 }],
  ])('%s', (_, gasto, esperado) => {
    expect(linea(gasto)).toMatchObject({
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

  test('the line is named by its date, the start of its description and its amount', () => {
    const info = infoLineaIA({ fecha: '2026-03-02', descripcion: 'Taxi al aeropuerto', importe: 23.4 });
    expect(info).toBe(
      `${KeloFormat.formatDate('2026-03-02')} - Taxi al ae - ${KeloFormat.formatNum(23.4, '0.00')}`,
    );
    expect(info).toMatch(/^\S+2026 - Taxi al ae - 23[.,]40$/);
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
