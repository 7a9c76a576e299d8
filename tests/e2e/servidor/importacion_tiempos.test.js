// Imports of time-sheet records through the real binary against the service simulator: the
// administrator imports two clients from a file chosen in the clients editor, then cost centres for
// them from a file chosen in the cost-centre editor, each column proposed for its field (the company
// calls its cost centres "Proyecto"), the clients looked up by name; both editors list what came in.
// With QUORVIA_CAPTURAS set to a folder, the cost-centre import's steps are captured there in the looks
// users choose.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { ASPECTOS } from '../soporte/captura.js';
import { paginaContraSimulador } from '../soporte/paginaEmpaquetada.js';
import { hasta } from '../soporte/programa.js';
import { control } from '../soporte/simulador.js';
import { sinArranque } from '../soporte/sinArranque.js';

let escritorio, programa, en, cerrar;

const RELOJ = '2026-03-02T08:00:00Z';

/** UTF-8 bytes of a semicolon file, lines joined as a spreadsheet saves them. */
const csv = (...lineas) => [...Buffer.from(lineas.join('\r\n'))];

before(async () => {
  ({ escritorio, programa, en, cerrar } = await paginaContraSimulador(
    'tests/e2e/soporte/paginaImportacionTiempos.js',
    'paginaImportacionTiempos',
    RELOJ,
  ));
  await control('reiniciar');
  await sinArranque(programa);
  await en("await P.entrar('admin@demo.test', args[0]);", RELOJ);
});

after(() => cerrar?.());

/** The wizard from the options menu of the editor `abrir` opens. */
const desdeEditor = (abrir) => `await P.abrirImportacion(P.${abrir});`;

/** The wizard from the row `fila` of the import centre. */
const desdeCentro = (fila) => `await P.importarDesdeCentro('${fila}');`;

/** Runs the wizard opened by `abrir` on a file: answers the proposals, then imports. */
async function importar(abrir, nombre, bytes) {
  await en(`${abrir} await P.elegirArchivo(args[0], args[1]);`, bytes, nombre);
  assert.equal(await en('return await P.siguiente();'), 1);
  const propuestas = new Map((await en('return P.asignaciones();')).map(([c, ...r]) => [c, r]));
  assert.equal(await en('return await P.siguiente();'), 2);
  await en('await P.confirmar();');
  assert.match(await en("return await P.responder('OK');"), /Proceso de importación terminado/);
  await en("await P.esperarQue(() => !P.wizard(), 'el cierre del asistente');");
  return propuestas;
}

describe('importing clients and their cost centres through the real host', () => {
  test('clients from the clients editor, then cost centres for them from the cost-centre editor', async () => {
    const deClientes = await importar(
      desdeEditor('abrirClientes'),
      'clientes.csv',
      csv(
        'Cliente;NIF;Grupo',
        'Talleres Aragón;B50111222;Industria',
        'Aceros del Moncayo;B50333444;Industria',
      ),
    );
    assert.deepEqual(
      ['nombre', 'cif', 'idGrupo', 'codigo'].map((c) => deClientes.get(c)),
      [
        ['EN_ORIGEN', 'Cliente'],
        ['EN_ORIGEN', 'NIF'],
        ['EN_TABLA', 'Grupo'],
        ['NULO', ''],
      ],
    );
    const clientes = await hasta(
      async () => {
        const todos = await en('return await P.ServicioTiempos.getClientes();');
        const nuevos = todos.filter((c) => ['Talleres Aragón', 'Aceros del Moncayo'].includes(c.nombre));
        return nuevos.length === 2 ? nuevos : undefined;
      },
      { que: 'the imported clients' },
    );
    assert.deepEqual(
      clientes.map((c) => [c.cif, c.idGrupo]),
      [
        ['B50111222', 2],
        ['B50333444', 2],
      ],
    );
    await hasta(
      async () => (await en('return await P.nombresEnLista(P.clientes());')).includes('Aceros del Moncayo'),
      { que: 'the clients in their editor' },
    );

    const deCentros = await importar(
      desdeEditor('abrirCentrosCoste'),
      'proyectos.csv',
      csv(
        'Proyecto;Código;Tipo;Sede;Departamento;Tipo de trabajo;Cliente',
        'Nave del Moncayo;P-901;Proyecto;Taller Zaragoza;Ingeniería;Cálculo de estructuras;Aceros del Moncayo',
        'Grúa de Utebo;P-902;Facturable;Taller Zaragoza;Ingeniería;Diseño mecánico;Talleres Aragón',
      ),
    );
    assert.deepEqual(
      [
        'nombre',
        'codigo',
        'tipoCentroCoste',
        'idCentroTrabajo',
        'idDepartamento',
        'idTipoTrabajo',
        'idCliente',
      ].map((c) => deCentros.get(c)),
      [
        ['EN_ORIGEN', 'Proyecto'],
        ['EN_ORIGEN', 'Código'],
        ['EN_ORIGEN', 'Tipo'],
        ['EN_TABLA', 'Sede'],
        ['EN_TABLA', 'Departamento'],
        ['EN_TABLA', 'Tipo de trabajo'],
        ['EN_TABLA', 'Cliente'],
      ],
    );
    const idDe = (nombre) => clientes.find((c) => c.nombre === nombre).idCliente;
    const centros = await en(
      "return (await P.ServicioTiempos.getCentrosCoste(false)).filter((c) => c.codigo === 'P-901' || c.codigo === 'P-902');",
    );
    assert.deepEqual(
      centros.map((c) => [c.nombre, c.tipoCentroCoste, c.idCliente, c.idDepartamento, c.idTipoTrabajo]),
      [
        ['Nave del Moncayo', 'PROYECTO', idDe('Aceros del Moncayo'), 3, 2],
        ['Grúa de Utebo', 'FACTURABLE', idDe('Talleres Aragón'), 3, 1],
      ],
    );
    await hasta(
      async () => {
        const nombres = await en('return await P.nombresEnLista(P.centrosCoste());');
        return nombres.includes('Nave del Moncayo') && nombres.includes('Grúa de Utebo');
      },
      { que: 'the cost centres in their editor' },
    );
  });

  test('team assignments from the import centre: people by e-mail, cost centres by name, roles by name', async () => {
    const propuestas = await importar(
      desdeCentro('asignacionCentroCoste'),
      'equipos.csv',
      csv('Email;Proyecto;Rol', 'pablo.sanchez@demo.test;Nave del Moncayo;Socio'),
    );
    assert.deepEqual(
      ['idPersonal', 'idCentroCoste', 'rol'].map((c) => propuestas.get(c)),
      [
        ['EN_TABLA', 'Email'],
        ['EN_TABLA', 'Proyecto'],
        ['EN_ORIGEN', 'Rol'],
      ],
    );
    const id = await en(
      "return (await P.ServicioTiempos.getCentrosCoste(false)).find((c) => c.codigo === 'P-901').idCentroCoste;",
    );
    assert.deepEqual(await en('return await P.ServicioTiempos.getEquipo(args[0], true);', id), [
      { idPersonal: 6, idCentroCoste: id, rol: 'SOCIO' },
    ]);
  });

  test(
    'the cost-centre import in the looks users choose',
    { skip: !process.env.QUORVIA_CAPTURAS },
    async () => {
      const carpeta = process.env.QUORVIA_CAPTURAS;
      mkdirSync(carpeta, { recursive: true });
      const archivo = csv(
        'Proyecto;Código;Tipo;Sede;Departamento;Tipo de trabajo;Cliente',
        'Nave del Moncayo;P-903;Proyecto;Taller Zaragoza;Ingeniería;Cálculo de estructuras;Aceros del Moncayo',
      );
      for (const [nombre, aspecto] of ASPECTOS) {
        await en(
          `await P.aspecto(args[0]);
         await P.abrirImportacion(P.abrirCentrosCoste);
         await P.elegirArchivo(args[1], 'proyectos.csv');`,
          aspecto,
          archivo,
        );
        for (const paso of [1, 2]) {
          await en('await P.siguiente();');
          execFileSync('import', ['-window', 'root', join(carpeta, `centros_${paso + 1}_${nombre}.png`)], {
            env: escritorio.env,
          });
        }
        await en("P.wizard().owner.close(); await P.esperarQue(() => !P.wizard(), 'el cierre');");
      }
    },
  );
});
