// The import wizard through the real binary against the service simulator: the administrator imports
// people from a Windows-1252 CSV file chosen in the people editor (uploaded through the host's fetch,
// read by the server, each column proposed for its field), then a file with faulty rows that the server
// refuses whole, mended by deleting those rows in the check step. With QUORVIA_CAPTURAS set to a folder
// the three steps are captured there in the looks users choose.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { iniciarSimulador } from '../../../simulador/servidor.js';
import { ASPECTOS } from '../soporte/captura.js';
import { crearEscritorio } from '../soporte/escritorio.js';
import { empaquetar } from '../soporte/empaquetar.js';
import { iniciarPrograma } from '../soporte/programa.js';
import { dejarArranque } from '../soporte/sinArranque.js';

let sim, escritorio, programa, codigo;

const en = (cuerpo, ...args) =>
  programa
    .ejecutar(
      `if (!window.paginaImportacion) { ${codigo}; window.paginaImportacion = paginaImportacion; }
       const P = window.paginaImportacion;
       await P.iniciar();
       ${cuerpo}`,
      ...args,
    )
    .then((r) => ('err' in r ? assert.fail(r.err) : r.ok));

const CABECERA = 'Nombre;Apellido 1;Email;Perfil;Centro de trabajo;Departamento;Fecha de alta';
/** Windows-1252 bytes, as a spreadsheet saves a CSV file on a Spanish desktop. */
const latin1 = (...lineas) => [...Buffer.from([CABECERA, ...lineas].join('\r\n'), 'latin1')];

before(async () => {
  codigo = await empaquetar('tests/e2e/soporte/paginaImportacion.js', 'paginaImportacion');
  sim = await iniciarSimulador({ port: 8020 });
  escritorio = await crearEscritorio();
  programa = await iniciarPrograma(escritorio);
  await dejarArranque(programa);
  await en("await P.entrar('admin@demo.test');");
});

after(async () => {
  await programa?.cerrar();
  await escritorio?.cerrar();
  await sim?.close();
});

const persona = (email) => sim.simulador.estado.personaPorEmail(email);

describe('importing people through the real host', () => {
  test('a Windows-1252 file: read as the user typed it, each column proposed, the people created', async () => {
    const origen = await en(
      `await P.abrirImportacion();
       return await P.elegirArchivo(args[0], 'altas.csv');`,
      latin1(
        'Íñigo;Núñez;inigo.nunez@demo.test;Dirección;Oficina central Madrid;Ingeniería;5/3/26',
        'Zoë;Lévy;zoe.levy@demo.test;Ingeniero/a júnior;Delegación Barcelona;Calidad;31/12/2025',
      ),
    );
    assert.deepEqual(origen, {
      archivo: 'altas.csv',
      cuenta: '2 / 2',
      columnas: CABECERA.split(';'),
    });
    assert.equal(await en('return await P.siguiente();'), 1);
    const propuestas = new Map((await en('return P.asignaciones();')).map(([c, ...r]) => [c, r]));
    assert.deepEqual(
      [
        'nombre',
        'apellido1',
        'email',
        'idPerfil',
        'idCentroTrabajo',
        'idDepartamento',
        'fechaAlta',
        'dni',
      ].map((c) => propuestas.get(c)),
      [
        ['EN_ORIGEN', 'Nombre'],
        ['EN_ORIGEN', 'Apellido 1'],
        ['EN_ORIGEN', 'Email'],
        ['EN_TABLA', 'Perfil'],
        ['EN_TABLA', 'Centro de trabajo'],
        ['EN_TABLA', 'Departamento'],
        ['EN_ORIGEN', 'Fecha de alta'],
        ['NULO', ''],
      ],
    );
    // Left alone, the supervisor would be looked up by each row's own e-mail.
    await en("await P.asignar('supervisor', 'Nulo');");
    assert.equal(await en('return await P.siguiente();'), 2);
    const vista = await en('return P.vistaPrevia();');
    assert.deepEqual(
      vista.map((f) => [f.nombre, f.apellido1, f.idCentroTrabajo, f.fechaAlta]),
      [
        ['Íñigo', 'Núñez', 'Oficina central Madrid', '05/03/2026'],
        ['Zoë', 'Lévy', 'Delegación Barcelona', '31/12/2025'],
      ],
    );
    await en('await P.confirmar();');
    assert.match(await en("return await P.responder('OK');"), /Proceso de importación terminado/);
    await en("await P.esperar(() => !P.wizard(), 'el cierre del asistente');");
    assert.deepEqual(
      [persona('inigo.nunez@demo.test'), persona('zoe.levy@demo.test')].map((p) => [
        p?.nombre,
        p?.apellido1,
        p?.idCentroTrabajo,
        p?.idDepartamento,
        p?.idPerfil,
        p?.fechaAlta,
      ]),
      [
        ['Íñigo', 'Núñez', 1, 3, 5, '2026-03-05'],
        ['Zoë', 'Lévy', 2, 5, 2, '2025-12-31'],
      ],
    );
  });

  test('faulty rows refuse the whole file; deleting them in the check step imports the rest', async () => {
    await en(
      `await P.abrirImportacion();
       await P.elegirArchivo(args[0], 'segunda.csv');`,
      latin1(
        'Marta;Ortiz;marta.ortiz@demo.test;Dirección;Oficina central Madrid;Calidad;1/2/26',
        'Marta;Ortiz;marta.ortiz@demo.test;Dirección;Oficina central Madrid;Calidad;1/2/26',
        'Pau;Roig;ana@demo.test;Dirección;Delegación Barcelona;Calidad;2/2/26',
      ),
    );
    await en("await P.siguiente(); await P.asignar('supervisor', 'Nulo'); await P.siguiente();");
    await en('await P.confirmar();');
    const aviso = await en("return await P.responder('OK');");
    assert.match(aviso, /Fila 2: Ya existe un usuario con el email marta\.ortiz@demo\.test/);
    assert.match(aviso, /Fila 3: Ya existe un usuario con el email ana@demo\.test/);
    assert.equal(persona('marta.ortiz@demo.test'), undefined);
    assert.equal(await en('return P.wizard().wizard.currentPage;'), 2);

    await en(
      `const vista = P.wizard().comprobacion.renderRoot.querySelector('kelo-dataview');
       vista.setSelectedIndex(1);
       vista.setSelectedIndex(2, new MouseEvent('click', { shiftKey: true }));
       vista.dispatchEvent(new KeyboardEvent('keydown', { key: 'Delete', bubbles: true, composed: true }));`,
    );
    assert.match(await en("return await P.responder('YES');"), /eliminar los 2 registros/);
    assert.equal(await en('return P.vistaPrevia().length;'), 1);
    await en('await P.confirmar();');
    assert.match(await en("return await P.responder('OK');"), /Proceso de importación terminado/);
    assert.equal(persona('marta.ortiz@demo.test')?.nombre, 'Marta');
    const imports = sim.simulador.estado.cambios.importaciones.get('PERSONAL');
    assert.equal(JSON.parse(imports.at(-1).contexto).archivo, 'segunda_editado.csv');
  });

  test('pasted text: a tab-separated copy becomes the sample; a blank or refused clipboard says so', async () => {
    const pegado = await en(
      `await P.abrirImportacion();
       return await P.pegar(args[0]);`,
      'Nombre\tApellido 1\tEmail\r\nLeire\tEtxeberria\tleire@demo.test\r\n',
    );
    assert.deepEqual(pegado, { archivo: '', filas: [['Leire', 'Etxeberria', 'leire@demo.test']] });
    for (const [texto, fallo, aviso] of [
      ['   ', '', /no contiene texto/],
      ['', 'NotAllowedError', /permiso/i],
      ['', 'AbortError', /cancelada/],
    ]) {
      assert.match((await en('return await P.pegar(args[0], args[1]);', texto, fallo)).aviso, aviso);
      await en("await P.responder('OK');");
    }
    await en("P.wizard().owner.close(); await P.esperar(() => !P.wizard(), 'el cierre');");
  });

  test('past imports listed from the wizard; one undone takes the people it created with it', async () => {
    const filas = await en(
      `await P.abrirImportacion();
       P.wizard().renderRoot.querySelector('#anteriores').click();
       await P.esperar(() => document.querySelector('yq-panel_log_entidades')?.filas?.length, 'el historial');
       const log = document.querySelector('yq-panel_log_entidades');
       return log.filas.map((f) => f.detalles);`,
    );
    assert.deepEqual(filas, ['1 elementos importados', '2 elementos importados']);
    await en(
      `const log = document.querySelector('yq-panel_log_entidades');
       await log.updateComplete;
       const vista = log.renderRoot.querySelector('#entradas');
       await P.esperar(() => vista.renderRoot.querySelectorAll('kelo-button.deshacer').length === 2, 'los botones');
       [...vista.renderRoot.querySelectorAll('kelo-button.deshacer')].at(-1).click();`,
    );
    assert.match(await en("return await P.responder('YES');"), /Se intentarán borrar/);
    await en(
      `await P.esperar(() => document.querySelector('yq-panel_log_entidades').filas.length === 1, 'la entrada deshecha');`,
    );
    assert.equal(persona('inigo.nunez@demo.test'), undefined);
    assert.equal(persona('marta.ortiz@demo.test')?.nombre, 'Marta');
  });

  test('the import centre: a row per kind, the people row opening the wizard', async () => {
    const filas = await en(
      `const hub = await P.abrirAdministrar('importar');
       const centro = hub.renderRoot.querySelector('.area > *');
       await P.esperar(() => centro?.renderRoot?.querySelector('.fila'), 'las filas');
       return [...centro.renderRoot.querySelectorAll('.fila')].map((f) => [f.dataset.id, f.querySelector('kelo-button').disabled]);`,
    );
    assert.deepEqual(filas.slice(0, 2), [
      ['personal', false],
      ['gruposClientes', false],
    ]);
    assert.ok(filas.some(([id]) => id === 'partesTiempo'));
    await en(
      `const centro = document.querySelector('quorvia-panel_administrar').renderRoot.querySelector('.area > *');
       centro.renderRoot.querySelector('.fila[data-id="personal"] kelo-button').click();
       await P.esperar(() => P.wizard()?.origen, 'el asistente');
       P.wizard().owner.close();
       await P.esperar(() => !P.wizard(), 'el cierre');`,
    );
  });

  test('the three steps in the looks users choose', { skip: !process.env.QUORVIA_CAPTURAS }, async () => {
    const carpeta = process.env.QUORVIA_CAPTURAS;
    mkdirSync(carpeta, { recursive: true });
    for (const [nombre, aspecto] of ASPECTOS) {
      await en(
        `await P.aspecto(args[0]);
         await P.abrirImportacion();
         await P.elegirArchivo(args[1], 'altas.csv');`,
        aspecto,
        latin1('Íñigo;Núñez;otro@demo.test;Dirección;Oficina central Madrid;Ingeniería;5/3/26'),
      );
      for (const paso of [0, 1, 2]) {
        if (paso > 0) await en('await P.siguiente();');
        execFileSync('import', ['-window', 'root', join(carpeta, `importacion_${paso + 1}_${nombre}.png`)], {
          env: escritorio.env,
        });
      }
      await en("P.wizard().owner.close(); await P.esperar(() => !P.wizard(), 'el cierre');");
    }
  });
});
