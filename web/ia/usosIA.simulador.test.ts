// The two one-piece uses of the AI service against the simulator's stand-in, through the hooks the
// features below call: receipts read into checked expenses, and a town's holidays proposed for a year.
import { afterAll, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { usosIA } from '../compartido/ia/usosIA';
import { registrarModulosServidor } from '../pruebas/modulosServidor';
import { abrirSesionSimulador, controlSimulador, usarSimuladorEn } from '../pruebas/sesionSimulador';
import { iniciarSimulador, RELOJ_SIMULADOR, type Simulador } from '../pruebas/simulador';
import { cargarTextosEs } from '../pruebas/textos';
import { gastoLeido } from './lecturaJustificantes';
import { moduloIA } from './moduloIA';

registrarModulosServidor();
moduloIA.registrar?.();
let sim: Simulador;
const ANIO = Number(RELOJ_SIMULADOR.slice(0, 4));

beforeAll(async () => {
  sim = await iniciarSimulador();
  usarSimuladorEn(sim.url);
  cargarTextosEs();
});
afterAll(() => sim?.close());
beforeEach(async () => {
  await controlSimulador('/reiniciar', {});
  await abrirSesionSimulador('ana@demo.test');
});

const preguntasIA = async () =>
  ((await controlSimulador('/peticiones')) as { peticiones: { ruta: string }[] }).peticiones.filter((p) =>
    p.ruta.includes('/yq_varnokia/'),
  ).length;

describe('reading receipts', () => {
  test('each item becomes an expense of its type with its file; normalised values win, mileage has no amount', async () => {
    const archivos = ['taxi.pdf', 'hotel.jpg', 'coche.pdf', 'Ticket raro.png'].map(
      (n) => new File(['x'], n, { type: n.endsWith('.pdf') ? 'application/pdf' : 'image/png' }),
    );
    const gastos = await usosIA.leerJustificantesGastos(archivos);
    expect(gastos).toEqual([
      {
        tipo: 'TRANSPORTE',
        descripcion: 'Taxi al aeropuerto',
        importe: 23.4,
        distancia: undefined,
        fecha: `${ANIO}-03-02`,
        medioPago: 'TARJETA_EMPRESA',
        repercutible: true,
        archivo: archivos[0],
      },
      expect.objectContaining({
        tipo: 'ALOJAMIENTO',
        importe: 198,
        medioPago: undefined,
        repercutible: false,
        archivo: archivos[1],
      }),
      expect.objectContaining({
        tipo: 'KILOMETRAJE',
        importe: undefined,
        distancia: 120,
        repercutible: false,
        archivo: archivos[2],
      }),
      expect.objectContaining({
        tipo: 'OTROS',
        descripcion: 'Ticket raro.png',
        importe: 10,
        archivo: archivos[3],
      }),
    ]);
  });

  test.each([
    [
      'an unknown type and payment',
      { tipo: 'COMIDA', medioPago: 'BIZUM' },
      { tipo: 'OTROS', medioPago: undefined },
    ],
    ['a date that does not exist, and none', { fechaNormalizado: '2026-02-30' }, { fecha: '2026-05-04' }],
    ['an amount as text, the normalised one absent', { importe: '12,5' }, { importe: 12.5 }],
    ['an amount that is no number', { importe: '12 €' }, { importe: undefined }],
    ['a file named with other case and spaces', { fileName: ' TAXI.PDF ' }, { archivo: 'taxi.pdf' }],
    ['no file named, several sent', {}, { archivo: undefined }],
    ['"repercutible" as a text', { repercutible: 'true' }, { repercutible: false }],
  ])('%s', (_caso, item, esperado) => {
    const archivos = [new File(['a'], 'taxi.pdf'), new File(['b'], 'hotel.jpg')];
    const gasto = gastoLeido(item, archivos, '2026-05-04');
    const leido = { ...gasto, archivo: gasto.archivo?.name };
    expect(leido).toMatchObject(esperado);
  });
});

describe('proposing local holidays', () => {
  test("a town's holidays for the year asked, as local holidays of the country", async () => {
    expect(await usosIA.getFestivosLocalesImportables(2031, 'ES', '  Madrid ')).toEqual([
      {
        periodo: 2031,
        fecha: '2031-05-15',
        nombre: 'San Isidro Labrador',
        nacional: false,
        local: true,
        pais: 'ES',
        region: undefined,
      },
      {
        periodo: 2031,
        fecha: '2031-11-09',
        nombre: 'Nuestra Señora de la Almudena',
        nacional: false,
        local: true,
        pais: 'ES',
        region: undefined,
      },
    ]);
  });

  test("day-first, impossible and other years' dates and empty names are dropped; a long name is cut to 50", async () => {
    const festivos = await usosIA.getFestivosLocalesImportables(ANIO, 'ES', 'Villa de Pruebas');
    expect(festivos.map((f) => [f.fecha, f.nombre])).toEqual([
      [`${ANIO}-02-03`, 'San Blas'],
      [`${ANIO}-08-16`, 'Fiestas patronales en honor de San Roque y de la V'],
    ]);
    expect(festivos[1].nombre).toHaveLength(50);
  });

  test.each([
    ['a blank town', 2026, 'ES', '   '],
    ['no country', 2026, '', 'Madrid'],
    ['no year', 0, 'ES', 'Madrid'],
  ])('%s asks nothing and proposes nothing', async (_caso, anio, pais, lugar) => {
    const antes = await preguntasIA();
    expect(await usosIA.getFestivosLocalesImportables(anio, pais, lugar)).toEqual([]);
    expect(await preguntasIA()).toBe(antes);
  });
});
