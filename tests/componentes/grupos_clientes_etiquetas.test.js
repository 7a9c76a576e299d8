// The client groups and tags editors in a real browser over the service simulator, signed in as the
// administrator: names made unique, the group chosen from the client's form through the groups editor,
// the server's refusals that keep the form, the tags' disabled switch with the list's filter, and the
// pickers' new and edit buttons that open these editors to choose a record.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/tiempos.html';
const RELOJ = '2026-03-02T08:00:00Z';

/** A page signed in as the administrator with the editor `abrir` opens, if any; no error may reach the page. */
async function conEditor(abrir, fn) {
  const red = await simuladorParaPagina({ reloj: RELOJ });
  const { pagina, errores, cerrar } = await abrirPagina(RUTA);
  try {
    await red.exponer(pagina);
    await pagina.waitForSelector('body[data-listo]');
    await red.identificarse('admin@demo.test');
    await pagina.evaluate((reloj) => window.prueba.iniciar(reloj), RELOJ);
    if (abrir) await pagina.evaluate((a) => window.prueba[a](), abrir);
    await fn(pagina);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
    await red.close();
  }
}

const caja = (p) => p.locator('kelo-messagebox_panel');
const textoCaja = (p) => caja(p).locator('.text').textContent();
const responder = (p, texto) => caja(p).locator('kelo-button', { hasText: texto }).click();
const fila = (e, texto) => e.locator('kelo-list .row', { hasText: texto });

async function escribir(p, e, id, texto) {
  await e.locator(`#${id}`).click();
  await p.keyboard.press('Control+A');
  await p.keyboard.type(texto);
}

/** The stored records of a kind, as the server has them. */
const servidor = (p, lectura) => p.evaluate((l) => window.prueba.ServicioTiempos[l](), lectura);
const formulario = (e) => e.evaluate((panel) => panel.formulario.obj());

describe('the client groups editor', () => {
  test('a group chosen from the client form: created there under a free name, it comes back into the form and is stored with the client', () =>
    conEditor('abrirClientes', async (p) => {
      const clientes = p.locator('quorvia-panel_cliente');
      await fila(clientes, 'Metalúrgica').click();
      await clientes.locator('#btnEditor_idGrupo').click();
      const grupos = p.locator('quorvia-panel_grupo');
      await fila(grupos, 'Industria').first().waitFor();
      await grupos.locator('#btnNuevo').click();
      await escribir(p, grupos, 'nombre', 'Industria');
      await escribir(p, grupos, 'codigo', 'IND2');
      await grupos.locator('#btnGuardar').click();
      await fila(grupos, 'Industria (1)').waitFor();
      await grupos.locator('#btnAceptarSeleccion').click();
      await grupos.waitFor({ state: 'detached' });
      const nuevo = (await servidor(p, 'getGruposEmpresa')).find((g) => g.codigo === 'IND2');
      assert.equal(nuevo?.nombre, 'Industria (1)');
      assert.equal((await formulario(clientes)).idGrupo, nuevo.idGrupo);
      const opciones = await clientes.evaluate((panel) =>
        panel.renderRoot.querySelector('kelo-select#idGrupo').data.map((o) => o.name),
      );
      assert.deepEqual(opciones.slice(1), ['Industria', 'Industria (1)', 'Sector público']);
      await clientes.locator('#btnGuardar').click();
      await p.waitForFunction(
        async (id) =>
          (await window.prueba.ServicioTiempos.getClientes()).find((c) => c.nombre.startsWith('Metalúrgica'))
            ?.idGrupo === id,
        nuevo.idGrupo,
      );
    }));

  test('cancelling the groups window leaves the client form as it was', () =>
    conEditor('abrirClientes', async (p) => {
      const clientes = p.locator('quorvia-panel_cliente');
      await fila(clientes, 'Metalúrgica').click();
      const antes = await formulario(clientes);
      await clientes.locator('#btnEditor_idGrupo').click();
      const grupos = p.locator('quorvia-panel_grupo');
      await fila(grupos, 'Sector público').click();
      await grupos.locator('kelo-button.cancel').click();
      await grupos.waitFor({ state: 'detached' });
      assert.deepEqual(await formulario(clientes), antes);
    }));

  const refusals = [
    {
      nombre: 'a group that still has clients is not deleted',
      hacer: async (p, e) => {
        await fila(e, 'Industria').click();
        await e.locator('#btnEliminar').click();
        await caja(p).waitFor();
        await responder(p, 'Sí');
      },
      mensaje: /El grupo tiene clientes/,
      despues: async (p, e) => {
        assert.equal(await fila(e, 'Industria').count(), 1);
        assert.equal((await servidor(p, 'getGruposEmpresa')).length, 2);
      },
    },
    {
      nombre: 'a change of a group another administrator deleted meanwhile keeps what was typed',
      hacer: async (p, e) => {
        await e.locator('#btnNuevo').click();
        await escribir(p, e, 'nombre', 'Sanidad');
        await e.locator('#btnGuardar').click();
        await fila(e, 'Sanidad').waitFor();
        const { idGrupo } = await formulario(e);
        await p.evaluate((id) => window.prueba.ServicioTiempos.delGrupo(id), idGrupo);
        await escribir(p, e, 'descripcion', 'Hospitales y centros de salud');
        await e.locator('#btnGuardar').click();
      },
      mensaje: /No existe el registro/,
      despues: async (_p, e) => {
        const f = await formulario(e);
        assert.deepEqual([f.nombre, f.descripcion], ['Sanidad', 'Hospitales y centros de salud']);
      },
    },
  ];
  for (const caso of refusals)
    test(caso.nombre, () =>
      conEditor('abrirGruposClientes', async (p) => {
        const e = p.locator('quorvia-panel_grupo');
        await caso.hacer(p, e);
        await caja(p).waitFor();
        assert.match(await textoCaja(p), caso.mensaje);
        await responder(p, 'Aceptar');
        await caso.despues(p, e);
      }),
    );
});

describe('the tags editor', () => {
  test('a tag disabled with its switch is stored so, stays listed while selected, is hidden by the filter afterwards and shown faded without it', () =>
    conEditor('abrirEtiquetas', async (p) => {
      const e = p.locator('quorvia-panel_etiqueta');
      await fila(e, 'Guardia').click();
      await e.locator('kelo-switch#deshabilitada').click();
      await e.locator('#btnGuardar').click();
      await p.waitForFunction(
        async () =>
          (await window.prueba.ServicioTiempos.getEtiquetas()).find((t) => t.idEtiqueta === 3)?.deshabilitada,
      );
      const stored = (await servidor(p, 'getEtiquetas')).find((t) => t.idEtiqueta === 3);
      assert.equal('habilitado' in stored, false);
      assert.equal(await fila(e, 'Guardia').count(), 1);
      await fila(e, 'Presencial').click();
      const filtro = e.locator('kelo-switch#ocultarDeshabilitados');
      await filtro.click();
      await filtro.click();
      await fila(e, 'Guardia').waitFor({ state: 'detached' });
      await filtro.click();
      const opacidad = await fila(e, 'Guardia')
        .locator('span')
        .first()
        .evaluate((s) => getComputedStyle(s).opacity);
      assert.equal(opacidad, '0.5');
    }));

  test('a blank name is refused before anything is sent', () =>
    conEditor('abrirEtiquetas', async (p) => {
      const e = p.locator('quorvia-panel_etiqueta');
      await e.locator('#btnNuevo').click();
      await escribir(p, e, 'nombre', '   ');
      await e.locator('#btnGuardar').click();
      await caja(p).waitFor();
      assert.match(await textoCaja(p), /Nombre/);
      await responder(p, 'Aceptar');
      assert.equal((await servidor(p, 'getEtiquetas')).length, 3);
    }));
});

describe("the editors' options menu", () => {
  for (const [abrir, etiqueta, tipo] of [
    ['abrirGruposClientes', 'quorvia-panel_grupo', 'GRUPO'],
    ['abrirEtiquetas', 'quorvia-panel_etiqueta', 'ETIQUETA'],
  ])
    test(`${etiqueta}: "Importar" opens the import wizard for its records`, () =>
      conEditor(abrir, async (p) => {
        const editor = p.locator(etiqueta);
        await editor.locator('kelo-list .row').first().waitFor();
        await editor.locator('#btnOpciones').click();
        await p.locator('kelo-context_menu_item', { hasText: 'Importar' }).click();
        const asistente = p.locator('yq-wizard_importacion');
        await asistente.waitFor();
        assert.equal(await asistente.evaluate((w) => w.controlador.definicion.tipo), tipo);
      }));
});

describe("the pickers' new and edit buttons", () => {
  const selector = (p, tipo) => p.locator(`quorvia-panel_seleccion_${tipo}`);
  const seleccionado = (s) =>
    s.evaluate((e) => e.lista.getData().find((f) => f.clave === e.lista.selected[0])?.texto);

  test('a tag created from the picker is saved by accepting the editor, and comes back selected', () =>
    conEditor(undefined, async (p) => {
      await p.evaluate(() => window.prueba.elegirEtiqueta(undefined, 1));
      const s = selector(p, 'etiqueta');
      await fila(s, 'Presencial').waitFor();
      await s.locator('#nuevo').click();
      const editor = p.locator('quorvia-panel_etiqueta');
      await escribir(p, editor, 'nombre', 'Nocturno');
      await editor.locator('#btnAceptarSeleccion').click();
      await editor.waitFor({ state: 'detached' });
      await p.waitForFunction(
        () => document.querySelector('quorvia-panel_seleccion_etiqueta').lista.selected.length === 1,
      );
      assert.equal(await seleccionado(s), 'Nocturno');
      await s.locator('#aceptar').click();
      const nueva = (await servidor(p, 'getEtiquetas')).find((t) => t.nombre === 'Nocturno');
      assert.equal(await p.evaluate(() => window.prueba.eleccion), nueva.idEtiqueta);
    }));

  test("a client edited from ana's picker opens on it and comes back renamed and selected; nothing selected warns", () =>
    conEditor(undefined, async (p) => {
      await p.evaluate(() => window.prueba.elegirCliente(2, 0));
      const s = selector(p, 'cliente');
      await s.locator('kelo-list .row').first().waitFor();
      await s.locator('#editar').click();
      await caja(p).waitFor();
      assert.match(await textoCaja(p), /Seleccione antes un cliente de la lista/i);
      await responder(p, 'Aceptar');
      const primero = await s.evaluate((e) => e.lista.getData().find((f) => e.idDe(f) !== undefined));
      await fila(s, primero.texto).click();
      await s.locator('#editar').click();
      const editor = p.locator('quorvia-panel_cliente');
      await editor.locator('kelo-input_text#nombre').waitFor();
      assert.equal((await formulario(editor)).idCliente, primero.cliente.idCliente);
      await escribir(p, editor, 'nombre', 'Cliente renombrado');
      await editor.locator('#btnAceptarSeleccion').click();
      // The change of a stored record is asked about, as on leaving it.
      await caja(p).waitFor();
      await responder(p, 'Sí');
      await editor.waitFor({ state: 'detached' });
      await p.waitForFunction(() => {
        const e = document.querySelector('quorvia-panel_seleccion_cliente');
        return e.lista.getData().some((f) => f.texto === 'Cliente renombrado');
      });
      assert.equal(await seleccionado(s), 'Cliente renombrado');
    }));

  test("a cost centre's fixed activities offer neither button", () =>
    conEditor(undefined, async (p) => {
      const fijas = await p.evaluate(async () =>
        (await window.prueba.ServicioTiempos.getActividades(true)).slice(0, 2),
      );
      await p.evaluate((f) => window.prueba.elegirActividad(f, 0), fijas);
      const s = selector(p, 'actividad');
      await s.locator('kelo-list .row').first().waitFor();
      assert.deepEqual([await s.locator('#nuevo').count(), await s.locator('#editar').count()], [0, 0]);
    }));
});

describe("the configuration's default tag", () => {
  test('a tag created in the editor its button opens becomes the default, listed in the select', () =>
    conEditor('abrirConfiguracion', async (p) => {
      const cfg = p.locator('quorvia-panel_configuracion_tiempos');
      await cfg.locator('#btnEtiquetas').click();
      const editor = p.locator('quorvia-panel_etiqueta');
      await fila(editor, 'Presencial').waitFor();
      assert.equal((await formulario(editor)).idEtiqueta, 1);
      await editor.locator('#btnNuevo').click();
      await escribir(p, editor, 'nombre', 'Nocturno');
      await editor.locator('#btnAceptarSeleccion').click();
      await editor.waitFor({ state: 'detached' });
      const nueva = (await servidor(p, 'getEtiquetas')).find((t) => t.nombre === 'Nocturno');
      await p.waitForFunction(
        (id) =>
          document.querySelector('quorvia-panel_configuracion_tiempos').formulario.valores
            .idEtiquetaPorDefecto === id,
        nueva.idEtiqueta,
      );
      const opciones = await cfg.evaluate((panel) =>
        panel.renderRoot.querySelector('kelo-select#idEtiquetaPorDefecto').data.map((o) => o.name),
      );
      assert.ok(opciones.includes('Nocturno'), opciones.join(', '));
    }));
});
