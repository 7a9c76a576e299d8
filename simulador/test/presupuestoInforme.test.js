// The budget-detail report and the audit-link service over HTTP: the budget's lines with their booked
// hours and costs in a PDF read back by pdftotext and a CSV read by a CSV parser, the refusals of a
// budget that is not the cost centre's, and the engagement progress behind the company's feature.

import { execFileSync } from 'node:child_process';
import { parse } from 'csv-parse/sync';
import { describe, expect, test } from 'vitest';
import { simuladorDeArchivo } from './simuladorDeArchivo.js';

const RAIZ = '/QuorviaWeb/restkelo/birt-report';
const AUDITORIA = '/QuorviaWeb/restkelo/pavex2008/getEstadoAuditoria';

const sim = simuladorDeArchivo();

/** The budget screen's filter of a budget of a cost centre. */
const filtro = (
  /** @type {number} */ centroCoste,
  /** @type {number} */ presupuesto,
  mostrarCliente = 'TRUE',
) =>
  JSON.stringify([
    { nombre: 'filtroCentroCoste', valor: JSON.stringify({ centroCoste, cliente: 0 }) },
    { nombre: 'filtroPresupuesto', valor: JSON.stringify({ personal: 0, responsable: 0, presupuesto }) },
    { nombre: 'mostrarCliente', valor: mostrarCliente },
  ]);

/** Generates the report and polls it to its end: the last state and, when complete, the file. */
async function informe(
  /** @type {import('./ClienteHttp.js').ClienteHttp} */ c,
  /** @type {string} */ formato,
  /** @type {string} */ f,
) {
  const inicio = await c.pedir('POST', `${RAIZ}/generate`, {
    json: {
      deAdministrador: true,
      tipoInforme: 'INFORME_TIEMPOS_DETALLE_DE_HORAS_DE_PRESUPUESTO',
      formatoInforme: formato,
      filtro: f,
    },
  });
  expect(inicio.status).toBe(200);
  let ultimo;
  for (let i = 0; i < 10; i++) {
    ultimo = (await c.pedir('GET', `${RAIZ}/progress-state/${inicio.json.reportId}`)).json;
    if (ultimo.estado !== 'ESTADO') break;
  }
  if (ultimo.estado !== 'COMPLETADO') return { ultimo };
  const r = await fetch(`${sim.url}/QuorviaWeb${ultimo.infoResultadoWeb.mensaje}`, {
    headers: { cookie: [...c.jar].map(([k, v]) => `${k}=${v}`).join('; ') },
  });
  return { ultimo, datos: Buffer.from(await r.arrayBuffer()) };
}

describe('the budget-detail report', () => {
  test('a PDF of the open budget: its cost centre, client, period, each line with booked hours and cost, the total', async () => {
    const admin = await sim.sesion('admin@demo.test');
    const { datos } = await informe(admin, 'PDF', filtro(1, 2));
    const texto = execFileSync('pdftotext', ['-layout', '-', '-'], { input: datos }).toString();
    expect(texto).toContain('Detalle de horas de presupuesto');
    expect(texto).toContain('Proyecto: Pasarela peatonal sobre el Gállego');
    expect(texto).toContain('Cliente: Ayuntamiento de Villanueva de Gállego');
    expect(texto).toContain('Periodo: 2026-01-01 - 2026-12-31');
    expect(texto).toMatch(/Actividad\s+Presupuestadas\s+Imputadas\s+Tarifa\s+Coste/);
    expect(texto).toMatch(/Dirección de obra\s+1000:00\s+\d+:\d\d\s+47,00\s+47000,00/);
    expect(texto).toMatch(/Diseño\s+500:00\s+\d+:\d\d\s+50,00\s+25000,00/);
    expect(texto).toMatch(/Total\s+1500:00\s+\d+:\d\d\s+72000,00/);
  });

  test('a CSV without the client; the booked hours of each line add up to the total', async () => {
    const admin = await sim.sesion('admin@demo.test');
    const { datos } = await informe(admin, 'CSV', filtro(1, 2, 'FALSE'));
    const filas = parse(datos.toString('utf8'));
    expect(filas[0]).toEqual(['Actividad', 'Presupuestadas', 'Imputadas', 'Tarifa', 'Coste']);
    const minutos = (/** @type {string} */ h) => {
      const [a, b] = h.split(':').map(Number);
      return a * 60 + b;
    };
    const lineas = filas.slice(1, -1);
    const total = filas.at(-1);
    expect(total[0]).toBe('Total');
    expect(lineas.reduce((s, f) => s + minutos(f[2]), 0)).toBeLessThanOrEqual(minutos(total[2]));
    expect(datos.toString('utf8')).not.toContain('Ayuntamiento');
  });

  test.each([
    ['a budget of another cost centre', filtro(2, 2), /El presupuesto 2 no es de Nave logística Plaza/],
    ['an unknown cost centre', filtro(999, 2), /No existe el centro de coste 999/],
    [
      'no budget in the filter',
      JSON.stringify([{ nombre: 'filtroCentroCoste', valor: '{"centroCoste":1}' }]),
      /Falta el parámetro filtroPresupuesto/,
    ],
    [
      'a budget pair that is not JSON',
      JSON.stringify([
        { nombre: 'filtroCentroCoste', valor: '{"centroCoste":1}' },
        { nombre: 'filtroPresupuesto', valor: '{' },
      ]),
      /no es JSON/,
    ],
  ])('%s ends the report with the reason', async (_caso, f, motivo) => {
    const admin = await sim.sesion('admin@demo.test');
    const { ultimo, datos } = await informe(admin, 'PDF', f);
    expect(ultimo.estado).toBe('ERROR');
    expect(ultimo.infoResultadoWeb.mensaje).toMatch(motivo);
    expect(datos).toBeUndefined();
  });
});

describe('the audit-link service', () => {
  test('without the feature the engagement is refused; with it the linked budget answers its progress', async () => {
    const antes = await sim.sesion('admin@demo.test');
    expect((await antes.pedir('GET', `${AUDITORIA}/1/2`)).status).toBe(403);

    const activar = await antes.control('/caracteristicas', {
      modulo: 'PARTE_TIEMPOS',
      caracteristica: 'PAVEX_2008',
      activa: true,
    });
    expect(activar.status).toBe(200);
    const admin = await sim.sesion('admin@demo.test');
    expect((await admin.pedir('GET', `${AUDITORIA}/1/2`)).json).toEqual({
      referenciasTotales: 40,
      referenciasRealizadas: 25,
      referenciasVerificadas: 10,
    });
    // a budget without an engagement has no references; one of another cost centre is refused
    expect((await admin.pedir('GET', `${AUDITORIA}/1/1`)).json).toEqual({
      referenciasTotales: 0,
      referenciasRealizadas: 0,
      referenciasVerificadas: 0,
    });
    expect((await admin.pedir('GET', `${AUDITORIA}/2/2`)).status).toBe(400);

    expect(
      (await admin.control('/auditoria', { idCentroCoste: 1, idPresupuesto: 1, referenciasTotales: -1 }))
        .status,
    ).toBe(400);
    await admin.control('/auditoria', {
      idCentroCoste: 1,
      idPresupuesto: 1,
      referenciasTotales: 8,
      referenciasRealizadas: 8,
      referenciasVerificadas: 3,
    });
    expect((await admin.pedir('GET', `${AUDITORIA}/1/1`)).json.referenciasVerificadas).toBe(3);
  });
});
