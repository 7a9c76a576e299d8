// The host's start-up, single instance, main window, tray and command bridge, through the real binary.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { connect } from 'node:net';
import { join } from 'node:path';
import { crearEscritorio } from './soporte/escritorio.js';
import { iniciarObservadorBandeja } from './soporte/bandeja.js';
import { cerrarVentana, ejecutarBinario, estadoVentana, hasta, iniciarPrograma } from './soporte/programa.js';

const oir = (evento) => `window.__recibidos = window.__recibidos ?? {};
  window.__recibidos[${JSON.stringify(evento)}] = [];
  window.__quorvia.listen(${JSON.stringify(evento)}, (c) => window.__recibidos[${JSON.stringify(evento)}].push(c));`;
const recibidos = (programa, evento) =>
  programa.ejecutar(`return (window.__recibidos ?? {})[${JSON.stringify(evento)}] ?? [];`).then((r) => r.ok);
const invocar = (programa, comando, args) =>
  programa.ejecutar('return await window.__quorvia.invoke(args[0], args[1]);', comando, args);

async function conEscritorio({ bandeja = true, args = [] } = {}) {
  const escritorio = await crearEscritorio();
  const observador = bandeja ? await iniciarObservadorBandeja(escritorio.direccionBus) : null;
  const programa = await iniciarPrograma(escritorio, { args });
  return {
    escritorio,
    observador,
    programa,
    async cerrar() {
      await programa.cerrar();
      observador?.cerrar();
      await escritorio.cerrar();
    },
  };
}

const enlace = 'quorvia://auth/callback?uri=http%3A%2F%2F127.0.0.1%3A8020&yqid=1&rmt=2';

describe('with a tray', () => {
  let c;
  before(async () => (c = await conEscritorio()));
  after(() => c?.cerrar());

  test('the tray item registers with the two entries, the product title, tooltip and icon', async () => {
    assert.deepEqual(await c.observador.etiquetas(), ['Abrir Quorvia', 'Salir de Quorvia']);
    assert.equal(await c.observador.propiedadElemento('Id'), 'principal');
    assert.equal(await c.observador.propiedadElemento('Title'), 'Quorvia');
    assert.equal(await c.observador.propiedadElemento('Status'), 'Active');
    // a click activates the item; the menu is the host's to open
    assert.equal(await c.observador.propiedadElemento('ItemIsMenu'), false);
    const [, , tituloAyuda] = await c.observador.propiedadElemento('ToolTip');
    assert.equal(tituloAyuda, 'Quorvia');
    const [[ancho, alto, pixeles]] = await c.observador.propiedadElemento('IconPixmap');
    assert.deepEqual([ancho, alto, pixeles.length], [32, 32, 32 * 32 * 4]);
    assert.equal(c.observador.elementos.length, 1, 'registered once');
  });

  test('a left or a middle click on the icon shows and focuses the hidden main window', async () => {
    for (const pulsar of [() => c.observador.activar(), () => c.observador.activarSecundario()]) {
      await cerrarVentana(c.escritorio, 'Quorvia');
      await hasta(async () => (await estadoVentana(c.escritorio, 'Quorvia')) === 'unmapped', {
        que: 'the window hidden',
      });
      await pulsar();
      await hasta(async () => (await estadoVentana(c.escritorio, 'Quorvia')) === 'viewable', {
        que: 'the window shown',
      });
      await hasta(() => invocar(c.programa, 'window|is_focused', {}).then((r) => r.ok), {
        que: 'the window focused',
      });
    }
  });

  test('the page is served from the embedded assets under the local origin', async () => {
    // The bridge is there from the document's start; the entry marks its end once the main element loaded.
    await hasta(
      () =>
        c.programa
          .ejecutar('return document.documentElement.dataset.arrancado ?? null;')
          .then((r) => r.ok === 'si'),
      { que: 'the end of the start' },
    );
    const r = await c.programa.ejecutar(
      'return [location.origin, document.title, !!document.querySelector("quorvia-main"), document.documentElement.dataset.arrancado];',
    );
    assert.deepEqual(r.ok, ['quorvia-app://quorvia.localhost', 'Quorvia', true, 'si']);
  });

  test('the bridge answers unknown commands and argument faults with their texts', async () => {
    assert.deepEqual(await invocar(c.programa, 'nada_de_nada', {}), {
      err: 'Command nada_de_nada not found',
    });
    assert.deepEqual(await invocar(c.programa, 'set_tray_texts', { abrir: 'Open' }), {
      err: 'invalid args `salir` for command `set_tray_texts`: missing required key salir',
    });
    assert.deepEqual(await invocar(c.programa, 'fs|rename', { oldPath: '/etc/passwd', newPath: '/tmp/x' }), {
      err: 'Command fs|rename not allowed by ACL',
    });
    assert.deepEqual(await c.observador.etiquetas(), ['Abrir Quorvia', 'Salir de Quorvia']);
  });

  test('set_tray_texts renames both entries', async () => {
    assert.deepEqual(
      await invocar(c.programa, 'set_tray_texts', { abrir: 'Open Quorvia', salir: 'Quit Quorvia' }),
      { ok: null },
    );
    await hasta(async () => (await c.observador.etiquetas())[0] === 'Open Quorvia', {
      que: 'the new tray texts',
    });
    assert.deepEqual(await c.observador.etiquetas(), ['Open Quorvia', 'Quit Quorvia']);
    await invocar(c.programa, 'set_tray_texts', { abrir: 'Abrir Quorvia', salir: 'Salir de Quorvia' });
  });

  test('closing the main window hides it to the tray, once per close, and "Abrir" brings it back', async () => {
    await c.programa.ejecutar(oir('hidden-to-tray'));
    for (const vez of [1, 2]) {
      await cerrarVentana(c.escritorio, 'Quorvia');
      await hasta(async () => (await estadoVentana(c.escritorio, 'Quorvia')) === 'unmapped', {
        que: 'the window hidden',
      });
      await hasta(async () => (await recibidos(c.programa, 'hidden-to-tray')).length === vez, {
        que: 'hidden-to-tray',
      });
      assert.ok(c.programa.sigueVivo());
      await c.observador.pulsar('Abrir Quorvia');
      await hasta(async () => (await estadoVentana(c.escritorio, 'Quorvia')) === 'viewable', {
        que: 'the window shown',
      });
    }
    assert.deepEqual(await recibidos(c.programa, 'hidden-to-tray'), [null, null]);
  });

  test('a second start hands over, exits 0 unseen, and a lone link reaches the page', async () => {
    await c.programa.ejecutar(oir('deep-link://new-url'));
    await cerrarVentana(c.escritorio, 'Quorvia');
    await hasta(async () => (await estadoVentana(c.escritorio, 'Quorvia')) === 'unmapped', {
      que: 'the window hidden',
    });

    const segundo = await ejecutarBinario(c.escritorio, [enlace]);
    assert.equal(segundo.code, 0);
    assert.equal(segundo.stdout, '');
    await hasta(async () => (await estadoVentana(c.escritorio, 'Quorvia')) === 'viewable', {
      que: 'the window shown',
    });
    await hasta(async () => (await recibidos(c.programa, 'deep-link://new-url')).length === 1, {
      que: 'the link',
    });
    assert.deepEqual(await recibidos(c.programa, 'deep-link://new-url'), [[enlace]]);

    // Two arguments, a foreign scheme, an argument with "|" and bytes that are not UTF-8: no link, no crash.
    for (const args of [[enlace, 'otro'], ['https://example.com/'], ['quorvia://a|b']]) {
      assert.equal((await ejecutarBinario(c.escritorio, args)).code, 0, args.join(' '));
    }
    const raro = await ejecutarBinario(c.escritorio, [], { crudo: `"$(printf 'quorvia://\\xff\\xfe')"` });
    assert.equal(raro.code, 0);
    assert.deepEqual(await recibidos(c.programa, 'deep-link://new-url'), [[enlace]]);
    assert.ok(c.programa.sigueVivo());
  });

  test('a call with a foreign invoke key is dropped unanswered, and nothing happens', async () => {
    // The engine settles a message the host let go of with no value at all.
    const r = await c.programa.ejecutar(`
      return await window.webkit.messageHandlers.quorvia
        .postMessage(JSON.stringify({ k: 'ajena', c: 'exit_app', a: {} }))
        .then((x) => (x === undefined ? 'no answer' : 'answered ' + x), () => 'no answer');`);
    assert.equal(r.ok, 'no answer');
    assert.deepEqual(await invocar(c.programa, 'show_main_window', {}), { ok: null });
    assert.ok(c.programa.sigueVivo());
  });

  test('a malformed hand-over on the socket is ignored', async () => {
    const socket = join(c.escritorio.env.XDG_RUNTIME_DIR, 'com.varnok.quorvia-sic');
    const tramas = [
      Buffer.from('basura sin cabecera'),
      Buffer.from([0x06, 0x06, 0, 0, 0xff, 0xff, 0xff, 0x7f]), // absurd length
      Buffer.concat([Buffer.from([1, 0, 0, 0, 3, 0, 0, 0]), Buffer.from('a|\0')]), // foreign tag
      Buffer.from([0x06, 0x06, 0, 0, 50, 0, 0, 0, 0x41]), // truncated
    ];
    for (const trama of tramas) {
      await new Promise((res) => {
        const s = connect(socket, () => s.end(trama));
        s.on('error', res);
        s.on('close', res);
        s.resume();
      });
    }
    assert.deepEqual(await invocar(c.programa, 'show_main_window', {}), { ok: null });
    assert.deepEqual(await recibidos(c.programa, 'deep-link://new-url'), [[enlace]]);
  });

  test('hand-overs held open, silent or a byte at a time, never stop the window from answering', async () => {
    const socket = join(c.escritorio.env.XDG_RUNTIME_DIR, 'com.varnok.quorvia-sic');
    const abrir = () =>
      new Promise((res, rej) => {
        const s = connect(socket, () => res(s));
        s.on('error', rej);
      });
    const callado = await abrir();
    const goteo = await abrir();
    for (const s of [callado, goteo]) s.on('error', () => {});
    const trama = Buffer.concat([Buffer.from([0x06, 0x06, 0, 0, 200, 0, 0, 0]), Buffer.alloc(200, 0x41)]);
    let enviados = 0;
    const reloj = setInterval(() => goteo.write(trama.subarray(enviados, ++enviados)), 100);
    try {
      for (let i = 0; i < 3; i++)
        assert.deepEqual(await invocar(c.programa, 'show_main_window', {}), { ok: null });
      // a real second start still gets through meanwhile
      assert.equal((await ejecutarBinario(c.escritorio, ['--nada'])).code, 0);
    } finally {
      clearInterval(reloj);
      callado.destroy();
      goteo.destroy();
    }
    assert.deepEqual(await recibidos(c.programa, 'deep-link://new-url'), [[enlace]]);
  });

  test('a page of another origin can call nothing', async () => {
    await c.programa.navegar('about:blank');
    const r = await c.programa.ejecutar(
      'return window.__quorvia ? await window.__quorvia.invoke("show_main_window").then(() => "answered", (e) => e) : "no bridge";',
    );
    // the bridge script is injected into the program's own pages only
    assert.equal(r.ok, 'no bridge');
    await c.programa.navegar('quorvia-app://quorvia.localhost/');
    await hasta(() => c.programa.ejecutar('return typeof window.__quorvia;').then((x) => x.ok === 'object'), {
      que: 'the bridge',
    });
  });

  test('"Salir de Quorvia" ends the program with exit code 0', async () => {
    // a host that asks the item for its menu gets it shown; the program goes on answering
    await c.observador.menuContextual();
    assert.deepEqual(await invocar(c.programa, 'show_main_window', {}), { ok: null });
    await c.observador.pulsar('Salir de Quorvia');
    assert.equal(await c.programa.esperarSalida(), 0);
  });
});

describe('a tray that comes and goes', () => {
  test('a watcher started after the program gets the item, and one that comes back gets it again', async () => {
    const c = await conEscritorio({ bandeja: false });
    const observadores = [];
    try {
      await hasta(async () => (await estadoVentana(c.escritorio, 'Quorvia')) === 'viewable', {
        que: 'the window shown',
      });
      await c.programa.ejecutar(oir('hidden-to-tray'));
      // texts set while no watcher shows the item are the ones it shows later
      assert.deepEqual(
        await invocar(c.programa, 'set_tray_texts', { abrir: 'Open Quorvia', salir: 'Quit Quorvia' }),
        { ok: null },
      );
      for (const vez of [1, 2]) {
        const observador = await iniciarObservadorBandeja(c.escritorio.direccionBus);
        observadores.push(observador);
        await observador.elemento();
        assert.deepEqual(await observador.etiquetas(), ['Open Quorvia', 'Quit Quorvia']);
        // now there is a tray to hide to
        await cerrarVentana(c.escritorio, 'Quorvia');
        await hasta(async () => (await recibidos(c.programa, 'hidden-to-tray')).length === vez, {
          que: 'hidden-to-tray',
        });
        assert.equal(await estadoVentana(c.escritorio, 'Quorvia'), 'unmapped');
        await observador.activar();
        await hasta(async () => (await estadoVentana(c.escritorio, 'Quorvia')) === 'viewable', {
          que: 'the window shown',
        });
        observador.cerrar();
      }
      assert.equal(observadores[1].elementos.length, 1);
      // with the watcher gone there is no tray: closing the window ends the program
      assert.deepEqual(await invocar(c.programa, 'show_main_window', {}), { ok: null });
      await cerrarVentana(c.escritorio, 'Quorvia');
      assert.equal(await c.programa.esperarSalida(), 0);
    } finally {
      for (const o of observadores) o.cerrar();
      await c.cerrar();
    }
  });
});

describe('hidden start', () => {
  test('with a tray, --autostart leaves the main window hidden until "Abrir"', async () => {
    const c = await conEscritorio({ args: ['--autostart'] });
    try {
      await c.observador.elemento();
      // never shown, so not even mapped once
      assert.notEqual(await estadoVentana(c.escritorio, 'Quorvia'), 'viewable');
      await c.observador.pulsar('Abrir Quorvia');
      await hasta(async () => (await estadoVentana(c.escritorio, 'Quorvia')) === 'viewable', {
        que: 'the window shown',
      });
    } finally {
      await c.cerrar();
    }
  });

  test('without a tray, --autostart shows the window and closing it ends the program with 0', async () => {
    const c = await conEscritorio({ bandeja: false, args: ['--autostart'] });
    try {
      await hasta(async () => (await estadoVentana(c.escritorio, 'Quorvia')) === 'viewable', {
        que: 'the window shown',
      });
      assert.match(c.programa.registro(), /No se pudo crear el icono de la bandeja: /);
      await cerrarVentana(c.escritorio, 'Quorvia');
      assert.equal(await c.programa.esperarSalida(), 0);
    } finally {
      await c.cerrar();
    }
  });
});

describe('first start with a link', () => {
  test('a lone link of the scheme is the current link', async () => {
    const c = await conEscritorio({ args: [enlace] });
    try {
      assert.deepEqual(await invocar(c.programa, 'deep-link|get_current', {}), { ok: [enlace] });
    } finally {
      await c.cerrar();
    }
  });
});

describe('exit', () => {
  test('exit_app ends the program with exit code 0', async () => {
    const c = await conEscritorio();
    try {
      assert.equal(await c.programa.salirPorAnfitrion(), 0);
    } finally {
      await c.cerrar();
    }
  });

  test('a stale lock and socket left by a killed instance do not stop a new start', async () => {
    const c = await conEscritorio();
    try {
      process.kill(c.programa.pid, 'SIGKILL');
      await hasta(() => !c.programa.sigueVivo(), { que: 'the kill' });
      const nuevo = await iniciarPrograma(c.escritorio, { nombre: 'nuevo' });
      try {
        assert.deepEqual(await invocar(nuevo, 'show_main_window', {}), { ok: null });
      } finally {
        await nuevo.cerrar();
      }
    } finally {
      await c.cerrar();
    }
  });
});
