// The platform services the page calls through the permission table, through the real binary: files
// and paths within their scopes, the opener with a stand-in browser, dialogs, notifications with a
// stand-in notification server, events, application and window queries, and panel windows.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { chmodSync, existsSync, mkdirSync, readFileSync, symlinkSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { crearEscritorio } from './soporte/escritorio.js';
import { iniciarServidorNotificaciones } from './soporte/notificaciones.js';
import { cerrarVentana, estadoVentana, hasta, iniciarPrograma } from './soporte/programa.js';

const invocar = (programa, comando, args) =>
  programa.ejecutar('return await window.__quorvia.invoke(args[0], args[1]);', comando, args);
const base64 = (texto) => Buffer.from(texto).toString('base64');

let escritorio, programa, tmp, datos, documentos, abiertos;
before(async () => {
  escritorio = await crearEscritorio();
  const { raiz, env } = escritorio;
  // a temporary folder of this desktop's own, so that parallel runs never share "quorvia-downloads"
  tmp = join(raiz, 'tmp');
  documentos = join(env.HOME, 'Documents');
  datos = join(env.XDG_DATA_HOME, 'com.varnok.quorvia');
  mkdirSync(tmp);
  env.TMPDIR = tmp;
  writeFileSync(join(raiz, 'secreto.txt'), 'no');

  // a stand-in browser and file viewer: the system's default handler for https, mailto and text files
  abiertos = join(raiz, 'abiertos.txt');
  const apertura = join(raiz, 'abrir.sh');
  writeFileSync(apertura, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${abiertos}'\n`);
  chmodSync(apertura, 0o755);
  mkdirSync(join(env.XDG_DATA_HOME, 'applications'), { recursive: true });
  writeFileSync(
    join(env.XDG_DATA_HOME, 'applications', 'abridor-de-prueba.desktop'),
    `[Desktop Entry]\nType=Application\nName=Abridor de prueba\nExec=${apertura} %u\n` +
      'MimeType=x-scheme-handler/https;x-scheme-handler/mailto;text/plain;\n',
  );
  writeFileSync(
    join(env.XDG_CONFIG_HOME, 'mimeapps.list'),
    '[Default Applications]\nx-scheme-handler/https=abridor-de-prueba.desktop\n' +
      'x-scheme-handler/mailto=abridor-de-prueba.desktop\ntext/plain=abridor-de-prueba.desktop\n',
  );
  programa = await iniciarPrograma(escritorio);
});
after(async () => {
  await programa?.cerrar();
  await escritorio?.cerrar();
});

describe('file system and paths', () => {
  test('the folder variables resolve to the temporary, data and documents folders', async () => {
    for (const [variable, carpeta] of [
      ['$TEMP', tmp],
      ['$APPDATA', datos],
      ['$DOCUMENT', documentos],
    ])
      assert.deepEqual(await invocar(programa, 'path|resolve_directory', { directory: variable }), {
        ok: carpeta,
      });
    assert.deepEqual(await invocar(programa, 'path|join', { paths: [tmp, 'quorvia-downloads', 'a.pdf'] }), {
      ok: `${tmp}/quorvia-downloads/a.pdf`,
    });
    assert.deepEqual(await invocar(programa, 'path|basename', { path: '/x/informe.pdf', ext: '.pdf' }), {
      ok: 'informe',
    });
  });

  test('the downloader writes, lists, reads and removes its files in the temporary folder', async () => {
    const carpeta = `${tmp}/quorvia-downloads`;
    const archivo = `${carpeta}/informe ñ.csv`;
    assert.deepEqual(await invocar(programa, 'fs|exists', { path: carpeta }), { ok: false });
    assert.deepEqual(await invocar(programa, 'fs|mkdir', { path: carpeta, recursive: true }), { ok: null });
    const bytes = Buffer.from([0xef, 0xbb, 0xbf, 0x61, 0x3b, 0x62, 0x0a, 0x00, 0xff]);
    assert.deepEqual(
      await invocar(programa, 'fs|write_file', { path: archivo, data: bytes.toString('base64') }),
      { ok: null },
    );
    assert.deepEqual(readFileSync(archivo), bytes);
    assert.deepEqual(await invocar(programa, 'fs|read_file', { path: archivo }), {
      ok: bytes.toString('base64'),
    });
    assert.deepEqual(await invocar(programa, 'fs|read_dir', { path: carpeta }), {
      ok: [{ name: 'informe ñ.csv', isDirectory: false, isFile: true, isSymlink: false }],
    });
    assert.deepEqual(await invocar(programa, 'fs|write', { path: archivo, contents: 'línea\n' }), {
      ok: null,
    });
    assert.deepEqual(await invocar(programa, 'fs|read_text_file', { path: archivo }), { ok: 'línea\n' });
    assert.deepEqual(await invocar(programa, 'fs|remove', { path: archivo }), { ok: null });
    assert.equal(existsSync(archivo), false);
  });

  test('a path outside the scopes is refused with "forbidden path: " and touches nothing', async () => {
    const fuera = join(escritorio.raiz, 'secreto.txt');
    const descargas = `${tmp}/quorvia-downloads`;
    mkdirSync(descargas, { recursive: true });
    symlinkSync(fuera, join(descargas, 'enlace.txt'));
    for (const ruta of [
      fuera,
      `${descargas}/../../secreto.txt`,
      `${descargas}/enlace.txt`,
      `${tmp}/otro.txt`,
      '/etc/passwd',
      'quorvia-downloads/a.txt',
      `${descargas}/${'x'.repeat(300)}`,
    ]) {
      assert.deepEqual(await invocar(programa, 'fs|read_file', { path: ruta }), {
        err: `forbidden path: ${ruta}`,
      });
      assert.deepEqual(await invocar(programa, 'fs|write_file', { path: ruta, data: base64('x') }), {
        err: `forbidden path: ${ruta}`,
      });
    }
    assert.deepEqual(await invocar(programa, 'fs|remove', { path: `${tmp}/otro.txt` }), {
      err: `forbidden path: ${tmp}/otro.txt`,
    });
    assert.equal(readFileSync(fuera, 'utf8'), 'no');
    assert.equal(existsSync(`${tmp}/otro.txt`), false);
    // an encoded separator is a character of one name: it stays inside the folder
    const codificada = `${descargas}/..%2F..%2Fsecreto.txt`;
    assert.deepEqual(await invocar(programa, 'fs|write_file', { path: codificada, data: base64('y') }), {
      ok: null,
    });
    assert.equal(readFileSync(codificada, 'utf8'), 'y');
    assert.equal(readFileSync(fuera, 'utf8'), 'no');
  });

  test('bad arguments fail with their texts and write nothing', async () => {
    const archivo = `${tmp}/quorvia-downloads/malo.bin`;
    assert.deepEqual(await invocar(programa, 'fs|write_file', { path: archivo, data: 'no es base64!' }), {
      err: 'invalid args `data` for command `fs|write_file`: expected base64 text',
    });
    assert.deepEqual(await invocar(programa, 'fs|read_file', { path: 5 }), {
      err: 'invalid args `path` for command `fs|read_file`: expected a string, found a number',
    });
    assert.equal(existsSync(archivo), false);
  });

  test('the Power BI connector folders and file, and the vault snapshot in the data folder', async () => {
    const conectores = `${documentos}/Power BI Desktop/Custom Connectors`;
    assert.deepEqual(await invocar(programa, 'fs|mkdir', { path: conectores, recursive: true }), {
      ok: null,
    });
    assert.deepEqual(
      await invocar(programa, 'fs|write_file', { path: `${conectores}/Quorvia.mez`, data: base64('PK') }),
      { ok: null },
    );
    assert.equal(readFileSync(`${conectores}/Quorvia.mez`, 'utf8'), 'PK');
    assert.deepEqual(
      await invocar(programa, 'fs|write_file', { path: `${documentos}/otro.txt`, data: base64('x') }),
      { err: `forbidden path: ${documentos}/otro.txt` },
    );

    writeFileSync(join(datos, 'vault.hold'), 'v');
    assert.deepEqual(await invocar(programa, 'fs|remove', { path: join(datos, 'vault.hold') }), { ok: null });
    assert.equal(existsSync(join(datos, 'vault.hold')), false);
  });
});

describe('opener', () => {
  const abiertosHasta = (n) =>
    hasta(
      () => existsSync(abiertos) && readFileSync(abiertos, 'utf8').trim().split('\n').length >= n && true,
      {
        que: 'the stand-in handler',
      },
    ).then(() => readFileSync(abiertos, 'utf8').trim().split('\n'));

  test('URLs of the allowed schemes go to the system handler; a "file:" URL is refused', async () => {
    assert.deepEqual(await invocar(programa, 'opener|open_url', { url: 'https://example.com/a?b=1' }), {
      ok: null,
    });
    assert.deepEqual(await invocar(programa, 'opener|open_url', { url: 'mailto:ana@example.com' }), {
      ok: null,
    });
    assert.deepEqual(await abiertosHasta(2), ['https://example.com/a?b=1', 'mailto:ana@example.com']);
    for (const url of ['file:///etc/passwd', 'javascript:alert(1)', 'no es una url'])
      assert.deepEqual(await invocar(programa, 'opener|open_url', { url }), {
        err: `Not allowed to open url ${url}`,
      });
  });

  test('a downloaded file opens with its default application; any other path is refused', async () => {
    const archivo = `${tmp}/quorvia-downloads/leeme.txt`;
    await invocar(programa, 'fs|mkdir', { path: `${tmp}/quorvia-downloads`, recursive: true });
    await invocar(programa, 'fs|write', { path: archivo, contents: 'hola' });
    assert.deepEqual(await invocar(programa, 'opener|open_path', { path: archivo }), { ok: null });
    // the handler takes URIs (%u), so a local file may reach it as its path or as its file: URI
    assert.ok([archivo, `file://${archivo}`].includes((await abiertosHasta(3))[2]));
    const fuera = join(escritorio.raiz, 'secreto.txt');
    assert.deepEqual(await invocar(programa, 'opener|open_path', { path: fuera }), {
      err: `Not allowed to open path ${fuera}`,
    });
  });
});

describe('dialogs', () => {
  const cerrarAlAparecer = async (titulo) => {
    await hasta(async () => (await estadoVentana(escritorio, titulo)) === 'viewable', { que: titulo });
    await cerrarVentana(escritorio, titulo);
  };

  test('a message box answers once it is closed; a closed confirmation is a no', async () => {
    const [r] = await Promise.all([
      invocar(programa, 'dialog|message', { message: 'Hecho', title: 'Aviso de prueba', kind: 'warning' }),
      cerrarAlAparecer('Aviso de prueba'),
    ]);
    assert.deepEqual(r, { ok: null });
    const [s] = await Promise.all([
      invocar(programa, 'dialog|confirm', { message: '¿Seguro?', title: 'Confirmación de prueba' }),
      cerrarAlAparecer('Confirmación de prueba'),
    ]);
    assert.deepEqual(s, { ok: false });
    assert.deepEqual(await invocar(programa, 'dialog|ask', { message: 'x', kind: 'otro' }), {
      err: 'invalid args `kind` for command `dialog|ask`: expected "info", "warning" or "error", found "otro"',
    });
  });

  test('the save dialog opens with its title and answers null when cancelled', async () => {
    const [r] = await Promise.all([
      invocar(programa, 'dialog|save', {
        title: 'Guardar informe',
        defaultPath: 'informe.pdf',
        filters: [{ name: 'PDF', extensions: ['pdf'] }],
      }),
      cerrarAlAparecer('Guardar informe'),
    ]);
    assert.deepEqual(r, { ok: null });
  });
});

describe('notifications', () => {
  test('"default" without a notification server; "granted" and shown once one answers', async () => {
    assert.deepEqual(await invocar(programa, 'notification|permission_state', {}), { ok: 'default' });
    assert.deepEqual(await invocar(programa, 'notification|is_permission_granted', {}), { ok: false });
    assert.ok((await invocar(programa, 'notification|show', { title: 'x' })).err);

    const servidor = await iniciarServidorNotificaciones(escritorio.direccionBus);
    try {
      assert.deepEqual(await invocar(programa, 'notification|request_permission', {}), { ok: 'granted' });
      assert.deepEqual(
        await invocar(programa, 'notification|show', { title: 'Fichaje', body: 'Recuerda fichar la salida' }),
        { ok: null },
      );
      await hasta(() => servidor.recibidas.length === 1, { que: 'the notification' });
      assert.deepEqual(servidor.recibidas, [
        { aplicacion: 'Quorvia', resumen: 'Fichaje', cuerpo: 'Recuerda fichar la salida' },
      ]);
    } finally {
      servidor.cerrar();
    }
  });
});

describe('application, window and events', () => {
  test('application queries answer the product settings', async () => {
    for (const [comando, valor] of [
      ['app|name', 'Quorvia'],
      ['app|version', '1.1.6'],
      ['app|identifier', 'com.varnok.quorvia'],
    ])
      assert.deepEqual(await invocar(programa, comando, {}), { ok: valor });
  });

  test('window queries and the granted window commands act on the calling window', async () => {
    assert.deepEqual(await invocar(programa, 'window|title', {}), { ok: 'Quorvia' });
    assert.deepEqual(await invocar(programa, 'window|list', {}), { ok: ['main'] });
    const { ok: tamano } = await invocar(programa, 'window|inner_size', {});
    assert.ok(tamano.width >= 800 && tamano.height >= 600, JSON.stringify(tamano));
    assert.deepEqual(await invocar(programa, 'window|scale_factor', {}), { ok: 1 });
    assert.deepEqual(await invocar(programa, 'window|is_visible', {}), { ok: true });
    assert.deepEqual(await invocar(programa, 'window|set_title', { title: 'Quorvia (LOCAL!)' }), {
      ok: null,
    });
    await hasta(async () => (await estadoVentana(escritorio, 'Quorvia (LOCAL!)')) === 'viewable', {
      que: 'the new title',
    });
    await invocar(programa, 'window|set_title', { title: 'Quorvia' });
    assert.deepEqual(await invocar(programa, 'window|set_size', { width: 10, height: 10 }), {
      err: 'Command window|set_size not allowed by ACL',
    });
  });

  test('events reach the page of the window they are sent to', async () => {
    await programa.ejecutar(`window.__eventos = [];
      window.__quorvia.listen('prueba:evento', (c) => window.__eventos.push(c));`);
    assert.deepEqual(
      await invocar(programa, 'event|emit_to', { target: 'main', event: 'prueba:evento', payload: { a: 1 } }),
      {
        ok: null,
      },
    );
    assert.deepEqual(await invocar(programa, 'event|emit', { event: 'prueba:evento', payload: [2] }), {
      ok: null,
    });
    await hasta(() => programa.ejecutar('return window.__eventos.length;').then((r) => r.ok === 2), {
      que: 'the events',
    });
    assert.deepEqual((await programa.ejecutar('return window.__eventos;')).ok, [{ a: 1 }, [2]]);
    assert.deepEqual(await invocar(programa, 'event|emit', { event: "x'); alert(1); ('" }), {
      err: 'invalid args `event` for command `event|emit`: event names may hold only letters, digits and "-", "/", ":", "_"',
    });
  });
});

describe('panel windows', () => {
  test('"panel-x" may call what "main" may', async () => {
    const principal = await programa.ventanaActual();
    assert.deepEqual(
      await invocar(programa, 'abrir_ventana_panel', {
        etiqueta: 'x',
        ruta: '/qvkelo-dev/informe/e30%3D?ventana=panel',
        titulo: 'Panel de prueba',
        ancho: 900,
        alto: 700,
      }),
      { ok: null },
    );
    const vistas = await programa.esperarVentanas(2, 'the panel');
    await programa.cambiarA(vistas.find((h) => h !== principal));
    try {
      await hasta(() => programa.ejecutar('return typeof window.__quorvia;').then((r) => r.ok === 'object'), {
        que: 'the panel bridge',
      });
      assert.deepEqual(await invocar(programa, 'window|title', {}), { ok: 'Panel de prueba' });
      assert.deepEqual(await invocar(programa, 'path|resolve_directory', { directory: '$TEMP' }), {
        ok: tmp,
      });
      const archivo = `${tmp}/quorvia-downloads/panel.txt`;
      await invocar(programa, 'fs|mkdir', { path: `${tmp}/quorvia-downloads`, recursive: true });
      assert.deepEqual(await invocar(programa, 'fs|write', { path: archivo, contents: 'del panel' }), {
        ok: null,
      });
      assert.deepEqual(await invocar(programa, 'fs|read_text_file', { path: archivo }), { ok: 'del panel' });
      assert.deepEqual(await invocar(programa, 'fs|read_file', { path: '/etc/passwd' }), {
        err: 'forbidden path: /etc/passwd',
      });
      assert.deepEqual(await invocar(programa, 'fs|rename', { oldPath: archivo, newPath: `${archivo}.2` }), {
        err: 'Command fs|rename not allowed by ACL',
      });
      assert.deepEqual(await invocar(programa, 'event|emit_to', { target: 'main', event: 'desde-panel' }), {
        ok: null,
      });
      // The window goes with the call, and the driver may lose the script's answer with it; the closing
      // below shows that the call was let through.
      await programa.ejecutar("window.__quorvia.invoke('window|close', {}); return null;").catch(() => {});
    } finally {
      await programa.cambiarA(principal);
    }
    await hasta(async () => (await estadoVentana(escritorio, 'Panel de prueba')) === 'absent', {
      que: 'the panel closed',
    });
  });
});

describe('another origin', () => {
  test('a page of another origin can call no service', async () => {
    await programa.navegar('about:blank');
    try {
      for (const [comando, args] of [
        ['fs|read_file', { path: `${tmp}/quorvia-downloads/panel.txt` }],
        ['path|resolve_directory', { directory: '$TEMP' }],
        ['opener|open_url', { url: 'https://example.com/' }],
      ]) {
        const r = await programa.ejecutar(
          `return window.__quorvia
             ? await window.__quorvia.invoke(args[0], args[1]).then(() => 'answered', (e) => e)
             : 'no bridge';`,
          comando,
          args,
        );
        assert.ok([`Command ${comando} not allowed by ACL`, 'no bridge'].includes(r.ok), JSON.stringify(r));
      }
    } finally {
      await programa.navegar('quorvia-app://quorvia.localhost/');
      await hasta(() => programa.ejecutar('return typeof window.__quorvia;').then((x) => x.ok === 'object'), {
        que: 'the bridge',
      });
    }
    assert.equal(readFileSync(abiertos, 'utf8').includes('https://example.com/\n'), false);
  });
});
