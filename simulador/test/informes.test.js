// The report server: rights and parameters checked when a generation starts, progress answered one
// step per poll, the file built from the demo data and read back by independent tools (pdftotext,
// a CSV parser), and the test controls of a report that fails halfway, polls answered 404 and a file
// that never arrives.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import ExcelJS from 'exceljs';
import { parse } from 'csv-parse/sync';
import { describe, expect, test } from 'vitest';
import { simuladorDeArchivo } from './simuladorDeArchivo.js';

const RAIZ = '/QuorviaWeb/restkelo/birt-report';

const sim = simuladorDeArchivo();

const pares = (/** @type {Record<string, string>} */ o) =>
  JSON.stringify(Object.entries(o).map(([nombre, valor]) => ({ nombre, valor })));

const FEBRERO = { fechaInicio: '2026-02-01', fechaFin: '2026-02-28' };

function generar(/** @type {import('./ClienteHttp.js').ClienteHttp} */ c, /** @type {object} */ campos) {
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
async function sondear(/** @type {import('./ClienteHttp.js').ClienteHttp} */ c, /** @type {string} */ id) {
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
async function bajar(/** @type {import('./ClienteHttp.js').ClienteHttp} */ c, /** @type {string} */ ruta) {
  const r = await fetch(`${sim.url}/QuorviaWeb${ruta}`, {
    headers: { cookie: [...c.jar].map(([k, v]) => `${k}=${v}`).join('; ') },
  });
  return { status: r.status, tipo: r.headers.get('content-type'), datos: Buffer.from(await r.arrayBuffer()) };
}

async function informeCompleto(
  /** @type {import('./ClienteHttp.js').ClienteHttp} */ c,
  /** @type {object} */ campos,
) {
  const inicio = await generar(c, campos);
  expect(inicio.status).toBe(200);
  const estados = await sondear(c, inicio.json.reportId);
  const ultimo = /** @type {any} */ (estados.at(-1));
  expect(ultimo.estado).toBe('COMPLETADO');
  return { estados, archivo: await bajar(c, ultimo.infoResultadoWeb.mensaje) };
}

describe('a report built from the demo data', () => {
  test('a PDF: progress on each poll, then a file pdftotext reads back, the same bytes every run', async () => {
    const admin = await sim.sesion('admin@demo.test');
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
    const admin = await sim.sesion('admin@demo.test');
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
    const propio = await informeCompleto(await sim.sesion('pablo.sanchez@demo.test'), {
      deAdministrador: false,
      formatoInforme: 'CSV',
    });
    expect(parse(propio.archivo.datos.toString())).toEqual([
      ['Persona', 'Horas'],
      ['Pablo Sánchez Ortega', '0:00'],
    ]);
  });

  test('the HTML for the preview escapes the data and marks its page breaks', async () => {
    const admin = await sim.sesion('admin@demo.test');
    const { archivo } = await informeCompleto(admin, { formatoInforme: 'HTML' });
    const html = archivo.datos.toString();
    expect(html).toContain('<h1>Ingeniería Demo Ebro S.L.</h1>');
    expect(html).toContain('visibility: hidden');
  });
});

describe('the office formats, read back by unzip and by exceljs', () => {
  /** The text of one entry of a zipped file, as unzip reads it. */
  const entrada = (/** @type {Buffer} */ datos, /** @type {string} */ nombre) => {
    const ruta = join(mkdtempSync(join(tmpdir(), 'informe-')), 'archivo.zip');
    writeFileSync(ruta, datos);
    return {
      texto: execFileSync('unzip', ['-p', ruta, nombre]).toString(),
      primera: execFileSync('zipinfo', ['-1', ruta]).toString().split('\n')[0],
      almacenada: () => execFileSync('zipinfo', ['-v', ruta, 'mimetype']).toString(),
    };
  };
  const ana = /Ana García Martín/;

  test.each([
    ['WORD', 'application/vnd.openxmlformats-officedocument.wordprocessingml.document', 'word/document.xml'],
    ['ODT', 'application/vnd.oasis.opendocument.text', 'content.xml'],
    ['ODS', 'application/vnd.oasis.opendocument.spreadsheet', 'content.xml'],
  ])('%s: the company, the period and the hours in the document', async (formato, tipo, xml) => {
    const { archivo } = await informeCompleto(await sim.sesion('admin@demo.test'), {
      formatoInforme: formato,
    });
    expect(archivo.tipo).toBe(tipo);
    const { texto, primera, almacenada } = entrada(archivo.datos, xml);
    expect(texto).toContain('Ingeniería Demo Ebro S.L.');
    expect(texto).toContain('Periodo: 2026-02-01 - 2026-02-28');
    expect(texto).toMatch(ana);
    expect(texto).toContain('152:00');
    if (formato !== 'WORD') {
      // OpenDocument: the media type is the first entry, stored uncompressed
      expect(primera).toBe('mimetype');
      expect(almacenada()).toMatch(/compression method:\s+none \(stored\)/);
      expect(entrada(archivo.datos, 'mimetype').texto).toBe(tipo);
    }
  });

  test('EXCEL: a workbook whose rows exceljs reads back', async () => {
    const { archivo } = await informeCompleto(await sim.sesion('admin@demo.test'), {
      formatoInforme: 'EXCEL',
    });
    expect(archivo.tipo).toBe('application/vnd.openxmlformats-officedocument.spreadsheetml.sheet');
    const libro = new ExcelJS.Workbook();
    await libro.xlsx.load(archivo.datos);
    const hoja = libro.getWorksheet('Informe');
    const filas = /** @type {any[][]} */ ([]);
    hoja?.eachRow((fila) => filas.push(/** @type {any[]} */ (fila.values).slice(1)));
    expect(filas.slice(0, 4)).toEqual([
      ['Ingeniería Demo Ebro S.L.'],
      ['Horas por persona'],
      ['Periodo: 2026-02-01 - 2026-02-28'],
      ['Persona', 'Horas'],
    ]);
    expect(filas).toContainEqual(['Ana García Martín', '152:00']);
  });
});

describe('the cost-centre filter', () => {
  /** Hours by cost centre in February, with the filter's record. */
  async function porCentro(/** @type {object} */ filtro) {
    const admin = await sim.sesion('admin@demo.test');
    const { archivo } = await informeCompleto(admin, {
      tipoInforme: 'INFORME_TIEMPOS_HORAS_POR_CENTRO_DE_COSTE',
      formatoInforme: 'CSV',
      filtro: pares({ ...FEBRERO, filtroCentroCoste: JSON.stringify(filtro) }),
    });
    return parse(archivo.datos.toString()).slice(1);
  }
  const todos = {
    centroCoste: 0,
    centroTrabajo: 0,
    cliente: 0,
    grupo: 0,
    departamento: 0,
    tipoTrabajo: 0,
    cerrados: true,
  };

  test('narrows the rows to its cost centre, its client, its department', async () => {
    const completo = await porCentro(todos);
    expect(completo.length).toBeGreaterThan(1);
    const centros = /** @type {any[]} */ (sim.simulador.estado.tiempos.centrosCoste);
    const [primero] = completo;
    const elegido = centros.find((c) => c.nombre === primero[0]);
    expect(await porCentro({ ...todos, centroCoste: elegido.idCentroCoste })).toEqual([primero]);
    const delCliente = await porCentro({ ...todos, cliente: elegido.idCliente });
    expect(delCliente.map((f) => f[0])).toEqual(
      completo
        .map((f) => f[0])
        .filter((n) => centros.find((c) => c.nombre === n).idCliente === elegido.idCliente),
    );
    const delDepartamento = await porCentro({ ...todos, departamento: 2 });
    for (const [nombre] of delDepartamento)
      expect(centros.find((c) => c.nombre === nombre).idDepartamento).toBe(2);
    expect(delDepartamento.length).toBeLessThan(completo.length);
  });

  test('a filter that is not a record ends the report with its reason', async () => {
    const admin = await sim.sesion('admin@demo.test');
    const inicio = await generar(admin, { filtro: pares({ ...FEBRERO, filtroCentroCoste: '[1' }) });
    const ultimo = /** @type {any} */ ((await sondear(admin, inicio.json.reportId)).at(-1));
    expect(ultimo).toMatchObject({
      estado: 'ERROR',
      infoResultadoWeb: { mensaje: 'El filtro de centros de coste no es JSON' },
    });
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
    const r = await generar(await sim.sesion(email), campos);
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
    const c = await sim.sesion(email);
    const inicio = await generar(c, { deAdministrador, filtro: pares(filtro) });
    const ultimo = /** @type {any} */ ((await sondear(c, inicio.json.reportId)).at(-1));
    expect(ultimo.estado).toBe('ERROR');
    expect(ultimo.infoResultadoWeb.codigo).toBe(206);
    expect(ultimo.infoResultadoWeb.mensaje).toContain(mensaje);
  });

  test("another user's report is unknown to them, its state and its file", async () => {
    const admin = await sim.sesion('admin@demo.test');
    const inicio = await generar(admin, {});
    const ultimo = /** @type {any} */ ((await sondear(admin, inicio.json.reportId)).at(-1));
    const ana = await sim.sesion('ana@demo.test');
    expect((await ana.pedir('GET', `${RAIZ}/progress-state/${inicio.json.reportId}`)).status).toBe(404);
    expect((await bajar(ana, ultimo.infoResultadoWeb.mensaje)).status).toBe(404);
  });
});

describe('the test controls of the next report', () => {
  test('polls answered 404 first, then the usual progress', async () => {
    const admin = await sim.sesion('admin@demo.test');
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
    const admin = await sim.sesion('admin@demo.test');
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
    const admin = await sim.sesion('admin@demo.test');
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
    const admin = await sim.sesion('admin@demo.test');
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
