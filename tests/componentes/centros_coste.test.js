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

/**
 * A page signed in as the administrator (or as `email`) with an editor open (the cost centres unless
 * `abrir` names another, none for null); `preparar` changes the server's data first. No error may reach
 * the page.
 */
async function conEditor(fn, { email = 'admin@demo.test', abrir = 'abrirCentrosCoste', preparar } = {}) {
  const red = await simuladorParaPagina({ reloj: RELOJ });
  const { pagina, errores, cerrar } = await abrirPagina(RUTA);
  try {
    await red.exponer(pagina);
    await pagina.waitForSelector('body[data-listo]');
    preparar?.(red.sim.simulador.estado);
    // A support session (":staff;customer") cannot be remembered.
    await red.identificarse(email, 'demo', email.startsWith(':') ? { rm: 'false' } : {});
    await pagina.evaluate((reloj) => window.prueba.iniciar(reloj), RELOJ);
    if (abrir) await pagina.evaluate((abrir) => window.prueba[abrir](), abrir);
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

  test("the user's own cost centres come from the store and follow its changes between openings", () =>
    conEditor(async (p) => {
      const textos = async () => (await filas(p)).map((f) => f.trim());
      await p.evaluate(() => window.prueba.elegirCentroCoste(1, 1));
      await selector(p).locator('kelo-list .row').first().waitFor();
      assert.ok((await textos(p)).includes('P-101 - Pasarela peatonal sobre el Gállego'));
      // the one given is selected and described
      assert.equal(await selector(p).evaluate((e) => e.lista.selected[0]), 1);
      await selector(p).locator('#cancelar').click();
      assert.equal(await p.evaluate(() => window.prueba.eleccion), undefined);

      await p.evaluate(() => window.prueba.cambiarCentroCoste(1, { cerrado: true }));
      await p.evaluate(() => window.prueba.elegirCentroCoste(1, 0));
      await selector(p).locator('kelo-list .row').first().waitFor();
      assert.ok(!(await textos(p)).some((t) => t.includes('Pasarela peatonal sobre el Gállego')));
    }));
});

describe("the cost-centre picker's new and edit buttons", () => {
  const selector = (p) => p.locator('quorvia-panel_seleccion_centro_coste');
  const seleccionado = (p) =>
    selector(p).evaluate((e) => e.lista.getData().find((f) => f.clave === e.lista.selected[0])?.texto);
  /** Marta's picker (the administrator's own cost centres), on the footbridge. */
  const abrirPicker = async (p) => {
    await p.evaluate(() => window.prueba.elegirCentroCoste(1, 1));
    await selector(p).locator('kelo-list .row').first().waitFor();
    assert.equal(await seleccionado(p), 'P-101 - Pasarela peatonal sobre el Gállego');
  };
  /** A new cost centre typed in the editor opened from the picker: name, kind, department and work type. */
  const escribirNuevo = async (p, nombre) => {
    await escribir(p, 'nombre', nombre);
    for (const [id, valor] of [
      ['tipoCentroCoste', 'PROYECTO'],
      ['idDepartamento', 4],
      ['idTipoTrabajo', 3],
    ])
      await editor(p).evaluate(
        async (e, [id, valor]) => {
          await e.updateComplete;
          e.renderRoot.querySelector(`kelo-select#${id}`).setValue(valor);
          await e.updateComplete;
        },
        [id, valor],
      );
  };
  const lecturasListas = (red) =>
    red.peticiones
      .map((r) => r.ruta.replace(/.*\/(centrocoste\w*)\/(true|false)$/, '$1'))
      .filter((r) => /^centrocoste(Visible|Asignado)?$/.test(r))
      .sort();

  test('a new cost centre joined from the editor comes back selected; one outside her teams leaves the previous choice', () =>
    conEditor(
      async (p, red) => {
        await abrirPicker(p);
        // created and accepted without joining its team: the lists are read again, it is not hers
        await selector(p).locator('#nuevo').click();
        await escribirNuevo(p, 'Muelle de carga');
        red.peticiones.length = 0;
        await editor(p).locator('#btnAceptarSeleccion').click();
        await editor(p).waitFor({ state: 'detached' });
        for (let i = 0; i < 100 && lecturasListas(red).length < 3; i++) await p.waitForTimeout(50);
        assert.deepEqual(lecturasListas(red), ['centrocoste', 'centrocosteAsignado', 'centrocosteVisible']);
        // the tree is built again from them
        await p.waitForTimeout(300);
        assert.equal(await seleccionado(p), 'P-101 - Pasarela peatonal sobre el Gállego');
        assert.ok(
          !(await selector(p).evaluate((e) => e.lista.getData().some((f) => f.texto.includes('Muelle')))),
        );

        // another one, whose team she joins from the editor before accepting it
        await selector(p).locator('#nuevo').click();
        await escribirNuevo(p, 'Dique de abrigo');
        await editor(p).locator('#btnGuardar').click();
        await p.waitForFunction(() => window.prueba.centrosCoste().idSeleccionada > 0);
        await editor(p).locator('#btnEquipo').click();
        const equipo = p.locator('quorvia-panel_equipo_centro_coste');
        await equipo.locator('#disponibles .row', { hasText: 'Marta' }).dblclick();
        // joining herself tells nobody: nothing is asked
        await equipo.locator('#aceptar').click();
        await equipo.waitFor({ state: 'detached' });
        await editor(p).locator('#btnAceptarSeleccion').click();
        await editor(p).waitFor({ state: 'detached' });
        const dique = (await servidor(p)).find((c) => c.nombre === 'Dique de abrigo');
        await p.waitForFunction(
          (id) => document.querySelector('quorvia-panel_seleccion_centro_coste').lista.selected[0] === id,
          dique.idCentroCoste,
        );
        assert.match(await seleccionado(p), /Dique de abrigo$/);
        await selector(p).locator('#aceptar').click();
        assert.equal(await p.evaluate(() => window.prueba.eleccion), dique.idCentroCoste);
      },
      { abrir: null },
    ));

  test('editing the selected one renames it in the tree; cancelling the editor keeps the choice', () =>
    conEditor(
      async (p) => {
        await abrirPicker(p);
        // opened on the selected one; another chosen there and the window cancelled
        await selector(p).locator('#editar').click();
        await p.waitForFunction(() => window.prueba.centrosCoste()?.idSeleccionada === 1);
        await fila(p, 'Gestión administrativa').click();
        await editor(p).locator('#btnCancelarSeleccion').click();
        await editor(p).waitFor({ state: 'detached' });
        await p.waitForFunction(
          () => document.querySelector('quorvia-panel_seleccion_centro_coste').lista.selected.length === 1,
        );
        assert.equal(await seleccionado(p), 'P-101 - Pasarela peatonal sobre el Gállego');

        await selector(p).locator('#editar').click();
        await p.waitForFunction(() => window.prueba.centrosCoste()?.idSeleccionada === 1);
        await escribir(p, 'nombre', 'Pasarela del Gállego');
        await editor(p).locator('#btnAceptarSeleccion').click();
        // the change of a stored cost centre is asked about, as on leaving it
        await caja(p).waitFor();
        await responder(p, 'Sí');
        await editor(p).waitFor({ state: 'detached' });
        await p.waitForFunction(() =>
          document
            .querySelector('quorvia-panel_seleccion_centro_coste')
            .lista.getData()
            .some((f) => f.texto === 'P-101 - Pasarela del Gállego'),
        );
        assert.equal(await seleccionado(p), 'P-101 - Pasarela del Gállego');
        assert.equal((await servidor(p)).find((c) => c.idCentroCoste === 1).nombre, 'Pasarela del Gállego');
      },
      { abrir: null },
    ));

  for (const [quien, email, idPersonal, botones] of [
    ['the administrator', 'admin@demo.test', 1, 2],
    ['ana, who may not change cost centres,', 'ana@demo.test', 2, 0],
  ])
    test(`${quien} is offered ${botones ? 'both buttons' : 'neither button'}`, () =>
      conEditor(
        async (p) => {
          await p.evaluate((id) => window.prueba.elegirCentroCoste(id, 0), idPersonal);
          await selector(p).locator('kelo-list .row').first().waitFor();
          assert.equal(await selector(p).locator('#nuevo, #editar').count(), botones);
        },
        { email, abrir: null },
      ));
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

  const elegir = async (p, nombre) => {
    await asignacion(p).locator('#personas .row', { hasText: nombre }).click();
    await p.waitForFunction(
      () =>
        document
          .querySelector('quorvia-panel_asignacion_centro_coste')
          ?.renderRoot.querySelector('#asignados')
          ?.getData().length > 0,
    );
  };
  /** Opens the menu of a row of one of the lists and picks an entry. */
  const menuRol = async (p, lista, texto, opcion) => {
    await asignacion(p).locator(`#${lista} .row`, { hasText: texto }).click({ button: 'right' });
    await p.locator('kelo-context_menu_item', { hasText: opcion }).click();
  };
  const roles = (p, idPersonal) =>
    p.evaluate(
      async (id) =>
        (await window.prueba.ServicioTiempos.getEquiposAsignados(id))
          .map((m) => `${m.idCentroCoste}:${m.rol}`)
          .sort(),
      idPersonal,
    );
  const esperarRol = (p, m) =>
    p.waitForFunction(
      (m) =>
        document
          .querySelector('quorvia-panel_asignacion_centro_coste')
          .renderRoot.querySelector('#asignados')
          .getData()
          .some((f) => `${f.idCentroCoste}:${f.rol}` === m),
      m,
    );

  test("the role menu: an assigned one's role set; an available one assigned, saved, then given the role", () =>
    conEditor(async (p) => {
      await p.evaluate(() => window.prueba.abrirAsignacion());
      await elegir(p, 'Javier');
      // javier is a manager: no question about his own role
      await menuRol(p, 'asignados', 'Nave logística Plaza', 'Asignar como socio');
      await esperarRol(p, '2:SOCIO');
      assert.ok((await roles(p, 4)).includes('2:SOCIO'));

      await menuRol(p, 'disponibles', 'Gestión administrativa', 'Asignar como responsable');
      await caja(p).waitFor();
      assert.match(await textoCaja(p), /notificación/);
      await responder(p, 'No');
      await esperarRol(p, '5:MANAGER');
      const guardados = await roles(p, 4);
      assert.ok(guardados.includes('5:MANAGER') && guardados.includes('1:MANAGER'), guardados.join(' '));
      assert.equal(await asignacion(p).evaluate((e) => e.existenCambios()), false);
    }));

  test('pending edits not saved stop a role change; a user below manager is raised only when the administrator agrees', () =>
    conEditor(async (p) => {
      await p.evaluate(() => window.prueba.abrirAsignacion());
      await elegir(p, 'Ana');
      const antes = await roles(p, 2);

      // an unsaved move, and "No" to saving it: nothing is sent
      await asignacion(p).locator('#disponibles .row', { hasText: 'Gestión administrativa' }).dblclick();
      await menuRol(p, 'asignados', 'Formación interna', 'Asignar como usuario');
      await caja(p).waitFor();
      assert.match(await textoCaja(p), /guardar los cambios/);
      await responder(p, 'No');
      await p.waitForTimeout(200);
      assert.deepEqual(await roles(p, 2), antes);
      await asignacion(p).locator('#asignados .row', { hasText: 'Gestión administrativa' }).dblclick();

      // ana is a plain user: being a partner needs the manager's role, refused this time
      await menuRol(p, 'asignados', 'Formación interna', 'Asignar como socio');
      await caja(p).waitFor();
      assert.match(
        await textoCaja(p),
        /Ana .*como socio .*rol de responsable\.\n¿Desea modificar el rol de Ana/is,
      );
      await responder(p, 'No');
      await caja(p).locator('.text', { hasText: 'Cambios anulados' }).waitFor();
      await responder(p, 'Aceptar');
      await p.waitForTimeout(200);
      assert.deepEqual(await roles(p, 2), antes);
      const rolAna = () =>
        p.evaluate(
          async () =>
            (await window.prueba.ServicioCore.getPersonalEmpresa()).find((x) => x.idPersonal === 2)?.rol,
        );
      assert.equal(await rolAna(), 'USER');

      // and accepted: her role is raised, then the team role is set
      await menuRol(p, 'asignados', 'Formación interna', 'Asignar como socio');
      await caja(p).waitFor();
      await responder(p, 'Sí');
      await esperarRol(p, '4:SOCIO');
      assert.ok((await roles(p, 2)).includes('4:SOCIO'));
      assert.equal(await rolAna(), 'MANAGER');
      assert.equal(
        await p.evaluate(
          () => window.prueba.store.getState().core.personal.find((x) => x.idPersonal === 2)?.rol,
        ),
        'MANAGER',
      );
    }));
});

describe("a cost centre's team", () => {
  const equipo = (p) => p.locator('quorvia-panel_equipo_centro_coste');
  const miembros = (p) =>
    equipo(p).evaluate((e) =>
      e.renderRoot
        .querySelector('#equipo')
        .getData()
        .map((m) => `${m.nombre.split(' ')[0]}:${m.rol}`),
    );
  const menuMiembro = async (p, nombre, opcion) => {
    await equipo(p).locator('#equipo .row', { hasText: nombre }).click({ button: 'right' });
    await p.locator('kelo-context_menu_item', { hasText: opcion }).click();
  };
  const guardado = (p) =>
    p.evaluate(async () =>
      (await window.prueba.ServicioTiempos.getEquipo(1, true)).map((m) => `${m.idPersonal}:${m.rol}`).sort(),
    );

  test("the members' menu; a team stored meanwhile merged with the user's changes, which win; the merge saved", () =>
    conEditor(async (p) => {
      await p.evaluate(() => window.prueba.abrirEquipo(1));
      await equipo(p).locator('#equipo .row', { hasText: 'Ana' }).waitFor();
      assert.deepEqual(await miembros(p), ['Ana:USUARIO', 'Javier:MANAGER', 'Marta:SOCIO']);

      await equipo(p).locator('#equipo .row', { hasText: 'Ana' }).click({ button: 'right' });
      await p.locator('kelo-context_menu_item').first().waitFor();
      assert.deepEqual(await p.locator('kelo-context_menu_item').evaluateAll((l) => l.map((i) => i.text)), [
        'Editar...',
        'Sacar del equipo',
        '-',
        'Asignar rol: socio',
        'Asignar rol: responsable',
        'Asignar rol: miembro del equipo',
      ]);
      await p.locator('kelo-context_menu_item', { hasText: 'Asignar rol: responsable' }).click();
      await menuMiembro(p, 'Javier', 'Sacar del equipo');
      await equipo(p).locator('#disponibles .row', { hasText: 'Pablo' }).dblclick();
      assert.deepEqual(await miembros(p), ['Ana:MANAGER', 'Marta:SOCIO', 'Pablo:USUARIO']);

      // meanwhile another administrator makes Marta a member and Javier a partner, and adds Raúl
      await p.evaluate(() =>
        window.prueba.cambiarEquipo(1, [
          { idPersonal: 1, rol: 'USUARIO' },
          { idPersonal: 2, rol: 'SOCIO' },
          { idPersonal: 4, rol: 'SOCIO' },
          { idPersonal: 9, rol: 'USUARIO' },
        ]),
      );
      await p.waitForFunction(() =>
        document
          .querySelector('quorvia-panel_equipo_centro_coste')
          .renderRoot.querySelector('#equipo')
          .getData()
          .some((m) => m.idPersonal === 9),
      );
      assert.deepEqual(await miembros(p), ['Ana:MANAGER', 'Marta:USUARIO', 'Pablo:USUARIO', 'Raúl:USUARIO']);

      await equipo(p).locator('#aceptar').click();
      await caja(p).waitFor();
      assert.match(await textoCaja(p), /notificación/);
      await responder(p, 'No');
      assert.equal(await p.evaluate(() => window.prueba.cerrada), true);
      assert.deepEqual(await guardado(p), ['1:USUARIO', '2:MANAGER', '6:USUARIO', '9:USUARIO']);
    }));

  test("the menu's edit opens the person in the people editor", () =>
    conEditor(async (p) => {
      await p.evaluate(() => window.prueba.abrirEquipo(1));
      await menuMiembro(p, 'Javier', 'Editar...');
      const personal = p.locator('quorvia-panel_personal');
      await personal.waitFor();
      await p.waitForFunction(() => document.querySelector('quorvia-panel_personal')?.idSeleccionada === 4);
    }));
});

describe("the editors' extra fields, change log and budgets", () => {
  /** One text field of each kind, as the company defines them. */
  const definir = (estado) =>
    estado.organizacion.camposExtra.push(
      ...['CENTRO_DE_COSTE', 'ACTIVIDAD', 'CLIENTE'].map((tipoEntidad, i) => ({
        idCampoExtra: 50 + i,
        tipoEntidad,
        nombre: 'Referencia',
        constante: 'REFERENCIA',
        descripcion: '',
        tipoDato: 'STRING',
        orden: 1,
        porDefecto: '',
        minimo: '',
        maximo: '',
        fija: false,
      })),
    );
  const EDITORES = [
    {
      nombre: 'cost centres',
      abrir: 'abrirCentrosCoste',
      etiqueta: 'quorvia-panel_centro_coste',
      fila: 'Formación interna',
      registro: (estado) => estado.tiempos.centrosCoste.find((c) => c.idCentroCoste === 4),
    },
    {
      nombre: 'activities',
      abrir: 'abrirActividades',
      etiqueta: 'quorvia-panel_actividad',
      fila: 'Diseño',
      registro: (estado) => estado.tiempos.actividades.find((a) => a.nombre === 'Diseño'),
    },
    {
      nombre: 'clients',
      abrir: 'abrirClientes',
      etiqueta: 'quorvia-panel_cliente',
      fila: 'Ayuntamiento',
      registro: (estado) => estado.tiempos.clientes.find((c) => c.nombre.startsWith('Ayuntamiento')),
    },
  ];

  for (const e of EDITORES) {
    test(`${e.nombre}: an extra value typed is a pending change and is stored; in a support session the record's log shows it`, () =>
      conEditor(
        async (p, red) => {
          const editor = p.locator(e.etiqueta);
          await editor.locator('kelo-list .row', { hasText: e.fila }).first().click();
          const campo = editor.locator('yq-panel_propiedades_extra kelo-input_text#REFERENCIA');
          await campo.click();
          await p.keyboard.type('R-17');
          assert.equal(await editor.evaluate((x) => x.existenCambios()), true);
          await editor.locator('#btnGuardar').click();
          await p.waitForFunction((t) => !document.querySelector(t).existenCambios(), e.etiqueta);
          const guardado = e.registro(red.sim.simulador.estado);
          assert.equal(JSON.parse(guardado.propiedadesExtra).Referencia, 'R-17');

          await editor.locator('#btnOpciones').click();
          await p.locator('kelo-context_menu_item', { hasText: 'Ver log' }).click();
          const log = p.locator('yq-panel_log_entidades');
          await log.locator('#entradas .row').first().waitFor();
          assert.equal(await log.locator('#entradas .row').count(), 1);
          await log.locator('#cambios .row').first().waitFor();
          assert.deepEqual((await log.locator('#cambios .row').first().innerText()).split('\n'), [
            'Referencia',
            '—',
            'R-17',
          ]);
        },
        { email: ':soporte@quorvia.test;admin@demo.test', abrir: e.abrir, preparar: definir },
      ));
  }

  test('a value the company no longer defines is refused by the server and the form keeps it', () =>
    conEditor(
      async (p, red) => {
        const editor = p.locator('quorvia-panel_cliente');
        await editor.locator('kelo-list .row', { hasText: 'Ayuntamiento' }).first().click();
        await editor.locator('yq-panel_propiedades_extra kelo-input_text#REFERENCIA').click();
        await p.keyboard.type('R-18');
        // meanwhile the field is removed on the server
        red.sim.simulador.estado.organizacion.camposExtra.length = 0;
        await editor.locator('#btnGuardar').click();
        await caja(p).waitFor();
        assert.match(await textoCaja(p), /no está definido/);
        await responder(p, 'Aceptar');
        assert.equal(await editor.evaluate((x) => x.existenCambios()), true);
        const cliente = red.sim.simulador.estado.tiempos.clientes.find((c) =>
          c.nombre.startsWith('Ayuntamiento'),
        );
        assert.equal(cliente.propiedadesExtra ?? null, null);
      },
      { abrir: 'abrirClientes', preparar: definir },
    ));

  test("outside a support session there is no log; the budget button opens the cost centre's budgets, and its alert follows the store", () =>
    conEditor(async (p) => {
      await fila(p, 'Pasarela peatonal sobre el Gállego').click();
      await editor(p).locator('#btnOpciones').click();
      await p.locator('kelo-context_menu_item').first().waitFor();
      const opciones = await p.locator('kelo-context_menu_item').evaluateAll((l) => l.map((i) => i.text));
      assert.ok(!opciones.includes('Ver log'), opciones.join(', '));
      await p.keyboard.press('Escape');

      assert.equal(await editor(p).locator('#alertaPresupuesto').count(), 0);
      await p.evaluate(() => window.prueba.cambiarCentroCoste(1, { impedirFueraPresupuesto: true }));
      await editor(p).locator('#alertaPresupuesto').waitFor();
      assert.match(
        await editor(p).locator('#alertaPresupuesto').innerText(),
        /no permite asignar partes fuera/,
      );

      await editor(p).locator('#btnPresupuestos').click();
      await p.waitForFunction(
        () => document.querySelector('quorvia-panel_presupuesto')?.getEstadoRuta?.() === '1',
      );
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
