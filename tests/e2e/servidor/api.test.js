// The API screens through the real binary against the service simulator, as the administrator: a client
// program typed on the keyboard is created and shows the id and secret the server issued, its addresses
// are changed (the secret goes back as issued and never reaches the request log), the IP restriction
// turned off empties its list, and it is deleted; the BI connector is installed into the documents folder
// of the test's own desktop (an XDG documents folder of its own), and names the server gives that are not
// a connector's are refused and offered as an ordinary download instead; the documentation downloads.
// With QUORVIA_CAPTURAS set to a folder, the screens are captured there in the looks users choose.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { iniciarSimulador } from '../../../simulador/servidor.js';
import { crearEscritorio } from '../soporte/escritorio.js';
import { empaquetar } from '../soporte/empaquetar.js';
import { hasta, iniciarPrograma, TECLAS } from '../soporte/programa.js';
import { dejarArranque } from '../soporte/sinArranque.js';

let sim, escritorio, programa, codigo, documentos;

const en = (cuerpo, ...args) =>
  programa
    .ejecutar(
      `if (!window.paginaApi) { ${codigo}; window.paginaApi = paginaApi; }
       const P = window.paginaApi;
       await P.iniciar();
       ${cuerpo}`,
      ...args,
    )
    .then((r) => ('err' in r ? assert.fail(r.err) : r.ok));

const control = (ruta, cuerpo, metodo = 'POST') =>
  fetch(`${sim.url}/__sim${ruta}`, {
    method: metodo,
    headers: { 'Content-Type': 'application/json' },
    body: cuerpo === undefined ? undefined : JSON.stringify(cuerpo),
  });

const almacenados = () => sim.simulador.estado.api.programas;
const CARPETA_CONECTORES = () => join(documentos, 'Power BI Desktop', 'Custom Connectors');

before(async () => {
  codigo = await empaquetar('tests/e2e/soporte/paginaApi.js', 'paginaApi');
  sim = await iniciarSimulador({ port: 8020 });
  escritorio = await crearEscritorio();
  // The desktop's documents folder under another name than the default, as a Spanish desktop has it.
  documentos = join(escritorio.env.HOME, 'Documentos');
  mkdirSync(documentos, { recursive: true });
  writeFileSync(
    join(escritorio.env.XDG_CONFIG_HOME, 'user-dirs.dirs'),
    'XDG_DOCUMENTS_DIR="$HOME/Documentos"\n',
  );
  programa = await iniciarPrograma(escritorio);
  await dejarArranque(programa);
  await en("await P.entrar('admin@demo.test');");
});

after(async () => {
  await programa?.cerrar();
  await escritorio?.cerrar();
  await sim?.close();
});

/** Focuses a box of the client programs screen and types into it. */
async function teclearEn(selector, ...teclas) {
  await en(`P.programas().renderRoot.querySelector(args[0]).focus();`, selector);
  await programa.teclear(...teclas);
}

const pulsar = (selector) =>
  en(
    `const p = P.programas(); p.renderRoot.querySelector(args[0]).click(); await p.updateComplete;`,
    selector,
  );

const formulario = () =>
  en(`const p = P.programas();
    await p.updateComplete;
    const valor = (s) => p.renderRoot.querySelector(s)?.value;
    return {
      seleccionada: p.idSeleccionada,
      nombres: p.lista.getData().map((x) => x.nombre),
      idCliente: valor('#idCliente'),
      secreto: valor('#secreto'),
      redirecciones: [...p.renderRoot.querySelectorAll('#redirecciones li span')].map((s) => s.textContent),
      ips: [...p.renderRoot.querySelectorAll('#ips li span')].map((s) => s.textContent),
      ipActiva: p.renderRoot.querySelector('#restringirIp').checked,
    };`);

describe('client programs through the real host', () => {
  let id;

  test('a new program shows the id and secret the server issued once saved', async () => {
    await en('await P.abrirProgramas();');
    await pulsar('#btnNuevo');
    assert.equal((await formulario()).idCliente, 'Se genera al guardar');
    await teclearEn('kelo-input_text#nombre', 'Integración BI');
    await teclearEn('kelo-input_text#redireccion', 'sin esquema/callback', TECLAS.ENTER);
    assert.match(await en("return await P.responder('OK');"), /^URL redirección no válida$/);
    await en(`const p = P.programas(); p.textoRedireccion = ''; await p.updateComplete;`);
    await teclearEn('kelo-input_text#redireccion', 'quorvia://auth/callback', TECLAS.ENTER);
    await en("await P.programas().anadirConocidas('REDIRECCIONES_CLAUDE');");
    // The same service again adds nothing and says so.
    const otraVez = en("await P.programas().anadirConocidas('REDIRECCIONES_CLAUDE');");
    assert.match(await en("return await P.responder('OK');"), /ya están en la lista/);
    await otraVez;
    await pulsar('kelo-switch#restringirIp');
    await teclearEn('kelo-input_text#ip', '10.0.0.256', TECLAS.ENTER);
    assert.match(await en("return await P.responder('OK');"), /^Dirección IP no válida$/);
    await en(`const p = P.programas(); p.textoIp = ''; await p.updateComplete;`);
    await teclearEn('kelo-input_text#ip', '10.20.30.40', TECLAS.ENTER);
    await pulsar('#btnGuardar');
    await hasta(() => almacenados().length === 2, { que: 'the new program on the server' });
    const nuevo = almacenados().find((p) => p.nombre === 'Integración BI');
    id = nuevo.idPrograma;
    assert.deepEqual(
      nuevo.redirecciones.map((r) => r.url),
      [
        'quorvia://auth/callback',
        'https://claude.ai/api/mcp/auth_callback',
        'https://claude.com/api/mcp/auth_callback',
      ],
    );
    assert.deepEqual(
      nuevo.ipPermitidas.map((i) => i.ip),
      ['10.20.30.40'],
    );
    await hasta(async () => (await formulario()).idCliente === nuevo.client_id, {
      que: 'the issued id shown',
    });
    const f = await formulario();
    assert.equal(f.secreto, nuevo.client_secret);
    assert.equal(f.seleccionada, id);
    assert.deepEqual(f.nombres, ['Cuadro de mando de obra', 'Integración BI']);
  });

  test('a change of its addresses sends the secret back unchanged, and the log never holds it', async () => {
    const { client_id, client_secret } = almacenados().find((p) => p.idPrograma === id);
    await fetch(`${sim.url}/__sim/peticiones`, { method: 'DELETE' });
    await en(
      `const p = P.programas(); p.renderRoot.querySelector('#redirecciones-quitar-0').click(); await p.updateComplete;`,
    );
    // The deleted address goes back into its box, to be corrected there.
    assert.equal(
      await en("return P.programas().renderRoot.querySelector('#redireccion').value;"),
      'quorvia://auth/callback',
    );
    await teclearEn('kelo-input_text#redireccion', TECLAS.END, '/v2', TECLAS.ENTER);
    await pulsar('#btnGuardar');
    await hasta(
      () =>
        almacenados().find((p) => p.idPrograma === id).redirecciones.length === 3 &&
        almacenados()
          .find((p) => p.idPrograma === id)
          .redirecciones.some((r) => r.url.endsWith('/v2')),
      {
        que: 'the changed addresses on the server',
      },
    );
    assert.deepEqual(
      {
        ...almacenados().find((p) => p.idPrograma === id),
        redirecciones: undefined,
        ipPermitidas: undefined,
      },
      {
        idPrograma: id,
        nombre: 'Integración BI',
        client_id,
        client_secret,
        privado: false,
        redirecciones: undefined,
        ipPermitidas: undefined,
      },
    );
    const log = await (await fetch(`${sim.url}/__sim/peticiones`)).json();
    const put = log.peticiones.find((e) => e.metodo === 'PUT' && e.ruta.endsWith('/programasDetallados'));
    assert.equal(put.cuerpo.client_id, client_id);
    assert.equal(put.cuerpo.client_secret, '***');
    assert.ok(!JSON.stringify(log).includes(client_secret), 'the secret is in the request log');
  });

  test('the IP restriction turned off and saved empties the list; reselected, the switch is off', async () => {
    await pulsar('kelo-switch#restringirIp');
    await pulsar('#btnGuardar');
    await hasta(() => almacenados().find((p) => p.idPrograma === id).ipPermitidas.length === 0, {
      que: 'the addresses removed on the server',
    });
    await en(
      `const p = P.programas();
      p.lista.setSelectedValue(1);
      for (let i = 0; i < 100 && p.idSeleccionada !== 1; i++) await new Promise((r) => setTimeout(r, 50));
      p.lista.setSelectedValue(args[0]);
      for (let i = 0; i < 100 && p.idSeleccionada !== args[0]; i++) await new Promise((r) => setTimeout(r, 50));`,
      id,
    );
    const f = await formulario();
    assert.equal(f.seleccionada, id);
    assert.equal(f.ipActiva, false);
    assert.deepEqual(f.ips, []);
  });

  test('deleted after the question, it leaves the server and the list', async () => {
    await pulsar('#btnEliminar');
    await en("await P.responder('YES');");
    await hasta(() => almacenados().length === 1, { que: 'the deletion on the server' });
    await hasta(async () => (await formulario()).nombres.length === 1, { que: 'the list without it' });
  });
});

describe('the BI connector through the real host', () => {
  const instalar = async () => {
    await en(`const p = P.powerBi() ?? (await P.abrirPowerBi());
      await p.updateComplete;
      p.renderRoot.querySelector('#descargar').click();`);
  };

  test('installed into the documents folder, both folders made; a second time overwrites it', async () => {
    const panel = await en(`const p = await P.abrirPowerBi();
      for (let i = 0; i < 100 && !p.fechaConector; i++) await new Promise((r) => setTimeout(r, 50));
      return { aviso: p.renderRoot.querySelector('#aviso')?.textContent, conector: p.fechaConector, plantilla: p.fechaPlantilla };`);
    assert.match(panel.aviso, /solo está disponible para Windows/);
    assert.match(panel.conector, /^\(.*2026.*\)$/);
    assert.match(panel.plantilla, /^\(.*2026.*\)$/);
    assert.ok(!existsSync(join(documentos, 'Power BI Desktop')));
    for (let vez = 0; vez < 2; vez++) {
      await instalar();
      const mensaje = await en("return await P.responder('OK');");
      assert.ok(mensaje.includes(join(CARPETA_CONECTORES(), 'Quorvia.mez')), mensaje);
    }
    assert.deepEqual(readdirSync(CARPETA_CONECTORES()), ['Quorvia.mez']);
    assert.deepEqual(
      readFileSync(join(CARPETA_CONECTORES(), 'Quorvia.mez')),
      readFileSync(new URL('../../../simulador/fixtures/recursosApi/QUORVIA_CONNECTOR.mez', import.meta.url)),
    );
  });

  test('a name the server gives installs under that name', async () => {
    await control('/api/conector', { disposicion: 'attachment; filename="Quorvia 2.pqx"' });
    await instalar();
    assert.match(await en("return await P.responder('OK');"), /Quorvia 2\.pqx/);
    assert.ok(existsSync(join(CARPETA_CONECTORES(), 'Quorvia 2.pqx')));
  });

  test('names that are not a connector are refused and the ordinary download is offered instead', async () => {
    await en('P.guardarDescargasEn(null);');
    const antes = readdirSync(CARPETA_CONECTORES()).sort();
    for (const nombre of ['../../.bashrc', join(escritorio.env.HOME, '.profile'), 'setup.exe']) {
      await control('/api/conector', { disposicion: `attachment; filename="${nombre}"` });
      const dialogos = await en('return P.dialogosGuardar.length;');
      await instalar();
      await hasta(async () => (await en('return P.dialogosGuardar.length;')) === dialogos + 1, {
        que: `the save dialog for ${nombre}`,
      });
      // The save dialog offers a name without folders; cancelled, nothing is written anywhere.
      assert.doesNotMatch(await en('return P.dialogosGuardar.at(-1);'), /\//);
    }
    assert.deepEqual(readdirSync(CARPETA_CONECTORES()).sort(), antes);
    assert.ok(!existsSync(join(escritorio.env.HOME, '.bashrc')));
    assert.ok(!existsSync(join(escritorio.env.HOME, '.profile')));
    await control('/api/conector', undefined, 'DELETE');
  });
});

describe('the API documentation through the real host', () => {
  test('the OpenAPI documents and the authentication guide are downloaded under their names', async () => {
    const destino = join('/tmp', 'quorvia-downloads', `e2e-api-${process.pid}`);
    mkdirSync(destino, { recursive: true });
    await en('P.guardarDescargasEn(args[0]);', destino);
    await en('await P.abrirDocumentacion();');
    for (const [boton, nombre] of [
      ['#json', 'openapi.json'],
      ['#yaml', 'openapi.yaml'],
      ['#guia', 'Quorvia-OAuth2.pdf'],
    ]) {
      await en(`const p = P.documentacion(); p.renderRoot.querySelector(args[0]).click();`, boton);
      await hasta(() => existsSync(join(destino, nombre)), { que: nombre });
    }
    assert.equal(JSON.parse(readFileSync(join(destino, 'openapi.json'), 'utf8')).openapi, '3.0.3');
    assert.match(readFileSync(join(destino, 'openapi.yaml'), 'utf8'), /^openapi: 3/);
    assert.match(readFileSync(join(destino, 'Quorvia-OAuth2.pdf'), 'latin1'), /^%PDF-/);
    rmSync(destino, { recursive: true });
  });
});

describe('captures', { skip: !process.env.QUORVIA_CAPTURAS }, () => {
  test('the screens in the looks users choose', async () => {
    const carpeta = process.env.QUORVIA_CAPTURAS;
    mkdirSync(carpeta, { recursive: true });
    for (const [nombre, aspecto] of [
      ['claro-es', { tema: 'DEFAULT', tamanio: '13px', lengua: 'es' }],
      ['oscuro-en-grande', { tema: 'DARK', tamanio: '18px', lengua: 'en' }],
      ['oscuro-de', { tema: 'DARK', tamanio: '13px', lengua: 'de' }],
    ]) {
      await en('await P.aspecto(args[0]);', aspecto);
      for (const abrir of ['abrirProgramas', 'abrirPowerBi', 'abrirDocumentacion']) {
        await en(
          `const p = await P.${abrir}();
          p.owner?.maximize();
          if (p.lista) {
            p.lista.setSelectedValue(1);
            for (let i = 0; i < 100 && p.idSeleccionada !== 1; i++) await new Promise((r) => setTimeout(r, 50));
            p.poner({ restringirIp: true, ipPermitidas: [{ idIp: 0, ip: '192.168.10.0' }] });
          }
          await new Promise((r) => setTimeout(r, 600));`,
        );
        execFileSync('import', ['-window', 'root', join(carpeta, `api-${abrir}-${nombre}.png`)], {
          env: escritorio.env,
        });
        // The address put in for the picture is not kept, so that the next window opens without a question.
        await en('P.programas()?.deshacer();');
      }
    }
  });
});
