// A time-sheet import through the real binary against the service simulator: the administrator chooses
// a file of entries in the import centre, each column is proposed for its field, the duplicate search
// finds an entry already booked and lists it, the import adds it up and creates the rest, and ana finds
// them in her grid; a larger file goes in blocks. The simulator's clock is Monday 2 March 2026. With
// QUORVIA_CAPTURAS set to a folder, the assignment and check steps are captured there in the looks users
// choose.
import { after, before, beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { ASPECTOS } from '../soporte/captura.js';
import { paginaContraSimulador } from '../soporte/paginaEmpaquetada.js';
import { control } from '../soporte/simulador.js';
import { sinArranque } from '../soporte/sinArranque.js';

let escritorio, programa, en, cerrar;

const RELOJ = '2026-03-02T08:00:00Z';
const CABECERA = 'Fecha;Email;Proyecto;Actividad;Horas;Modalidad;Descripción';
/** The file's bytes in UTF-8, as a spreadsheet saves it. */
const archivo = (...lineas) => [...Buffer.from([CABECERA, ...lineas].join('\r\n'))];

before(async () => {
  ({ escritorio, programa, en, cerrar } = await paginaContraSimulador(
    'tests/e2e/soporte/paginaImportacionPartes.js',
    'paginaImportacionPartes',
    RELOJ,
  ));
});

after(() => cerrar?.());

beforeEach(async () => {
  await control('reiniciar');
  await sinArranque(programa);
  await en("await P.entrar('admin@demo.test', args[0]); P.guardarDescargas();", RELOJ);
});

/** Ana's entries of the days on the combination "cc|activity|tag", as the server has them. */
const enServidor = (combinacion, desde, hasta) =>
  en(
    `const partes = await P.ServicioTiempos.getPartes(2, args[1], args[2]);
     return partes
       .filter((p) => [p.idCentroCoste, p.idActividad, p.idEtiqueta].join('|') === args[0])
       .map((p) => [p.fecha, p.duracion]);`,
    combinacion,
    desde,
    hasta,
  );

describe('importing time sheets through the real host', () => {
  test('an entry already booked is found, listed and added up; ana sees the new ones in her grid', async () => {
    const origen = await en(
      `await P.importarDesdeCentro('partesTiempo');
       return await P.elegirArchivo(args[0], 'partes.csv');`,
      archivo(
        '3/3/26;ana@demo.test;Nave logística Plaza;Diseño;1,5;Presencial;Planos de la nave',
        '4/3/26;ana@demo.test;Nave logística Plaza;Diseño;1;Presencial;',
        '27/2/26;ana@demo.test;Pasarela peatonal sobre el Gállego;Reuniones;0,5;Presencial;Reunión de obra',
      ),
    );
    assert.deepEqual([origen.archivo, origen.cuenta], ['partes.csv', '3 / 3']);
    assert.equal(await en('return await P.siguiente();'), 1);
    const propuestas = new Map((await en('return P.asignaciones();')).map(([c, ...r]) => [c, r]));
    assert.deepEqual(
      ['fecha', 'idPersonal', 'idCentroCoste', 'idActividad', 'idEtiqueta', 'duracion', 'descripcion'].map(
        (c) => propuestas.get(c),
      ),
      [
        ['EN_ORIGEN', 'Fecha'],
        ['EN_TABLA', 'Email'],
        ['EN_TABLA', 'Proyecto'],
        ['EN_TABLA', 'Actividad'],
        ['EN_TABLA', 'Modalidad'],
        ['EN_ORIGEN', 'Horas'],
        ['EN_ORIGEN', 'Descripción'],
      ],
    );
    assert.equal(await en('return await P.siguiente();'), 2);

    await en("P.pulsarComprobacion('duplicados');");
    assert.match(await en("return await P.responder('OK');"), /1 partes de tiempo duplicados/);
    const [lista] = await en('return P.descargas.map((d) => [d.filename, d.content]);');
    assert.equal(lista[0], 'duplicados.csv');
    assert.match(
      lista[1],
      /"3";"2026-02-27";"Ana[^"]*";"Pasarela peatonal sobre el Gállego";"Reuniones";"30"/,
    );
    await en(
      `const interruptor = P.wizard().comprobacion.renderRoot.querySelector('#acumular');
       await P.esperar(() => !interruptor.disabled, 'el interruptor');
       interruptor.click();
       await P.esperar(() => P.wizard().comprobacion.acumular, 'acumular');
       await P.confirmar();`,
    );
    assert.match(await en("return await P.responder('OK');"), /Proceso de importación terminado/);
    await en("await P.esperar(() => !P.wizard(), 'el cierre del asistente');");
    assert.deepEqual(await enServidor('1|6|1', '2026-02-27', '2026-02-27'), [['2026-02-27', 150]]);

    await sinArranque(programa);
    await en("await P.entrar('ana@demo.test', args[0]); await P.abrirTiempos();", RELOJ);
    const linea = (await en('return P.lineas();')).find((l) => l.clave === '2|1|1');
    assert.deepEqual([linea?.minutos['2026-03-03'], linea?.minutos['2026-03-04']], [90, 60]);
  });

  test('a file of 700 entries goes in blocks, the progress shown, every entry created', async () => {
    const filas = Array.from({ length: 700 }, (_, i) => {
      const d = new Date(Date.UTC(2026, 2, 3 + Math.floor(i / 4)));
      const centro = [
        'Nave logística Plaza',
        'Formación interna',
        'Gestión administrativa',
        'Selección y acogida',
      ][i % 4];
      return `${d.getUTCDate()}/${d.getUTCMonth() + 1}/2026;ana@demo.test;${centro};Reuniones;0,25;Teletrabajo;`;
    });
    await en(
      `await P.importarDesdeCentro('partesTiempo');
       await P.elegirArchivo(args[0], 'muchos.csv');`,
      archivo(...filas),
    );
    await en('await P.siguiente(); await P.siguiente();');
    await en(
      `window.progresos = [];
       const w = P.wizard();
       const mostrar = w.mostrarProgreso.bind(w);
       w.mostrarProgreso = (texto, ...resto) => (texto && window.progresos.push(texto), mostrar(texto, ...resto));
       void P.confirmar();`,
    );
    assert.match(await en("return await P.responder('OK');"), /Proceso de importación terminado/);
    const progresos = await en('return window.progresos;');
    assert.ok(progresos.includes('Importando... 500 / 700'), progresos.join(' | '));
    assert.ok(progresos.includes('Importando... 700 / 700'), progresos.join(' | '));
    const partes = await en(
      "return (await P.ServicioTiempos.getPartes(2, '2026-03-03', '2026-12-31')).length;",
    );
    assert.equal(partes, 700);
  });

  test(
    'the assignment and check steps in the looks users choose',
    { skip: !process.env.QUORVIA_CAPTURAS },
    async () => {
      const carpeta = process.env.QUORVIA_CAPTURAS;
      mkdirSync(carpeta, { recursive: true });
      for (const [nombre, aspecto] of ASPECTOS) {
        await en(
          `await P.aspecto(args[0]);
         await P.importarDesdeCentro('partesTiempo');
         await P.elegirArchivo(args[1], 'partes.csv');`,
          aspecto,
          archivo('3/3/26;ana@demo.test;Nave logística Plaza;Diseño;1,5;Presencial;Planos de la nave'),
        );
        for (const paso of [2, 3]) {
          await en('await P.siguiente();');
          execFileSync('import', ['-window', 'root', join(carpeta, `partes_${paso}_${nombre}.png`)], {
            env: escritorio.env,
          });
        }
        await en("P.wizard().owner.close(); await P.esperar(() => !P.wizard(), 'el cierre');");
      }
    },
  );
});
