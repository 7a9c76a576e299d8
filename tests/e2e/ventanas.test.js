// Panel windows and start at login, through the real binary.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { crearEscritorio } from './soporte/escritorio.js';
import { binarioPruebas, cerrarVentana, estadoVentana, hasta, iniciarPrograma } from './soporte/programa.js';

const invocar = (programa, comando, args) =>
  programa.ejecutar('return await window.__quorvia.invoke(args[0], args[1]);', comando, args);

let escritorio, programa;
before(async () => {
  escritorio = await crearEscritorio();
  programa = await iniciarPrograma(escritorio);
});
after(async () => {
  await programa?.cerrar();
  await escritorio?.cerrar();
});

describe('panel windows', () => {
  const abrir = (etiqueta, titulo) =>
    invocar(programa, 'abrir_ventana_panel', {
      etiqueta,
      ruta: '/qvkelo-dev/informe/eyJhIjoxfQ%3D%3D?ventana=panel',
      titulo,
      ancho: 900, // an integer JSON number is a number
      alto: 700.5,
    });

  test('a panel opens with its route, and opening the same tag again only brings it forward', async () => {
    const principal = await programa.ventanaActual();
    assert.deepEqual(await abrir('informe1', 'Vista previa'), { ok: null });
    await hasta(async () => (await estadoVentana(escritorio, 'Vista previa')) === 'viewable', {
      que: 'the panel',
    });
    assert.deepEqual(await abrir('informe1', 'Otro título'), { ok: null });
    assert.equal(await estadoVentana(escritorio, 'Otro título'), 'absent');

    const vistas = await programa.esperarVentanas(2, 'the panel among the driver windows');
    const panel = vistas.find((h) => h !== principal);
    await programa.cambiarA(panel);
    const r = await programa.ejecutar(
      'return [location.pathname + location.search, typeof window.__quorvia];',
    );
    assert.deepEqual(r.ok, ['/qvkelo-dev/informe/eyJhIjoxfQ%3D%3D?ventana=panel', 'object']);
    await programa.cambiarA(principal);
  });

  test('closing a panel destroys it; cerrar_ventanas_panel closes all panels', async () => {
    await cerrarVentana(escritorio, 'Vista previa');
    await hasta(async () => (await estadoVentana(escritorio, 'Vista previa')) === 'absent', {
      que: 'the panel gone',
    });
    assert.equal(await estadoVentana(escritorio, 'Quorvia'), 'viewable');

    await abrir('a', 'Panel A');
    await abrir('b', 'Panel B');
    await hasta(async () => (await estadoVentana(escritorio, 'Panel B')) === 'viewable', {
      que: 'the panels',
    });
    assert.deepEqual(await invocar(programa, 'cerrar_ventanas_panel', {}), { ok: null });
    await hasta(
      async () =>
        (await estadoVentana(escritorio, 'Panel A')) === 'absent' &&
        (await estadoVentana(escritorio, 'Panel B')) === 'absent',
      { que: 'both panels closed' },
    );
    assert.deepEqual(await invocar(programa, 'cerrar_ventanas_panel', {}), { ok: null });
    assert.equal(await estadoVentana(escritorio, 'Quorvia'), 'viewable');
  });

  test('argument faults of the window commands', async () => {
    assert.deepEqual(
      await invocar(programa, 'abrir_ventana_panel', {
        etiqueta: 'x',
        ruta: '/',
        titulo: 't',
        ancho: '9',
        alto: 1,
      }),
      {
        err: 'invalid args `ancho` for command `abrir_ventana_panel`: expected a number, found a string',
      },
    );
    assert.deepEqual(await invocar(programa, 'ampliar_ventana', { ancho: 100, alto: 100 }), { ok: null });
  });

  test('a route of another origin opens no panel; the calling window stays usable', async () => {
    for (const ruta of [
      'https://example.com/informe',
      '//example.com/informe',
      'quorvia-app://quorvia.localhost:8080/index.html',
      'file:///etc/passwd',
    ]) {
      const r = await invocar(programa, 'abrir_ventana_panel', {
        etiqueta: 'ajeno',
        ruta,
        titulo: 'Ajeno',
        ancho: 900,
        alto: 700,
      });
      assert.match(r.err ?? '', /^a panel window shows only the program's own pages, not /, ruta);
    }
    assert.equal(await estadoVentana(escritorio, 'Ajeno'), 'absent');
    assert.deepEqual(await invocar(programa, 'window|is_enabled', {}), { ok: true });
  });
});

describe('start at login', () => {
  const entrada = () => join(escritorio.env.XDG_CONFIG_HOME, 'autostart', 'quorvia.desktop');

  test('enable writes the autostart entry, disable removes it, and a user-disabled entry reads as off', async () => {
    assert.deepEqual(await invocar(programa, 'is_autostart_enabled', {}), { ok: false });
    assert.deepEqual(await invocar(programa, 'set_autostart_enabled', { enabled: true }), { ok: null });
    const texto = readFileSync(entrada(), 'utf8');
    assert.match(texto, new RegExp(`^Exec="${binarioPruebas}" --autostart$`, 'm'));
    assert.deepEqual(await invocar(programa, 'is_autostart_enabled', {}), { ok: true });

    writeFileSync(entrada(), texto + 'Hidden=true\n');
    assert.deepEqual(await invocar(programa, 'is_autostart_enabled', {}), { ok: false });

    assert.deepEqual(await invocar(programa, 'set_autostart_enabled', { enabled: false }), { ok: null });
    assert.equal(existsSync(entrada()), false);
    const otraVez = await invocar(programa, 'set_autostart_enabled', { enabled: false });
    assert.ok(otraVez.err, 'disabling an absent entry answers an error');
    assert.deepEqual(await invocar(programa, 'set_autostart_enabled', { enabled: 'true' }), {
      err: 'invalid args `enabled` for command `set_autostart_enabled`: expected a boolean, found a string',
    });
    assert.deepEqual(await invocar(programa, 'get_autostart_warnings', {}), { ok: [] });
  });
});
