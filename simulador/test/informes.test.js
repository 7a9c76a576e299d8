// The report server: rights and parameters checked when a generation starts, progress answered one
// step per poll, the file built from the demo data and read back by independent tools (pdftotext,
// a CSV parser), and the test controls of a report that fails halfway, polls answered 404 and a file
// that never arrives.

import { execFileSync } from 'node:child_process';
import { parse } from 'csv-parse/sync';
import { afterAll, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { iniciarSimulador } from '../servidor.js';
import { ClienteHttp, FECHA_PRUEBAS } from './ClienteHttp.js';

const RAIZ = '/QuorviaWeb/restkelo/birt-report';

/** @type {Awaited<ReturnType<typeof iniciarSimulador>>} */
let sim;

beforeAll(async () => {
  sim = await iniciarSimulador({ port: 0, reloj: FECHA_PRUEBAS });
});
afterAll(() => sim.close());
beforeEach(async () => {
  await new ClienteHttp(sim.url).control('/reiniciar', {});
});

async function sesion(/** @type {string} */ email) {
  const cliente = new ClienteHttp(sim.url);
  expect((await cliente.identificarse(email)).status).toBe(200);
  return cliente;
}

const pares = (/** @type {Record<string, string>} */ o) =>
  JSON.stringify(Object.entries(o).map(([nombre, valor]) => ({ nombre, valor })));

const FEBRERO = { fechaInicio: '2026-02-01', fechaFin: '2026-02-28' };

function generar(/** @type {ClienteHttp} */ c, /** @type {object} */ campos) {
  return c.pedir('POST', `${RAIZ}/generate`, {
    json: {
      deAdministrador: true,
      tipoInforme: 'INFORME_TIEMPOS_HORAS_POR_PERSONA',
      formatoInforme: 'PDF',
      filtro: pares(FEBRERO),
      ...campos,
    },
  });
}

/** Polls until the report ends; answers every state seen, 404s as their status. */
async function sondear(/** @type {ClienteHttp} */ c, /** @type {string} */ id) {
  const vistos = [];
  for (let i = 0; i < 20; i++) {
    const r = await c.pedir('GET', `${RAIZ}/progress-state/${id}`);
    if (r.status === 404) {
      vistos.push(404);
      continue;
    }
    vistos.push(r.json);
    if (r.json.estado !== 'ESTADO') break;
  }
  return vistos;
}

/** The finished file's bytes, with the session's cookie. */
async function bajar(/** @type {ClienteHttp} */ c, /** @type {string} */ ruta) {
  const r = await fetch(`${sim.url}/QuorviaWeb${ruta}`, {
    headers: { cookie: [...c.jar].map(([k, v]) => `${k}=${v}`).join('; ') },
  });
  return { status: r.status, tipo: r.headers.get('content-type'), datos: Buffer.from(await r.arrayBuffer()) };
}

async function informeCompleto(/** @type {ClienteHttp} */ c, /** @type {object} */ campos) {
  const inicio = await generar(c, campos);
  expect(inicio.status).toBe(200);
  const estados = await sondear(c, inicio.json.reportId);
  const ultimo = /** @type {any} */ (estados.at(-1));
  expect(ultimo.estado).toBe('COMPLETADO');
  return { estados, archivo: await bajar(c, ultimo.infoResultadoWeb.mensaje) };
}

describe('a report built from the demo data', () => {
  test('a PDF: progress on each poll, then a file pdftotext reads back, the same bytes every run', async () => {
    const admin = await sesion('admin@demo.test');
    const { estados, archivo } = await informeCompleto(admin, {});
    expect(estados.map((e) => /** @type {any} */ (e).estado)).toEqual([
      'ESTADO',
      'ESTADO',
      'ESTADO',
      'COMPLETADO',
    ]);
    expect(/** @type {any} */ (estados[0]).infoResultadoWeb).toEqual({
      codigo: 100,
      mensaje: 'Consultando los datos...',
    });
    expect(archivo.tipo).toBe('application/pdf');
    const texto = execFileSync('pdftotext', ['-layout', '-', '-'], { input: archivo.datos }).toString();
    expect(texto).toContain('Ingeniería Demo Ebro S.L.');
    expect(texto).toContain('Periodo: 2026-02-01 - 2026-02-28');
    expect(texto).toMatch(/Ana García Martín\s+152:00/);
    expect((await informeCompleto(admin, {})).archivo.datos.equals(archivo.datos)).toBe(true);
  });

  test('a CSV of the people the filter names; a user alone gets only their own line', async () => {
    const admin = await sesion('admin@demo.test');
    const { archivo } = await informeCompleto(admin, {
      formatoInforme: 'CSV',
      filtro: pares({
        ...FEBRERO,
        filtroPersonal: JSON.stringify({
          centroTrabajo: 0,
          departamento: 0,
          personal: 2,
          deshabilitados: true,
        }),
      }),
    });
    const ana = sim.simulador.estado.persona(2);
    expect(parse(archivo.datos.toString())).toEqual([
      ['Persona', 'Horas'],
      [`${ana.nombre} ${ana.apellido1} ${ana.apellido2}`, '152:00'],
    ]);
    const propio = await informeCompleto(await sesion('pablo.sanchez@demo.test'), {
      deAdministrador: false,
      formatoInforme: 'CSV',
    });
    expect(parse(propio.archivo.datos.toString())).toEqual([
      ['Persona', 'Horas'],
      ['Pablo Sánchez Ortega', '0:00'],
    ]);
  });

  test('the HTML for the preview escapes the data and marks its page breaks', async () => {
    const admin = await sesion('admin@demo.test');
    const { archivo } = await informeCompleto(admin, { formatoInforme: 'HTML' });
    const html = archivo.datos.toString();
    expect(html).toContain('<h1>Ingeniería Demo Ebro S.L.</h1>');
    expect(html).toContain('visibility: hidden');
  });
});

describe('what the server refuses', () => {
  test.each([
    [
      'an unknown type',
      'admin@demo.test',
      { tipoInforme: 'INFORME_X' },
      400,
      'TipoInforme no reconocido: INFORME_X',
    ],
    [
      'a format it does not write',
      'admin@demo.test',
      { formatoInforme: 'URL' },
      400,
      'Formato de informe no disponible: URL',
    ],
    ['administration mode for a user', 'ana@demo.test', {}, 403, 'Solo un responsable'],
    [
      'a report of a module the user lacks',
      'lucia.fernandez@demo.test',
      { deAdministrador: false },
      403,
      'No tiene acceso',
    ],
  ])('at the start: %s', async (_caso, email, campos, status, mensaje) => {
    const r = await generar(await sesion(email), campos);
    expect(r.status).toBe(status);
    expect(r.json.mensaje).toContain(mensaje);
  });

  test.each([
    [
      'a period ending before it starts',
      'admin@demo.test',
      true,
      { fechaInicio: '2026-03-01', fechaFin: '2026-02-01' },
      'posterior',
    ],
    [
      'a date that does not exist',
      'admin@demo.test',
      true,
      { fechaInicio: '2026-02-30', fechaFin: '2026-03-01' },
      'no son válidas',
    ],
    [
      'a user naming someone else',
      'ana@demo.test',
      false,
      { ...FEBRERO, filtroPersonal: JSON.stringify({ personal: 3 }) },
      'otras personas',
    ],
    [
      'a manager naming someone they do not administer',
      'javier.ruiz@demo.test',
      true,
      { ...FEBRERO, filtroPersonal: JSON.stringify({ personal: 1 }) },
      'no administra',
    ],
  ])('while building: %s ends in an error', async (_caso, email, deAdministrador, filtro, mensaje) => {
    const c = await sesion(email);
    const inicio = await generar(c, { deAdministrador, filtro: pares(filtro) });
    const ultimo = /** @type {any} */ ((await sondear(c, inicio.json.reportId)).at(-1));
    expect(ultimo.estado).toBe('ERROR');
    expect(ultimo.infoResultadoWeb.codigo).toBe(206);
    expect(ultimo.infoResultadoWeb.mensaje).toContain(mensaje);
  });

  test("another user's report is unknown to them, its state and its file", async () => {
    const admin = await sesion('admin@demo.test');
    const inicio = await generar(admin, {});
    const ultimo = /** @type {any} */ ((await sondear(admin, inicio.json.reportId)).at(-1));
    const ana = await sesion('ana@demo.test');
    expect((await ana.pedir('GET', `${RAIZ}/progress-state/${inicio.json.reportId}`)).status).toBe(404);
    expect((await bajar(ana, ultimo.infoResultadoWeb.mensaje)).status).toBe(404);
  });
});

describe('the test controls of the next report', () => {
  test('polls answered 404 first, then the usual progress', async () => {
    const admin = await sesion('admin@demo.test');
    await admin.control('/informes/siguiente', { sin404: 2 });
    const estados = await sondear(admin, (await generar(admin, {})).json.reportId);
    expect(estados.slice(0, 3).map((e) => (e === 404 ? 404 : /** @type {any} */ (e).estado))).toEqual([
      404,
      404,
      'ESTADO',
    ]);
    expect(/** @type {any} */ (estados.at(-1)).estado).toBe('COMPLETADO');
  });

  test('a report that fails halfway, and one whose file never arrives', async () => {
    const admin = await sesion('admin@demo.test');
    await admin.control('/informes/siguiente', { fallarEnPaso: 2 });
    const fallido = await sondear(admin, (await generar(admin, {})).json.reportId);
    expect(fallido.map((e) => /** @type {any} */ (e).estado)).toEqual(['ESTADO', 'ERROR']);
    await admin.control('/informes/siguiente', { archivoAusente: true });
    const ultimo = /** @type {any} */ (
      (await sondear(admin, (await generar(admin, {})).json.reportId)).at(-1)
    );
    expect(ultimo.estado).toBe('COMPLETADO');
    expect((await bajar(admin, ultimo.infoResultadoWeb.mensaje)).status).toBe(404);
  });
});

describe('the calendar report', () => {
  test("a PDF of the calendar's holidays, schedules and year totals, read back by pdftotext", async () => {
    const admin = await sesion('admin@demo.test');
    const { archivo } = await informeCompleto(admin, {
      tipoInforme: 'INFORME_ORGANIZACION_CALENDARIO',
      filtro: { idCalendario: 12026, idPersonal: 0 },
    });
    expect(archivo.tipo).toBe('application/pdf');
    const texto = execFileSync('pdftotext', ['-layout', '-', '-'], { input: archivo.datos }).toString();
    expect(texto).toContain('Calendario - Madrid 2026 (2026)');
    expect(texto).not.toContain('Periodo:');
    for (const linea of [
      /Año Nuevo\s+2026-01-01\s+2026-01-01\s+Festivo/,
      /Jueves Santo\s+2026-04-02\s+2026-04-02\s+Festivo/,
      /Cierre de Nochebuena\s+2026-12-24\s+2026-12-24\s+Vacaciones/,
      /Jornada general\s+Principal, 40:00 h\/semana/,
      /Jornada intensiva de verano\s+2026-07-01\s+2026-08-31\s+Auxiliar, 35:00 h\/semana/,
      /Días de vacación\s+23 laborables/,
    ])
      expect(texto).toMatch(linea);
    // 261 weekdays in 2026 less the 11 holidays on weekdays; 8:30 Monday to Thursday and 6:00 on
    // Fridays, but 7:00 every weekday of July and August.
    const [, dias, horas] = /** @type {RegExpMatchArray} */ (
      texto.match(/Días laborables\s+(\d+)[\s\S]*Horas laborables\s+(\d+:\d\d)/)
    );
    expect([dias, horas]).toEqual(['250', '1961:30']);
  });

  test('an unknown calendar, or none named, ends the report with its reason', async () => {
    const admin = await sesion('admin@demo.test');
    for (const filtro of [{ idCalendario: 99, idPersonal: 0 }, {}]) {
      const inicio = await generar(admin, { tipoInforme: 'INFORME_ORGANIZACION_CALENDARIO', filtro });
      const ultimo = /** @type {any} */ ((await sondear(admin, inicio.json.reportId)).at(-1));
      expect([ultimo.estado, ultimo.infoResultadoWeb.mensaje]).toEqual([
        'ERROR',
        'El calendario del informe no existe',
      ]);
    }
  });
});
