// The server's side of imports: sources in the encodings and formats a company sends, the tables and
// samples read from them, the look-up of names in existing records, and processing that refuses every
// row's fault before it creates anything.

import ExcelJS from 'exceljs';
import { beforeEach, describe, expect, test } from 'vitest';
import { ClienteHttp } from './ClienteHttp.js';
import { simuladorDeArchivo } from './simuladorDeArchivo.js';

const sim = simuladorDeArchivo();
/** @type {ClienteHttp} */ let admin;

beforeEach(async () => {
  admin = await sim.sesion('admin@demo.test');
});

/**
 * A new people import with the file uploaded in chunks of `trozo` bytes, as the client sends it.
 * @param {string} nombre @param {Buffer} datos @param {object} [campos]
 */
async function subir(nombre, datos, campos = {}, trozo = 64, tipo = 'PERSONAL') {
  // The client sends the bare name under a JSON content type.
  const nueva = await admin.core(`/importacion/${tipo}`, 'POST', {
    texto: nombre,
    cabeceras: { 'Content-type': 'application/json; charset=UTF-8' },
  });
  expect(nueva.status).toBe(200);
  const importacion = { ...nueva.json, ...campos };
  await admin.core('/importacion', 'PUT', { json: importacion });
  for (let desde = 0; desde < datos.length; desde += trozo) {
    const form = new FormData();
    for (const [k, v] of Object.entries(importacion)) form.append(k, String(v));
    form.append('content', new Blob([datos.subarray(desde, desde + trozo)]), nombre);
    const r = await admin.pedir('POST', '/QuorviaWeb/uploadImportacion', { cuerpo: form });
    expect(r.status).toBe(200);
  }
  await admin.core('/importacion', 'PUT', { json: { ...importacion, estado: 'SUBIDO' } });
  return /** @type {number} */ (importacion.idImportacion);
}

/** @param {number} id */
async function muestra(id) {
  const tablas = (await admin.core(`/importacion/tablas/${id}`)).json;
  const datos = await admin.core(`/importacion/datos/${id}/${encodeURIComponent(tablas[0])}/0/1000/true`);
  return { tablas, ...datos.json };
}

const CABECERA = ['Nombre', 'Apellido 1', 'Email', 'Perfil', 'Centro', 'Departamento', 'Alta'];
const FILA = [
  'Íñigo',
  'Núñez',
  'inigo@demo.test',
  'Dirección',
  'Oficina central Madrid',
  'Ingeniería',
  '5/3/26',
];

const PERSONAS = [
  ['nombre', 'EN_ORIGEN', 'Nombre'],
  ['apellido1', 'EN_ORIGEN', 'Apellido 1'],
  ['email', 'EN_ORIGEN', 'Email'],
  ['fechaAlta', 'EN_ORIGEN', 'Alta'],
  ['idPerfil', 'EN_TABLA', 'Perfil', 'Nombre'],
  ['idCentroTrabajo', 'EN_TABLA', 'Centro', 'Nombre'],
  ['idDepartamento', 'EN_TABLA', 'Departamento', 'Name'],
].map(([campo, tipo, valor, campoTabla], posicion) => ({
  idcampo: 0,
  campo,
  tipo,
  valor,
  posicion,
  ...(campoTabla ? { tabla: 'x', campoTabla } : {}),
}));

describe('sources', () => {
  const texto = (separador = ';') => [CABECERA, FILA].map((f) => f.join(separador)).join('\r\n');
  test.each([
    [
      'UTF-8 with a byte-order mark',
      Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(texto())]),
      {},
    ],
    ['UTF-8 without one', Buffer.from(texto()), {}],
    ['Windows-1252, found automatically', Buffer.from(texto(), 'latin1'), {}],
    [
      'UTF-16 LE with its mark',
      Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(texto(), 'utf16le')]),
      {},
    ],
    ['UTF-16 LE without a mark, chosen', Buffer.from(texto(), 'utf16le'), { codificacion: 'UTF-16LE' }],
    ['tabs', Buffer.from(texto('\t')), { separador: 'TABULADOR' }],
    ['commas, left for the server to detect', Buffer.from(texto(',')), { separador: 'SIN_DETECTAR' }],
  ])('%s', async (_caso, datos, campos) => {
    const id = await subir('altas.csv', datos, { separador: 'PUNTO_Y_COMA', ...campos });
    const { tablas, columns, data, total } = await muestra(id);
    expect(tablas).toEqual(['altas']);
    expect(columns.map((/** @type {any} */ c) => c.name)).toEqual(CABECERA);
    expect([data, total]).toEqual([[FILA], 1]);
  });

  test('a workbook: one table per sheet, formulas by their result, dates and numbers typed', async () => {
    const libro = new ExcelJS.Workbook();
    libro.addWorksheet('Hoja1').addRow(['notas']);
    const hoja = libro.addWorksheet('Personal');
    hoja.addRow(['Nombre', 'Nombre', '', 'Alta', 'Horas']);
    hoja.addRow(['Ana', 'Eva', '', new Date(Date.UTC(2026, 2, 5)), { formula: '2*3', result: 6 }]);
    hoja.addRow(['Luis', 'Leo', 'x', new Date(Date.UTC(2026, 2, 6)), 7.5]);
    const id = await subir('personal.xlsx', Buffer.from(await libro.xlsx.writeBuffer()), {}, 4096);
    expect((await admin.core(`/importacion/tablas/${id}`)).json).toEqual(['Hoja1', 'Personal']);
    const datos = (await admin.core(`/importacion/datos/${id}/Personal/0/1000/true`)).json;
    expect(datos.columns).toEqual([
      { name: 'Nombre', type: 'TEXT' },
      { name: 'Nombre (2)', type: 'TEXT' },
      { name: 'Columna 3', type: 'TEXT' },
      { name: 'Alta', type: 'DATE' },
      { name: 'Horas', type: 'DECIMAL' },
    ]);
    expect(datos.data).toEqual([
      ['Ana', 'Eva', '', '2026-03-05', 6],
      ['Luis', 'Leo', 'x', '2026-03-06', 7.5],
    ]);
  });

  test('a workbook with merged cells: a merged header names each of its columns apart, a merged value stands in every row it covers', async () => {
    const libro = new ExcelJS.Workbook();
    const hoja = libro.addWorksheet('Personal');
    hoja.addRow(['Persona', '', 'Departamento']);
    hoja.addRow(['Ana', 'Ruiz', 'Comercial']);
    hoja.addRow(['Luis', 'Gil', '']);
    hoja.mergeCells('A1:B1');
    hoja.mergeCells('C2:C3');
    const id = await subir('combinadas.xlsx', Buffer.from(await libro.xlsx.writeBuffer()), {}, 4096);
    const datos = (await admin.core(`/importacion/datos/${id}/Personal/0/1000/true`)).json;
    expect(datos.columns.map((/** @type {any} */ c) => c.name)).toEqual([
      'Persona',
      'Persona (2)',
      'Departamento',
    ]);
    expect(datos.data).toEqual([
      ['Ana', 'Ruiz', 'Comercial'],
      ['Luis', 'Gil', 'Comercial'],
    ]);
  });

  test('a file of 100,000 rows goes up in 1 MB chunks; the sample is its first 1000, the total all', async () => {
    const filas = Array.from({ length: 100000 }, (_, i) => `Persona ${i};Apellido;p${i}@demo.test`);
    const datos = Buffer.from(['Nombre;Apellido 1;Email', ...filas].join('\n'));
    const id = await subir('masivo.csv', datos, { separador: 'PUNTO_Y_COMA' }, 1048576);
    const muestra = (await admin.core(`/importacion/datos/${id}/masivo/0/1000/true`)).json;
    expect([muestra.data.length, muestra.total, muestra.data[999][2]]).toEqual([
      1000,
      100000,
      'p999@demo.test',
    ]);
    const siguiente = (await admin.core(`/importacion/datos/${id}/masivo/1000/1/true`)).json;
    expect(siguiente.data).toEqual([['Persona 1000', 'Apellido', 'p1000@demo.test']]);
  });

  test.each([
    ['a PDF named .csv', 'altas.csv', Buffer.from('%PDF-1.4\n\u0000\u0001\u0002binario')],
    ['a broken workbook', 'altas.xlsx', Buffer.from('no es un libro')],
    ['a kind the server does not read', 'altas.mdb', Buffer.from('x')],
  ])('%s is refused with its reason', async (_caso, nombre, datos) => {
    const id = await subir(nombre, datos);
    const r = await admin.core(`/importacion/tablas/${id}`);
    expect(r.json.codigo).toBe(206);
    expect(r.json.mensaje).toMatch(/texto|libro|\.mdb/);
  });
});

describe('checks and processing', () => {
  /** @param {string[][]} filas */
  async function preparada(filas) {
    const csv = [CABECERA, ...filas].map((f) => f.join(';')).join('\n');
    const id = await subir('altas.csv', Buffer.from(csv), { separador: 'PUNTO_Y_COMA' });
    await admin.core('/importacion', 'PUT', {
      json: { idImportacion: id, tabla: 'altas', conCabecera: true },
    });
    const asignaciones = PERSONAS.map((a) => ({ ...a, idImportacion: id }));
    expect((await admin.core(`/importacionAsignacion/${id}`, 'PUT', { json: asignaciones })).status).toBe(
      200,
    );
    return id;
  }

  test('names are looked up in the records by the key field the client names, in any of its languages', async () => {
    const id = await preparada([FILA, [...FILA.slice(0, 4), 'Sede Lugo', 'ING', '']]);
    const resultados = (await admin.core(`/importacion/comprobacion/${id}`)).json;
    const de = (/** @type {string} */ campo) =>
      resultados
        .filter((/** @type {any} */ r) => r.campo === campo)
        .map((/** @type {any} */ r) => [r.valorOrigen, r.valorEncontrado]);
    expect(de('idCentroTrabajo')).toEqual([
      ['Oficina central Madrid', 1],
      ['Sede Lugo', undefined],
    ]);
    expect(de('idDepartamento')).toEqual([
      ['Ingeniería', 3],
      ['ING', undefined],
    ]);
  });

  test('a clean file creates its people, logged as one import', async () => {
    const id = await preparada([
      FILA,
      ['Zoë', 'Lévy', 'zoe@demo.test', 'Dirección', 'Delegación Barcelona', 'Calidad', '31/12/2025'],
    ]);
    const hecha = await admin.core(`/procesarImportacion/${id}`, 'POST');
    expect([hecha.json.estado, hecha.json.pasoActual]).toEqual(['IMPORTADO', 2]);
    const personas = sim.simulador.estado.personas;
    const nueva = personas.find((/** @type {any} */ p) => p.email === 'zoe@demo.test');
    expect([
      nueva.nombre,
      nueva.apellido1,
      nueva.idCentroTrabajo,
      nueva.idDepartamento,
      nueva.fechaAlta,
    ]).toEqual(['Zoë', 'Lévy', 2, 5, '2025-12-31']);
    const log = (await admin.core('/importacion/log/PERSONAL')).json;
    expect(log.map((/** @type {any} */ e) => JSON.parse(e.datosJson).length)).toEqual([2]);
    // Undone, the people it created go with it.
    await admin.core(`/importacion/log/PERSONAL/${log[0].id}`, 'DELETE');
    expect(sim.simulador.estado.personaPorEmail('zoe@demo.test')).toBeUndefined();
  });

  test('every faulty row is reported and nothing is created', async () => {
    const antes = sim.simulador.estado.personas.length;
    const id = await preparada([
      FILA,
      [...FILA.slice(0, 2), 'inigo@demo.test', ...FILA.slice(3)],
      [...FILA.slice(0, 2), 'ana@demo.test', ...FILA.slice(3)],
      [...FILA.slice(0, 2), 'x@demo.test', 'Dirección', 'Sede Lugo', 'Calidad', '1/1/26'],
      [...FILA.slice(0, 2), 'y@demo.test', 'Dirección', 'Delegación Barcelona', 'Calidad', '30/02/2026'],
    ]);
    const r = await admin.core(`/procesarImportacion/${id}`, 'POST');
    expect(r.json.codigo).toBe(206);
    expect(r.json.mensaje.split('\n')).toEqual([
      'No se ha importado nada:',
      'Fila 2: Ya existe un usuario con el email inigo@demo.test',
      'Fila 3: Ya existe un usuario con el email ana@demo.test',
      'Fila 4: no se ha encontrado idCentroTrabajo = "Sede Lugo"',
      'Fila 5: fechaAlta "30/02/2026" no es una fecha válida',
    ]);
    expect(sim.simulador.estado.personas).toHaveLength(antes);
  });

  test('departments: the parent looked up by its code, a name over 45 characters refused', async () => {
    const csv = ['Nombre;Código;Depende de', 'Soporte;SOP;ING', `${'x'.repeat(46)};LARGO;ING`].join('\n');
    const id = await subir('deps.csv', Buffer.from(csv), { separador: 'PUNTO_Y_COMA' }, 64, 'DEPARTAMENTO');
    await admin.core('/importacion', 'PUT', {
      json: { idImportacion: id, tabla: 'deps', conCabecera: true },
    });
    const asignaciones = [
      { campo: 'nombre', tipo: 'EN_ORIGEN', valor: 'Nombre' },
      { campo: 'codigo', tipo: 'EN_ORIGEN', valor: 'Código' },
      { campo: 'padre', tipo: 'EN_TABLA', valor: 'Depende de', tabla: 'Departamento', campoTabla: 'Code' },
    ].map((a, posicion) => ({ ...a, idcampo: 0, idImportacion: id, posicion }));
    await admin.core(`/importacionAsignacion/${id}`, 'PUT', { json: asignaciones });
    const refusal = await admin.core(`/procesarImportacion/${id}`, 'POST');
    expect(refusal.json.mensaje).toMatch(
      /^No se ha importado nada:\nFila 2: nombre tiene más de 45 caracteres$/,
    );
    const departamentos = () => sim.simulador.estado.organizacion.departamentos;
    expect(departamentos().some((/** @type {any} */ d) => d.nombre === 'Soporte')).toBe(false);

    await admin.core('/importacion', 'PUT', { json: { idImportacion: id, estado: 'VACIA' } });
    const form = new FormData();
    form.append('idImportacion', String(id));
    form.append('content', new Blob([csv.split('\n').slice(0, 2).join('\n')]), 'deps.csv');
    await admin.pedir('POST', '/QuorviaWeb/uploadImportacion', { cuerpo: form });
    expect((await admin.core(`/procesarImportacion/${id}`, 'POST')).json.estado).toBe('IMPORTADO');
    const soporte = departamentos().find((/** @type {any} */ d) => d.nombre === 'Soporte');
    expect([soporte.codigo, soporte.padre]).toEqual(['SOP', 3]);
  });

  test('someone without the import right is refused', async () => {
    const lucia = new ClienteHttp(sim.url);
    await lucia.identificarse('lucia.fernandez@demo.test');
    expect((await lucia.core('/importacion/PERSONAL')).json.codigo).toBe(201);
  });
});
