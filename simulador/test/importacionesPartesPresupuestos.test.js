// Imports of time-sheet entries, budgets and budget lines over HTTP: rows checked as the grid and the
// budget editor check one new record, faulty rows named with nothing created, the duplicate search
// and accumulation, processing in blocks with its cancel, and undo.

import { beforeEach, describe, expect, test } from 'vitest';
import { ClienteHttp } from './ClienteHttp.js';
import { prepararImportacion } from './prepararImportacion.js';
import { simuladorDeArchivo } from './simuladorDeArchivo.js';

const sim = simuladorDeArchivo();
/** @type {ClienteHttp} */ let admin;

beforeEach(async () => {
  admin = await sim.sesion('admin@demo.test');
});

/** @param {string} ruta @param {string} [metodo] @param {any} [json] */
const pts = (ruta, metodo = 'GET', json = undefined) =>
  admin.pedir(metodo, `/QuorviaWeb/restkelo/pts${ruta}`, json === undefined ? {} : { json });

/** @param {string} tipo @param {string[][]} filas @param {any[][]} asignaciones */
const preparar = (tipo, filas, asignaciones, cliente = admin) =>
  prepararImportacion(cliente, tipo, filas, asignaciones);

const CABECERA = ['Fecha', 'Email', 'Proyecto', 'Actividad', 'Horas', 'Nota'];
/** Columns of the file above; the tag fixed when given. */
const asignacionesPartes = (etiqueta = 0) => [
  ['fecha', 'EN_ORIGEN', 'Fecha'],
  ['idPersonal', 'EN_TABLA', 'Email', 'Email'],
  ['idCentroCoste', 'EN_TABLA', 'Proyecto', 'Nombre'],
  ['idActividad', 'EN_TABLA', 'Actividad', 'Código'],
  ['duracion', 'EN_ORIGEN', 'Horas', undefined, 'HORAS'],
  ['descripcion', 'EN_ORIGEN', 'Nota'],
  ...(etiqueta ? [['idEtiqueta', 'FIJO', etiqueta]] : [['idEtiqueta', 'NULO']]),
];

/** @param {string} desde @param {string} hasta */
const partesDeAna = async (desde = '2026-01-01', hasta = '2026-12-31') =>
  (await pts(`/partes/2/${desde}/${hasta}`)).json;

describe('time sheets', () => {
  test('clean rows become entries in the person sheet, hours in whole minutes', async () => {
    const id = await preparar(
      'PARTE_TIEMPO',
      [
        CABECERA,
        ['3/3/26', 'ana@demo.test', 'Nave logística Plaza', 'DIS', '1,5', 'Planos'],
        ['4/3/26', 'ANA@demo.test', 'Gestión administrativa', 'cal', '0,25', ''],
      ],
      asignacionesPartes(),
    );
    const hecha = await admin.core(`/procesarImportacion/${id}`, 'POST');
    expect(hecha.json).toMatchObject({ estado: 'IMPORTADO', pasoActual: 2, pasosTotales: 2 });
    const nuevos = await partesDeAna('2026-03-03', '2026-03-04');
    expect(
      nuevos.map((/** @type {any} */ p) => [
        p.fecha,
        p.idCentroCoste,
        p.idActividad,
        p.duracion,
        p.descripcion,
      ]),
    ).toEqual([
      ['2026-03-03', 2, 1, 90, 'Planos'],
      ['2026-03-04', 5, 2, 15, ''],
    ]);
    expect(nuevos[0].idAutor).toBe(1);
  });

  test('every faulty row is named, and nothing is created', async () => {
    const antes = (await partesDeAna()).length;
    const filas = [
      ['3/3/26', 'ana@demo.test', 'Nave logística Plaza', 'DIS', '1', 'bien'],
      ['20/1/26', 'ana@demo.test', 'Nave logística Plaza', 'DIS', '1', 'periodo bloqueado'],
      ['3/3/26', 'ana@demo.test', 'Reforma de quirófanos', 'DIS', '1', 'centro cerrado'],
      ['3/3/26', 'ana@demo.test', 'Nave logística Plaza', 'NADA', '1', 'actividad que no existe'],
      ['3/3/26', 'nadie@demo.test', 'Nave logística Plaza', 'CAL', '1', 'persona que no existe'],
      ['5/3/26', 'ana@demo.test', 'Nave logística Plaza', 'DIS', 'dos', 'horas ilegibles'],
      ['6/3/26', 'ana@demo.test', 'Nave logística Plaza', 'DIS', '20', 'día de más de 24 horas'],
      ['6/3/26', 'ana@demo.test', 'Gestión administrativa', 'DIS', '5', ''],
      ['3/3/26', 'ana@demo.test', 'Nave logística Plaza', 'DIS', '2', 'repite la primera'],
    ];
    const id = await preparar('PARTE_TIEMPO', [CABECERA, ...filas], asignacionesPartes());
    const r = await admin.core(`/procesarImportacion/${id}`, 'POST');
    expect(r.status).toBe(400);
    const texto = r.json.mensaje;
    for (const [fila, motivo] of [
      [2, /bloqueado/],
      [3, /cerrado/],
      [4, /no se ha encontrado idActividad = "NADA"/],
      [5, /no se ha encontrado idPersonal/],
      [6, /no es un número/],
      [9, /repite la fila 1/],
    ])
      expect(texto).toMatch(new RegExp(`Fila ${fila}: .*${/** @type {RegExp} */ (motivo).source}`));
    expect(texto).toMatch(/Fila 7: los partes del 2026-03-06 suman 1500 minutos/);
    expect(texto).not.toMatch(/Fila 1:/);
    expect((await partesDeAna()).length).toBe(antes);
  });

  test('a day over 24 hours and a budget out of hours are refused with the whole file in view', async () => {
    // cost centre 19 refuses entries outside its budgets: its budget ends on 18 December
    const id = await preparar(
      'PARTE_TIEMPO',
      [
        CABECERA,
        ['6/3/26', 'ana@demo.test', 'Nave logística Plaza', 'DIS', '20', ''],
        ['6/3/26', 'ana@demo.test', 'Gestión administrativa', 'DIS', '5', ''],
        ['21/12/26', 'ana@demo.test', 'Cubierta del pabellón multiusos', 'DIS', '1', ''],
      ],
      asignacionesPartes(),
    );
    const texto = (await admin.core(`/procesarImportacion/${id}`, 'POST')).json.mensaje;
    expect(texto).toMatch(/Fila 1: los partes del 2026-03-06 suman 1500 minutos/);
    expect(texto).toMatch(/Fila 3: .*fuera de los presupuestos/);
  });

  test('a running grace period opens the automatically closed days, never the globally blocked ones', async () => {
    const fila = (/** @type {string} */ fecha) => [
      fecha,
      'ana@demo.test',
      'Nave logística Plaza',
      'DIS',
      '1',
      '',
    ];
    const importar = async () => {
      const id = await preparar(
        'PARTE_TIEMPO',
        [CABECERA, fila('28/1/26'), fila('20/1/26')],
        asignacionesPartes(),
      );
      return (await admin.core(`/procesarImportacion/${id}`, 'POST')).json.mensaje;
    };
    expect(await importar()).toMatch(/Fila 1: Los partes del 2026-01-28 ya están cerrados/);
    expect((await pts('/setPeriodoDeGracia/2/60/false/2026-01-26', 'PUT')).status).toBe(200);
    const texto = await importar();
    expect(texto).not.toMatch(/Fila 1:/);
    expect(texto).toMatch(/Fila 2: El periodo hasta el 2026-01-25 está bloqueado/);
  });

  test('duplicates are found, refused by the plain import, and accumulated on request; undo takes the minutes back', async () => {
    // ana's sheet holds 240 minutes on cost centre 7, activity 3, tag 1 every working day
    const filas = [
      CABECERA,
      ['25/2/26', 'ana@demo.test', 'Puente sobre el barranco de la Violada', 'DOB', '1', ''],
      ['3/3/26', 'ana@demo.test', 'Nave logística Plaza', 'DIS', '1', ''],
      ['3/3/26', 'ana@demo.test', 'Nave logística Plaza', 'DIS', '0,5', ''],
    ];
    const id = await preparar('PARTE_TIEMPO', filas, asignacionesPartes(1));
    const dup = (await admin.core(`/importacion/duplicados/${id}`)).json;
    expect(dup.numeroDuplicados).toBe(2);
    const lineas = dup.csv.split('\r\n');
    expect(lineas[0]).toBe('Fila;Fecha;Persona;Centro de coste;Actividad;Minutos;Repite');
    expect(lineas[1]).toMatch(
      /^"1";"2026-02-25";"Ana [^"]*";"Puente sobre el barranco de la Violada";"Dirección de obra";"60";"parte \d+"$/,
    );
    expect(lineas[2]).toMatch(/^"3";"2026-03-03";.*"fila 2"$/);
    expect((await admin.core(`/procesarImportacion/${id}`, 'POST')).json.mensaje).toMatch(
      /Fila 1: ya existe el parte \d+[\s\S]*Fila 3: repite la fila 2/,
    );

    const hecha = await admin.core(`/procesarImportacion/${id}/true`, 'POST');
    expect(hecha.json.estado).toBe('IMPORTADO');
    const del = (/** @type {any[]} */ l, /** @type {string} */ f, /** @type {number} */ cc) =>
      l.filter((p) => p.fecha === f && p.idCentroCoste === cc).map((p) => p.duracion);
    let partes = await partesDeAna('2026-02-25', '2026-03-03');
    expect([del(partes, '2026-02-25', 7), del(partes, '2026-03-03', 2)]).toEqual([[300], [90]]);

    const log = (await admin.core('/importacion/log/PARTE_TIEMPO')).json;
    expect((await admin.core(`/importacion/log/PARTE_TIEMPO/${log[0].id}`, 'DELETE')).status).toBe(200);
    partes = await partesDeAna('2026-02-25', '2026-03-03');
    expect([del(partes, '2026-02-25', 7), del(partes, '2026-03-03', 2)]).toEqual([[240], []]);
  });

  test('undo is refused whole when an entry now lies in a blocked period', async () => {
    const id = await preparar(
      'PARTE_TIEMPO',
      [CABECERA, ['26/2/26', 'ana@demo.test', 'Nave logística Plaza', 'DIS', '1', '']],
      asignacionesPartes(),
    );
    expect((await admin.core(`/procesarImportacion/${id}`, 'POST')).json.estado).toBe('IMPORTADO');
    const configuracion = (await pts('/configuracionTiempos')).json;
    const bloqueo = { ...configuracion, fechaBloqueoGlobal: '2026-02-28' };
    expect((await pts('/configuracionTiempos', 'PUT', bloqueo)).status).toBe(200);
    const log = (await admin.core('/importacion/log/PARTE_TIEMPO')).json;
    const r = await admin.core(`/importacion/log/PARTE_TIEMPO/${log[0].id}`, 'DELETE');
    expect(r.json.mensaje).toMatch(/No se puede deshacer la importación: El periodo hasta el 2026-02-28/);
    const quedan = await partesDeAna('2026-02-26', '2026-02-26');
    expect(quedan.some((/** @type {any} */ p) => p.idCentroCoste === 2)).toBe(true);
  });

  /** 1,200 rows of 30 minutes, four a day on four cost centres. */
  const grande = () => {
    const centros = [
      'Nave logística Plaza',
      'Formación interna',
      'Gestión administrativa',
      'Nóminas y seguros sociales',
    ];
    const filas = Array.from({ length: 1200 }, (_, i) => {
      const d = new Date(Date.UTC(2026, 2, 3 + Math.floor(i / 4)));
      return [
        `${d.getUTCDate()}/${d.getUTCMonth() + 1}/${d.getUTCFullYear()}`,
        'ana@demo.test',
        centros[i % 4],
        'REU',
        '0,5',
        `n${i}`,
      ];
    });
    return [CABECERA, ...filas];
  };

  test('a large file goes in blocks, each answering its progress; the history holds the whole run', async () => {
    const id = await preparar('PARTE_TIEMPO', grande(), asignacionesPartes());
    const pasos = [];
    for (let estado = ''; estado !== 'IMPORTADO';) {
      const r = (await admin.core(`/procesarImportacion/${id}/bloque/1200`, 'POST')).json;
      pasos.push([r.estado, r.pasoActual, r.pasosTotales]);
      estado = r.estado;
    }
    expect(pasos).toEqual([
      ['IMPORTANDO', 500, 1200],
      ['IMPORTANDO', 1000, 1200],
      ['IMPORTADO', 1200, 1200],
    ]);
    expect((await admin.core(`/procesarImportacion/${id}/bloques/finalizar`, 'POST')).json.estado).toBe(
      'IMPORTADO',
    );
    expect((await partesDeAna('2026-03-03', '2026-12-31')).length).toBe(1200);
    const log = (await admin.core('/importacion/log/PARTE_TIEMPO')).json;
    expect(JSON.parse(log[0].datosJson).length).toBe(1200);
    expect((await admin.core(`/procesarImportacion/${id}/bloque/1200`, 'POST')).status).not.toBe(200);
  });

  test('a run cancelled half way takes back what its blocks created', async () => {
    const id = await preparar('PARTE_TIEMPO', grande(), asignacionesPartes());
    expect((await admin.core(`/procesarImportacion/${id}/bloque/1200`, 'POST')).json.pasoActual).toBe(500);
    expect((await partesDeAna('2026-03-03', '2026-12-31')).length).toBe(500);
    const cancelada = (await admin.core(`/procesarImportacion/${id}/bloques/cancelar`, 'POST')).json;
    expect(cancelada.estado).toBe('CANCELADO');
    expect((await partesDeAna('2026-03-03', '2026-12-31')).length).toBe(0);
    expect((await admin.core('/importacion/log/PARTE_TIEMPO')).json).toEqual([]);
  });

  test('the block run refuses a faulty file on its first call, before any row is created', async () => {
    const filas = grande();
    filas[1100][3] = 'NADA';
    const id = await preparar('PARTE_TIEMPO', filas, asignacionesPartes());
    const r = await admin.core(`/procesarImportacion/${id}/bloque/1200`, 'POST');
    expect(JSON.stringify(r.json)).toMatch(/Fila 1100: no se ha encontrado idActividad/);
    expect((await partesDeAna('2026-03-03', '2026-12-31')).length).toBe(0);
  });
});

describe('budgets', () => {
  const CABECERA_P = ['Proyecto', 'Inicio', 'Fin', 'Horas', 'Detalle'];
  const asignacionesP = [
    ['idCentroCoste', 'EN_TABLA', 'Proyecto', 'Código'],
    ['fechaInicio', 'EN_ORIGEN', 'Inicio'],
    ['fechaFin', 'EN_ORIGEN', 'Fin'],
    ['minutos', 'EN_ORIGEN', 'Horas', undefined, 'HORAS'],
    ['tipoDetalle', 'EN_ORIGEN', 'Detalle'],
    ['tipoTarifa', 'FIJO', 'TARIFA_HORA_FIJA'],
    ['bloqueado', 'FIJO', false],
  ];

  test('budgets are created as the editor creates them; overlaps and unknown levels are named', async () => {
    const malo = await preparar(
      'PRESUPUESTO',
      [
        CABECERA_P,
        ['P-102', '1/1/26', '30/6/26', '100', 'POR_ACTIVIDAD'],
        ['P-102', '1/6/26', '31/12/26', '100', 'SIN_DETALLE'],
        ['P-101', '1/3/26', '31/3/26', '10', 'SIN_DETALLE'],
        ['P-103', '1/1/26', '31/12/26', '10', 'POR_NADA'],
        ['P-103', '31/12/26', '1/1/26', '10', 'SIN_DETALLE'],
      ],
      asignacionesP,
    );
    const texto = (await admin.core(`/procesarImportacion/${malo}`, 'POST')).json.mensaje;
    expect(texto).toMatch(/Fila 2: el periodo se solapa con el de otra fila/);
    expect(texto).toMatch(/Fila 3: El periodo se solapa con el presupuesto 2026-01-01 - 2026-12-31/);
    expect(texto).toMatch(/Fila 4: tipoDetalle "POR_NADA"/);
    expect(texto).toMatch(/Fila 5: El presupuesto termina antes de empezar/);
    expect(texto).not.toMatch(/Fila 1:/);
    expect((await pts('/getPresupuestos/2/null/null')).json).toEqual([]);

    const id = await preparar(
      'PRESUPUESTO',
      [CABECERA_P, ['P-102', '1/1/26', '30/6/26', '100,5', 'POR_ACTIVIDAD']],
      asignacionesP,
    );
    expect((await admin.core(`/procesarImportacion/${id}`, 'POST')).json.estado).toBe('IMPORTADO');
    expect((await pts('/getPresupuestos/2/null/null')).json).toMatchObject([
      {
        idCentroCoste: 2,
        fechaInicio: '2026-01-01',
        fechaFin: '2026-06-30',
        minutos: 6030,
        tipoDetalle: 'POR_ACTIVIDAD',
        tipoTarifa: 'TARIFA_HORA_FIJA',
        bloqueado: false,
      },
    ]);
  });

  test('budget lines find their budget by its start date and follow its level of detail', async () => {
    const cabecera = ['Proyecto', 'Presupuesto', 'Actividad', 'Horas', 'Tarifa'];
    const asignaciones = [
      ['idCentroCoste', 'EN_TABLA', 'Proyecto', 'Código'],
      ['idPresupuesto', 'EN_ORIGEN', 'Presupuesto'],
      ['idActividad', 'EN_TABLA', 'Actividad', 'Nombre'],
      ['idPersonal', 'NULO'],
      ['idPerfil', 'NULO'],
      ['minutos', 'EN_ORIGEN', 'Horas', undefined, 'HORAS'],
      ['tarifa', 'EN_ORIGEN', 'Tarifa'],
    ];
    // cost centre 1: the locked budget of last year and this year's, by activity, with lines for 1 and 3
    const malo = await preparar(
      'DETALLE_PRESUPUESTO',
      [
        cabecera,
        ['P-101', '1/1/26', 'Documentación', '10', '50'],
        ['P-101', '3/2/25', 'Documentación', '10', '50'],
        ['P-101', '2/1/26', 'Documentación', '10', '50'],
        ['P-101', '1/1/26', 'Diseño', '10', '50'],
        ['P-101', '1/1/26', 'Documentación', '5', '50'],
        ['P-101', '1/1/26', '', '5', '50'],
      ],
      asignaciones,
    );
    const texto = (await admin.core(`/procesarImportacion/${malo}`, 'POST')).json.mensaje;
    expect(texto).toMatch(/Fila 2: el presupuesto 2025-02-03 - 2025-12-31 está bloqueado/);
    expect(texto).toMatch(/Fila 3: el centro de coste no tiene un presupuesto que empiece el 2026-01-02/);
    expect(texto).toMatch(/Fila 4: el presupuesto ya tiene un detalle de actividad 1/);
    expect(texto).toMatch(/Fila 5: el presupuesto ya tiene un detalle de actividad 4/);
    expect(texto).toMatch(/Fila 6: falta la actividad/);
    expect(texto).not.toMatch(/Fila 1:/);

    const id = await preparar(
      'DETALLE_PRESUPUESTO',
      [cabecera, ['P-101', '1/1/26', 'Documentación', '10', '50']],
      asignaciones,
    );
    expect((await admin.core(`/procesarImportacion/${id}`, 'POST')).json.estado).toBe('IMPORTADO');
    const lineas = (await pts('/getDetallesPresupuesto/2')).json;
    expect(lineas.find((/** @type {any} */ d) => d.idActividad === 4)).toMatchObject({
      minutos: 600,
      tarifa: 50,
    });
    const b = (await pts('/getPresupuesto/2')).json;
    expect(b.minutos).toBe(
      lineas.reduce((/** @type {number} */ s, /** @type {any} */ d) => s + d.minutos, 0),
    );
  });

  test('entries and budgets need the time-sheet module besides the right to import', async () => {
    const ana = new ClienteHttp(sim.url);
    await ana.identificarse('ana@demo.test');
    expect((await ana.core('/importacion/PARTE_TIEMPO', 'POST', { texto: 'x.txt' })).status).toBe(403);
    // lucía administers expense notes only
    expect((await admin.core('/permisos/5', 'PUT', { json: ['ORG_IMPORTAR'] })).status).toBe(200);
    const lucia = new ClienteHttp(sim.url);
    await lucia.identificarse('lucia.fernandez@demo.test');
    for (const tipo of ['PARTE_TIEMPO', 'PRESUPUESTO']) {
      const id = await preparar(tipo, [['Fecha'], ['3/3/26']], [['fecha', 'EN_ORIGEN', 'Fecha']], lucia);
      expect((await lucia.core(`/procesarImportacion/${id}`, 'POST')).status).toBe(403);
    }
    expect((await lucia.core('/importacion/duplicados/1', 'GET')).status).toBe(403);
  });
});
