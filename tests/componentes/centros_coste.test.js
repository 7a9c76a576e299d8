// The cost-centre editor in a real browser over the service simulator, signed in as the administrator:
// duplicating (a proposed free name, a blank answer that stops, the team copied), blocking several that
// stops where the server refuses and names it, and the server's refusals of a save that keep the form.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/tiempos.html';
const RELOJ = '2026-03-02T08:00:00Z';

/** A page signed in as the administrator with the editor open; no error may reach the page. */
async function conEditor(fn) {
  const red = await simuladorParaPagina({ reloj: RELOJ });
  const { pagina, errores, cerrar } = await abrirPagina(RUTA);
  try {
    await red.exponer(pagina);
    await pagina.waitForSelector('body[data-listo]');
    await red.identificarse('admin@demo.test');
    await pagina.evaluate((reloj) => window.prueba.iniciar(reloj), RELOJ);
    await pagina.evaluate(() => window.prueba.abrirCentrosCoste());
    await fn(pagina, red);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
    await red.close();
  }
}

const editor = (p) => p.locator('quorvia-panel_centro_coste');
const fila = (p, texto) => editor(p).locator('kelo-list .row', { hasText: texto });
const caja = (p) => p.locator('kelo-messagebox_panel');
const textoCaja = (p) => caja(p).locator('.text').textContent();
const responder = (p, texto) => caja(p).locator('kelo-button', { hasText: texto }).click();
/** The stored cost centres, as the server has them. */
const servidor = (p) =>
  p.evaluate(async () => (await window.prueba.ServicioTiempos.getCentrosCoste(true)) ?? []);
const estado = (p) =>
  p.evaluate(() => {
    const e = window.prueba.centrosCoste();
    return { seleccionada: e.idSeleccionada, formulario: e.formulario.obj() };
  });

/** Opens the list's menu on the row and picks the entry whose text is `opcion`. */
async function menu(p, texto, opcion) {
  await fila(p, texto).first().click({ button: 'right' });
  await p.locator('kelo-context_menu_item').first().waitFor();
  const items = p.locator('kelo-context_menu_item');
  const textos = await items.evaluateAll((l) => l.map((i) => i.text));
  await items.nth(textos.indexOf(opcion)).click();
}

async function escribir(p, id, texto) {
  const campo = editor(p).locator(`kelo-input_text#${id}`);
  await campo.click();
  await p.keyboard.press('Control+A');
  await p.keyboard.type(texto);
}

describe('duplicating a cost centre', () => {
  test('proposes a name no other cost centre has, stores the copy with the team, and a blank answer stops', () =>
    conEditor(async (p) => {
      const antes = (await servidor(p)).length;
      await menu(p, 'Pasarela peatonal sobre el Gállego', 'Duplicar');
      const nombre = p.locator('kelo-textbox_panel kelo-input_text');
      await nombre.waitFor();
      assert.equal(await nombre.evaluate((e) => e.value), 'Pasarela peatonal sobre el Gállego (1)');
      await p.locator('kelo-textbox_panel kelo-button.confirm').click();
      // the original's team has others than the user: whether to tell them is asked
      await caja(p).waitFor();
      assert.match(await textoCaja(p), /notificación/);
      await responder(p, 'No');
      await p.waitForFunction(() => window.prueba.centrosCoste().formulario.idCentroCoste > 36);
      const copia = (await servidor(p)).find((c) => c.nombre === 'Pasarela peatonal sobre el Gállego (1)');
      assert.ok(copia, 'the copy is stored');
      assert.equal((await estado(p)).seleccionada, copia.idCentroCoste);
      assert.deepEqual([copia.cerrado, copia.bloqueado, copia.idCliente], [false, false, 1]);
      const equipo = await p.evaluate(
        (id) => window.prueba.ServicioTiempos.getEquipo(id, true),
        copia.idCentroCoste,
      );
      assert.deepEqual(equipo.map((m) => `${m.idPersonal}:${m.rol}`).sort(), [
        '1:SOCIO',
        '2:USUARIO',
        '4:MANAGER',
      ]);

      await menu(p, 'Pasarela peatonal sobre el Gállego (1)', 'Duplicar');
      await nombre.waitFor();
      assert.equal(await nombre.evaluate((e) => e.value), 'Pasarela peatonal sobre el Gállego (2)');
      await nombre.click();
      await p.keyboard.press('Control+A');
      await p.keyboard.type('   ');
      await p.locator('kelo-textbox_panel kelo-button.confirm').click();
      await p.waitForTimeout(200);
      assert.equal((await servidor(p)).length, antes + 1);
    }));
});

describe('blocking several cost centres', () => {
  test('blocks one by one and stops at the one the server refuses, naming it; those before stay blocked', () =>
    conEditor(async (p) => {
      // another administrator deletes the second one meanwhile
      await p.evaluate(() => window.prueba.ServicioTiempos.delCentroCoste(5));
      await fila(p, 'Formación interna').click();
      await fila(p, 'Gestión administrativa').click({ modifiers: ['Control'] });
      await fila(p, 'Nóminas y seguros sociales').click({ modifiers: ['Control'] });
      await menu(p, 'Formación interna', 'Bloquear');
      await caja(p).waitFor();
      assert.match(await textoCaja(p), /no podrá apuntar nuevas horas/);
      await responder(p, 'Sí');
      await caja(p).locator('.text', { hasText: 'Gestión' }).waitFor();
      assert.match(await textoCaja(p), /No se ha podido bloquear\.\nGestión administrativa: .*No existe/);
      await responder(p, 'Aceptar');
      const bloqueados = (await servidor(p)).filter((c) => [4, 24].includes(c.idCentroCoste));
      assert.deepEqual(bloqueados.map((c) => `${c.idCentroCoste}:${c.bloqueado}`).sort(), [
        '24:false',
        '4:true',
      ]);
    }));
});

describe("the server's refusals of a save keep the form", () => {
  const casos = [
    {
      nombre: 'a code another cost centre has',
      preparar: (p) => escribir(p, 'codigo', 'P-102'),
      mensaje: /El código P-102 ya es de Nave logística Plaza/,
      campo: ['codigo', 'P-102'],
    },
    {
      nombre: 'a cost centre deleted by another administrator meanwhile',
      preparar: async (p) => {
        await p.evaluate(() => window.prueba.ServicioTiempos.delCentroCoste(5));
        await escribir(p, 'nombre', 'Gestión de compras');
      },
      mensaje: /No existe el centro de coste 5/,
      campo: ['nombre', 'Gestión de compras'],
    },
  ];
  for (const caso of casos)
    test(caso.nombre, () =>
      conEditor(async (p) => {
        await fila(p, 'Gestión administrativa').click();
        await caso.preparar(p);
        await editor(p).locator('#btnGuardar').click();
        await caja(p).waitFor();
        assert.match(await textoCaja(p), caso.mensaje);
        await responder(p, 'Aceptar');
        const [campo, valor] = caso.campo;
        assert.equal((await estado(p)).formulario[campo], valor);
      }),
    );

  test('a name is capped at 50 characters, and a new cost centre without a name is not sent', () =>
    conEditor(async (p) => {
      await editor(p).locator('#btnNuevo').click();
      await escribir(p, 'nombre', 'x'.repeat(51));
      assert.equal((await estado(p)).formulario.nombre, 'x'.repeat(50));
      await escribir(p, 'nombre', ' ');
      await editor(p).locator('#btnGuardar').click();
      await caja(p).waitFor();
      assert.match(await textoCaja(p), /Nombre/);
    }));
});

/** A page signed in as the administrator with one of the catalogue editors open. */
const conCatalogo = (abrir, fn) =>
  conEditor(async (p, red) => {
    await p.evaluate((a) => window.prueba[a](), abrir);
    await fn(p, red);
  });
const catalogo = (p, tag) => p.locator(tag);

describe('the clients editor', () => {
  const casos = [
    [
      'a new client named like another',
      'nuevo',
      'Metalúrgica del Ebro S.A.',
      'Metalúrgica del Ebro S.A. (1)',
    ],
    [
      'a client renamed like another keeps a free name',
      'Metalúrgica',
      'Hospital Universitario Demo',
      'Hospital Universitario Demo (1)',
    ],
  ];
  for (const [nombre, cual, escrito, guardado] of casos)
    test(`${nombre} is stored as "${guardado}"`, () =>
      conCatalogo('abrirClientes', async (p) => {
        const e = catalogo(p, 'quorvia-panel_cliente');
        if (cual === 'nuevo') await e.locator('#btnNuevo').click();
        else await e.locator('kelo-list .row', { hasText: cual }).click();
        const campo = e.locator('kelo-input_text#nombre');
        await campo.click();
        await p.keyboard.press('Control+A');
        await p.keyboard.type(escrito);
        await e.locator('#btnGuardar').click();
        await p.waitForFunction(
          async (n) => (await window.prueba.ServicioTiempos.getClientes()).some((c) => c.nombre === n),
          guardado,
        );
      }));
});

describe('the activities editor', () => {
  for (const [respuesta, tipo] of [
    ['No', 'NORMAL'],
    ['Sí', 'COMUN'],
  ])
    test(`making a normal activity common asks first; "${respuesta}" leaves it ${tipo}`, () =>
      conCatalogo('abrirActividades', async (p) => {
        const e = catalogo(p, 'quorvia-panel_actividad');
        await e.locator('kelo-list .row', { hasText: 'Diseño' }).click();
        await e.evaluate((panel) => panel.renderRoot.querySelector('kelo-select#tipo').setValue('COMUN'));
        await e.locator('#btnGuardar').click();
        await caja(p).waitFor();
        assert.match(await textoCaja(p), /se asignan a todos los departamentos/);
        await responder(p, respuesta);
        await p.waitForTimeout(300);
        const diseno = (await p.evaluate(() => window.prueba.ServicioTiempos.getActividades(true))).find(
          (a) => a.idActividad === 1,
        );
        assert.equal(diseno.tipo, tipo);
      }));
});

describe("the cost-centre picker over ana's cost centres", () => {
  const selector = (p) => p.locator('quorvia-panel_seleccion_centro_coste');
  const filas = (p) =>
    selector(p).evaluate((e) => e.lista.getData().map((f) => `${'  '.repeat(f.nivel)}${f.texto}`));

  test('a tree by department and work type; departments cannot be chosen, a cost centre is given back', () =>
    conEditor(async (p) => {
      await p.evaluate(() => window.prueba.elegirCentroCoste(2, 0));
      await selector(p).locator('kelo-list .row').first().waitFor();
      const arbol = await filas(p);
      const posicion = arbol.findIndex((f) => f.trim() === 'P-101 - Pasarela peatonal sobre el Gállego');
      assert.ok(posicion > 0, arbol.join('\n'));
      // under its work type, one level deeper
      assert.equal(arbol[posicion - 1].trim(), 'Gestión de proyecto');
      assert.ok(arbol[posicion].search(/\S/) > arbol[posicion - 1].search(/\S/));
      assert.ok(!arbol.some((f) => f.includes('Reforma de quirófanos')), 'no closed cost centre');
      // only the search's matches and their parents stay
      await selector(p).locator('#buscar').click();
      await p.keyboard.type('p-10');
      await p.waitForTimeout(300);
      const buscados = await filas(p);
      assert.ok(
        buscados.filter((f) => f.includes(' - ')).every((f) => f.includes('P-10')),
        buscados.join('\n'),
      );
      // a department row is not a choice
      await selector(p).locator('kelo-list .row').first().click();
      await selector(p).locator('#aceptar').click();
      await caja(p).waitFor();
      assert.match(await textoCaja(p), /Seleccione antes un proyecto de la lista/);
      await responder(p, 'Aceptar');
      // arrow down from the search goes to the first cost centre; a double click takes it
      await selector(p).locator('#buscar').click();
      await p.keyboard.press('ArrowDown');
      const elegido = await selector(p).evaluate((e) => e.lista.selected[0]);
      assert.equal(typeof elegido, 'number');
      await selector(p).locator('kelo-list .row', { hasText: 'P-10' }).first().dblclick();
      assert.equal(await p.evaluate(() => window.prueba.eleccion), elegido);
    }));
});

describe("one person's cost centres", () => {
  const asignacion = (p) => p.locator('quorvia-panel_asignacion_centro_coste');
  const asignados = (p) =>
    asignacion(p).evaluate((e) =>
      e.renderRoot
        .querySelector('#asignados')
        .getData()
        .map((f) => `${f.idCentroCoste}:${f.rol}`)
        .sort(),
    );

  test('a save adds the new ones as team members and keeps the roles the person had', () =>
    conEditor(async (p) => {
      await p.evaluate(() => window.prueba.abrirAsignacion());
      await asignacion(p).locator('#personas .row', { hasText: 'Javier' }).click();
      await p.waitForFunction(
        () =>
          document
            .querySelector('quorvia-panel_asignacion_centro_coste')
            ?.renderRoot.querySelector('#asignados')
            ?.getData().length > 0,
      );
      const antes = await asignados(p);
      assert.ok(antes.includes('1:MANAGER'), antes.join(' '));
      await asignacion(p).locator('#disponibles .row', { hasText: 'Gestión administrativa' }).dblclick();
      await asignacion(p).locator('#btnGuardar').click();
      await caja(p).waitFor();
      assert.match(await textoCaja(p), /notificación/);
      await responder(p, 'No');
      await p.waitForFunction(() =>
        document
          .querySelector('quorvia-panel_asignacion_centro_coste')
          .renderRoot.querySelector('#asignados')
          .getData()
          .some((f) => f.idCentroCoste === 5),
      );
      assert.deepEqual(await asignados(p), [...antes, '5:USUARIO'].sort());
      const guardados = await p.evaluate(async () =>
        (await window.prueba.ServicioTiempos.getEquiposAsignados(4))
          .map((m) => `${m.idCentroCoste}:${m.rol}`)
          .sort(),
      );
      // the server also keeps those of closed cost centres, which the lists do not show
      for (const m of [...antes, '5:USUARIO']) assert.ok(guardados.includes(m), `${m} stored`);
      assert.equal(await asignacion(p).evaluate((e) => e.existenCambios()), false);
    }));
});

describe('the ICAC data of a cost centre', () => {
  const icac = (p) => p.locator('quorvia-panel_centro_coste_icac');
  const leer = (p) =>
    icac(p).evaluate((e) => ({
      periodo: e.renderRoot.querySelector('#periodo').getValue(),
      tipo: e.renderRoot.querySelector('#tipoTrabajo').getValue(),
      bloqueados: ['#periodo', '#tipoTrabajo'].map((s) => e.renderRoot.querySelector(s).disabled),
      boton: e.renderRoot.querySelector('#aceptar').textContent.trim(),
    }));

  test('empty data starts on last campaign and other work; once reported, it is stored', () =>
    conEditor(async (p) => {
      await p.evaluate(() => window.prueba.abrirIcac(2, false));
      await icac(p).locator('#seReporta').waitFor();
      assert.deepEqual(await leer(p), {
        periodo: '25-26',
        tipo: 'OTROS',
        bloqueados: [true, true],
        boton: 'Aceptar',
      });
      await icac(p).locator('#seReporta').click();
      assert.deepEqual((await leer(p)).bloqueados, [false, false]);
      await icac(p).locator('#aceptar').click();
      await p.evaluate(() => window.prueba.cerrada);
      const guardado = await p.evaluate(() => window.prueba.ServicioTiempos.getCentroCosteICAC(2));
      assert.deepEqual(
        [guardado.seReporta, guardado.periodo, guardado.tipoTrabajo],
        [true, '25-26', 'OTROS'],
      );
    }));

  test('a closed cost centre only shows its data, and its button closes', () =>
    conEditor(async (p) => {
      await p.evaluate(() => window.prueba.abrirIcac(6, true));
      await icac(p).locator('#seReporta').waitFor();
      assert.equal(
        await icac(p)
          .locator('#seReporta')
          .evaluate((e) => e.disabled),
        true,
      );
      assert.equal((await leer(p)).boton, 'Cerrar');
      await icac(p).locator('#aceptar').click();
      await p.evaluate(() => window.prueba.cerrada);
    }));
});

describe('the route state of the cost-centre editor', () => {
  test('a route naming a cost centre the cache lacks loads it and selects it', async () => {
    const red = await simuladorParaPagina({ reloj: RELOJ });
    const { pagina: p, errores, cerrar } = await abrirPagina(RUTA);
    try {
      await red.exponer(p);
      await p.waitForSelector('body[data-listo]');
      // ana's store holds only the cost centres of her teams
      await red.identificarse('ana@demo.test');
      await p.evaluate((reloj) => window.prueba.iniciar(reloj), RELOJ);
      await p.evaluate(() => window.prueba.abrirCentrosCoste());
      await p.evaluate(() => window.prueba.centrosCoste().setEstadoRuta('12'));
      await p.waitForFunction(() => window.prueba.centrosCoste().getEstadoRuta() === '12');
      assert.equal(
        await p.evaluate(() => window.prueba.centrosCoste().formulario.nombre),
        'Auditoría ISO 9001 Aceros Calibrados',
      );
      assert.deepEqual(errores, []);
    } finally {
      await cerrar();
      await red.close();
    }
  });
});

describe('importing time sheets from the cost-centre editor', () => {
  test('its options offer the cost-centre and the time-sheet imports; the latter opens the wizard on its kind', () =>
    conEditor(async (p) => {
      await editor(p).locator('#btnOpciones').click();
      await p.locator('kelo-context_menu').waitFor();
      const entradas = await p
        .locator('kelo-context_menu kelo-context_menu_item')
        .evaluateAll((items) => items.map((i) => i.text));
      assert.deepEqual(entradas.slice(0, 3), ['Exportar a Excel', 'Importar', 'Importar partes de tiempo']);
      await p.locator('kelo-context_menu_item', { hasText: 'Importar partes de tiempo' }).click();
      const wizard = p.locator('yq-wizard_importacion');
      await wizard.waitFor();
      await p.waitForFunction(() =>
        document.querySelector('yq-wizard_importacion')?.getTitle().includes('(1/3)'),
      );
      assert.equal(
        await wizard.evaluate((w) => [w.getTitle(), w.controlador.definicion.tipo].join(' | ')),
        'Importación - Parte de tiempo - Origen (1/3) | PARTE_TIEMPO',
      );
    }));
});

describe('closing cost centres without recent entries', () => {
  const panel = (p) => p.locator('quorvia-panel_cerrar_centros_coste');
  const filas = (p) =>
    panel(p).evaluate((e) =>
      e.renderRoot
        .querySelector('kelo-list')
        .getData()
        .map((f) => f.centro.nombre),
    );

  test('a search by day and filters, the chosen ones closed today and gone from the list', () =>
    conEditor(async (p) => {
      await editor(p).locator('#btnOpciones').click();
      await p.locator('kelo-context_menu_item', { hasText: 'sin uso' }).click();
      await panel(p).locator('#buscar').waitFor();
      // without a day nothing is searched
      await panel(p).evaluate((e) => (e.desde = ''));
      await panel(p).locator('#buscar').click();
      await caja(p).waitFor();
      assert.equal(await textoCaja(p), 'No se ha indicado un periodo de fechas válido');
      await responder(p, 'Aceptar');

      await panel(p).evaluate((e) => (e.desde = '2025-09-02'));
      await panel(p).locator('#buscar').click();
      await p.waitForTimeout(300);
      const todas = await filas(p);
      assert.ok(todas.length > 1, todas.join(', '));
      assert.match(await panel(p).locator('#titulo').textContent(), new RegExp(`\\(${todas.length}\\)`));
      assert.ok(
        await panel(p)
          .locator('#cerrar')
          .evaluate((b) => b.disabled),
        'nothing chosen, nothing to close',
      );
      await panel(p).locator('#seleccionarTodo').click();
      assert.match(await panel(p).locator('#cerrar').textContent(), new RegExp(`\\(${todas.length}\\)`));
      await panel(p).locator('#deseleccionarTodo').click();

      const elegido = todas[0];
      await panel(p).locator('kelo-list .row', { hasText: elegido }).click();
      await panel(p).locator('#cerrar').click();
      await caja(p).waitFor();
      assert.match(await textoCaja(p), /se ocultará/);
      await responder(p, 'Sí');
      await p.waitForTimeout(400);
      assert.ok(!(await filas(p)).includes(elegido), 'the closed one leaves the list');
      const guardado = (await servidor(p)).find((c) => c.nombre === elegido);
      assert.deepEqual([guardado?.cerrado, guardado?.fechaCierre?.slice(0, 10)], [true, '2026-03-02']);
    }));
});
