// The time-sheet grid in a real browser over the service simulator, signed in as ana on Monday
// 2 March 2026: committing cells (the day's limit, deletions, descriptions, extra time), the choices of
// a line (a repeated combination, a blocked cost centre) and deleting a line whose deletions fail halfway.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/tiempos.html';
const RELOJ = '2026-03-02T08:00:00Z';
const ANA = 2;
const JAVIER = 4;
const LUNES = '2026-03-02';
/** A day of last week, still open, with four of ana's entries. */
const PASADO = '2026-02-23';

/** A page signed in as ana with the grid open; no error may reach the page. */
async function conRejilla(fn, { preparar } = {}) {
  const red = await simuladorParaPagina({ reloj: RELOJ });
  const { pagina, errores, cerrar } = await abrirPagina(RUTA);
  try {
    await red.exponer(pagina);
    await pagina.waitForSelector('body[data-listo]');
    await red.identificarse('ana@demo.test');
    await pagina.evaluate((reloj) => window.prueba.iniciar(reloj), RELOJ);
    if (preparar) await pagina.evaluate((a) => window.prueba.cambiarParte(...a), preparar);
    await pagina.evaluate(() => window.prueba.abrirTiempos());
    await fn(pagina, red);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
    await red.close();
  }
}

const rejilla = (p) => p.evaluate(() => window.prueba.leerRejilla());
const clave = (s) => `${s.idCentroCoste}|${s.idActividad}|${s.idEtiqueta}`;
/** The place of the line of a combination "cc|activity|tag". */
async function indiceLinea(p, combinacion) {
  const i = (await rejilla(p)).findIndex((l) => clave(l) === combinacion);
  assert.ok(i >= 0, `no line ${combinacion}`);
  return i;
}
const fila = (p, i) => p.locator('quorvia-fila_partes_tiempo').nth(i);
async function caja(p, combinacion, fecha) {
  const dia = await p.evaluate((f) => window.prueba.indiceDia(f), fecha);
  return fila(p, await indiceLinea(p, combinacion))
    .locator('quorvia-parte_tiempo')
    .nth(dia)
    .locator('input');
}

/** Types into the cell and leaves it; answers once the save (or the warning) is done. */
async function teclear(p, combinacion, fecha, texto) {
  const c = await caja(p, combinacion, fecha);
  await c.click();
  await p.keyboard.press('Control+A');
  await p.keyboard.type(texto);
  await p.keyboard.press('Tab');
  await p.evaluate(() =>
    Promise.all(
      [
        ...document
          .querySelector('quorvia-panel_tiempos')
          .rejilla.renderRoot.querySelectorAll('quorvia-fila_partes_tiempo'),
      ]
        .flatMap((f) => f.celdas)
        .map((c) => c.guardado),
    ),
  );
  await p.waitForTimeout(50);
}

const textoCaja = (p) => p.locator('kelo-messagebox_panel .text').textContent();
const cerrarAviso = (p) => p.locator('kelo-messagebox_panel kelo-button').first().click();
/** The stored entries of ana's day, as "cc|activity|tag minutes+extra description". */
const servidor = (p, fecha) =>
  p.evaluate(
    async ([id, f]) =>
      (await window.prueba.ServicioTiempos.getPartes(id, f, f))
        .map(
          (e) =>
            `${e.idCentroCoste}|${e.idActividad}|${e.idEtiqueta} ${e.duracion}+${e.duracionExtra}${e.descripcion ? ` ${e.descripcion}` : ''}`,
        )
        .sort(),
    [ANA, fecha],
  );

const DIA_PASADO = ['1|3|1 120+0', '22|3|1 60+0', '4|6|2 60+0', '7|3|1 240+0'];

describe('committing a cell', () => {
  const CASOS = [
    {
      nombre: '25:00 is over any day',
      celda: ['4|7|1', LUNES, '25:00'],
      aviso: 'Ha superado las horas permitidas para este día',
      mostrado: '',
      dia: [LUNES, []],
    },
    {
      nombre: '16:01 with 8 hours in another line of the day is over',
      configuracion: { redondeo: 1 },
      antes: ['4|6|2', LUNES, '8:00'],
      celda: ['4|7|1', LUNES, '16:01'],
      aviso: 'Ha superado las horas permitidas para este día',
      mostrado: '',
      dia: [LUNES, ['4|6|2 480+0']],
    },
    {
      nombre: '16:00 with 8 hours in another line of the day fills it',
      configuracion: { redondeo: 1 },
      antes: ['4|6|2', LUNES, '8:00'],
      celda: ['4|7|1', LUNES, '16:00'],
      mostrado: '16:00',
      dia: [LUNES, ['4|6|2 480+0', '4|7|1 960+0']],
    },
    {
      nombre: '0 in a stored cell without description deletes the entry',
      celda: ['4|6|2', PASADO, '0'],
      mostrado: '',
      dia: [PASADO, DIA_PASADO.filter((e) => !e.startsWith('4|6|2'))],
      vacia: true,
    },
    {
      nombre: '0 in a stored cell with a description keeps the entry at 0 minutes',
      preparar: [PASADO, '4|6|2', { descripcion: 'Revisión' }],
      celda: ['4|6|2', PASADO, '0'],
      mostrado: '',
      dia: [PASADO, DIA_PASADO.map((e) => (e.startsWith('4|6|2') ? '4|6|2 0+0 Revisión' : e))],
    },
    {
      nombre:
        'a change on a day the server has blocked is refused with its reason and the stored value comes back',
      servidor: (sim) => (sim.simulador.estado.tiempos.configuracion.fechaBloqueoGlobal = PASADO),
      celda: ['4|6|2', PASADO, '3:00'],
      aviso: `Imposible guardar.\nEl periodo hasta el ${PASADO} está bloqueado`,
      mostrado: '1:00',
      dia: [PASADO, DIA_PASADO],
    },
    {
      nombre: '60 normal and 30 extra minutes show 1:30; 2:00 stores 120 normal and 0 extra',
      preparar: [PASADO, '4|6|2', { duracion: 60, duracionExtra: 30 }],
      antesDe: ['4|6|2', PASADO, '1:30'],
      celda: ['4|6|2', PASADO, '2:00'],
      mostrado: '2:00',
      dia: [PASADO, DIA_PASADO.map((e) => (e.startsWith('4|6|2') ? '4|6|2 120+0' : e))],
    },
  ];
  for (const caso of CASOS) {
    test(caso.nombre, () =>
      conRejilla(
        async (p, red) => {
          caso.servidor?.(red.sim);
          if (caso.configuracion) await p.evaluate((c) => window.prueba.configurar(c), caso.configuracion);
          if (caso.antes) await teclear(p, ...caso.antes);
          if (caso.antesDe) {
            const [combinacion, fecha, texto] = caso.antesDe;
            assert.equal(await (await caja(p, combinacion, fecha)).inputValue(), texto);
          }
          const [combinacion, fecha, texto] = caso.celda;
          await teclear(p, combinacion, fecha, texto);
          if (caso.aviso) {
            assert.equal(await textoCaja(p), caso.aviso);
            await cerrarAviso(p);
          } else assert.equal(await p.locator('kelo-messagebox_panel').count(), 0);
          assert.equal(await (await caja(p, combinacion, fecha)).inputValue(), caso.mostrado);
          assert.deepEqual(await servidor(p, caso.dia[0]), caso.dia[1]);
          if (caso.vacia) {
            const linea = (await rejilla(p)).find((l) => clave(l) === combinacion);
            const dia = await p.evaluate((f) => window.prueba.indiceDia(f), fecha);
            assert.equal(linea.ids[dia], 0, 'the cell no longer points at the deleted entry');
          }
        },
        { preparar: caso.preparar },
      ),
    );
  }
});

describe('the choices of a line', () => {
  const CASOS = [
    {
      nombre: 'a second line with the same cost centre, activity and tag is refused',
      accion: async (p) => {
        await p.locator('quorvia-partes_tiempo kelo-button.nueva').click();
        const nueva = fila(p, (await rejilla(p)).length - 1);
        await nueva.locator('select.cliente').selectOption('0');
        await nueva.locator('select.centro').selectOption('4');
        await nueva.locator('select.actividad').selectOption('7');
        return nueva;
      },
      aviso: 'Ya existe una línea con el mismo Proyecto y Actividad',
      actividad: '0',
    },
    {
      nombre: 'the activity of a line on a blocked cost centre does not change',
      preparar: () => window.prueba.cambiarCentroCoste(1, { bloqueado: true }),
      accion: async (p) => {
        const linea = fila(p, await indiceLinea(p, '1|3|1'));
        await linea.locator('select.actividad').selectOption('4');
        return linea;
      },
      aviso: 'No se permite modificar los Proyectos en estado bloqueado',
      actividad: '3',
    },
  ];
  for (const caso of CASOS) {
    test(caso.nombre, () =>
      conRejilla(async (p) => {
        if (caso.preparar) await p.evaluate(caso.preparar);
        const antes = await servidor(p, PASADO);
        const linea = await caso.accion(p);
        assert.equal(await textoCaja(p), caso.aviso);
        await cerrarAviso(p);
        assert.equal(await linea.locator('select.actividad').inputValue(), caso.actividad);
        assert.deepEqual(await servidor(p, PASADO), antes);
      }),
    );
  }

  test('a new activity is saved on every stored entry of the line', () =>
    conRejilla(async (p) => {
      await fila(p, await indiceLinea(p, '1|3|1'))
        .locator('select.actividad')
        .selectOption('4');
      await p.waitForFunction(() =>
        window.prueba.leerRejilla().some((l) => l.idCentroCoste === 1 && l.idActividad === 4),
      );
      await p.waitForTimeout(200);
      assert.deepEqual(
        await servidor(p, PASADO),
        DIA_PASADO.map((e) => (e.startsWith('1|3|1') ? '1|4|1 120+0' : e)).sort(),
      );
    }));
});

describe('deleting a line', () => {
  test('a refused deletion keeps the line; the cells already deleted are empty, and a second try ends it', () =>
    conRejilla(async (p, red) => {
      const antes = await rejilla(p);
      const linea = antes.find((l) => clave(l) === '1|3|1');
      const ids = linea.ids.filter((id) => id > 0);
      assert.equal(ids.length, 4);
      red.forzar(`/QuorviaWeb/restkelo/pts/partes/${ids[1]}`, { status: 200, cuerpo: 'false' });
      const borrar = () =>
        p.evaluate(
          (c) =>
            void [
              ...document
                .querySelector('quorvia-panel_tiempos')
                .rejilla.renderRoot.querySelectorAll('quorvia-fila_partes_tiempo'),
            ]
              .find((f) => f.linea.clave === c)
              .borrar(),
          linea.clave,
        );
      await borrar();
      await p.locator('kelo-messagebox_panel kelo-button[data-result="YES"]').click();
      assert.equal(await textoCaja(p), 'No se han podido borrar los partes.');
      await cerrarAviso(p);
      const despues = (await rejilla(p)).find((l) => l.clave === linea.clave);
      assert.deepEqual(
        despues.ids.filter((id) => id > 0),
        ids.slice(1),
        'the deleted entry left its cell',
      );
      await borrar();
      await p.locator('kelo-messagebox_panel kelo-button[data-result="YES"]').click();
      await p.waitForFunction((c) => !window.prueba.leerRejilla().some((l) => l.clave === c), linea.clave);
      assert.deepEqual(
        await servidor(p, PASADO),
        DIA_PASADO.filter((e) => !e.startsWith('1|3|1')),
      );
      assert.equal((await rejilla(p)).length, antes.length - 1);
    }));
});

describe('the route state of the panel (a time-sheet link)', () => {
  const CASOS = [
    // route states in turn, the lines added and the cost centre of the last one
    [[''], 0, undefined],
    [['0'], 0, undefined],
    [['19'], 1, 19],
    // a closed cost centre, not among ana's: a line without one
    [['6'], 1, 0],
    // the empty line is reused by the next one
    [['6', '33'], 1, 0],
    [['6', '22'], 1, 22],
  ];
  for (const [estados, nuevas, centro] of CASOS) {
    test(`${estados.map((e) => `"${e}"`).join(' then ')}: ${nuevas} new lines`, () =>
      conRejilla(async (p) => {
        const antes = (await rejilla(p)).length;
        for (const estado of estados) {
          await p.evaluate((e) => window.prueba.panel().setEstadoRuta(e), estado);
          await p.waitForTimeout(100);
        }
        const lineas = await rejilla(p);
        assert.equal(lineas.length, antes + nuevas);
        if (centro !== undefined) {
          assert.equal(lineas.at(-1).idCentroCoste, centro);
          assert.deepEqual(lineas.at(-1).ids.filter(Boolean), []);
        }
      }));
  }
});

describe('moving between the lines by keyboard', () => {
  // positions as [line, control]; `s` is the number of selects before the first day's cell, `n` the
  // number of controls of a line and `u` the last line
  const CASOS = [
    ['Down from a cell goes to the same day of the next line', (s) => [0, s], [], 'ArrowDown', (s) => [1, s]],
    ['Up from the first line wraps to the last', (s) => [0, s], [], 'ArrowUp', (s, n, u) => [u, s]],
    [
      'Right from an empty or wholly selected cell goes to the next day',
      (s) => [0, s],
      [],
      'ArrowRight',
      (s) => [0, s + 1],
    ],
    [
      'Left from the first control of a line wraps to its delete button',
      () => [1, 0],
      [],
      'ArrowLeft',
      (s, n) => [1, n - 1],
    ],
    [
      "Tab from the last line's last control wraps to the first line",
      (s, n, u) => [u, n - 1],
      [],
      'Tab',
      () => [0, 0],
    ],
    [
      "Shift+Tab from a line's first control goes to the end of the one above",
      () => [1, 0],
      [],
      'Shift+Tab',
      (s, n) => [0, n - 1],
    ],
    [
      'Left with the caret inside typed text stays in the cell',
      (s) => [0, s + 1],
      ['1', ':', '3'],
      'ArrowLeft',
      (s) => [0, s + 1],
    ],
    // last: the select itself moves to its next choice
    ['Down in a select leaves the focus on it', () => [0, 0], [], 'ArrowDown', () => [0, 0]],
  ];
  test('each key leads to its control', () =>
    conRejilla(async (p) => {
      const forma = await p.evaluate(() => {
        const filas = [
          ...window.prueba.panel().rejilla.renderRoot.querySelectorAll('quorvia-fila_partes_tiempo'),
        ];
        return {
          selects: filas[0].renderRoot.querySelectorAll('select').length,
          controles: filas[0].controles().length,
          lineas: filas.length,
        };
      });
      assert.ok(forma.lineas >= 2, 'two lines at least');
      const args = [forma.selects, forma.controles, forma.lineas - 1];
      for (const [nombre, desde, tecleo, tecla, hacia] of CASOS) {
        await p.evaluate(
          ([l, c]) => {
            const filas = window.prueba
              .panel()
              .rejilla.renderRoot.querySelectorAll('quorvia-fila_partes_tiempo');
            filas[l].controles()[c].focus();
          },
          desde(...args),
        );
        for (const t of tecleo) await p.keyboard.type(t);
        await p.keyboard.press(tecla);
        assert.deepEqual(await p.evaluate(() => window.prueba.foco()), hacia(...args), nombre);
      }
    }));
});

describe('a push of changed entries', () => {
  test('updates the lines in place and keeps the text typed in a cell', () =>
    conRejilla(async (p) => {
      const escrita = await caja(p, '4|6|2', PASADO);
      await escrita.click();
      await p.keyboard.press('Control+A');
      await p.keyboard.type('3:');
      // another program changes a different entry of the day, and the server says so
      await p.evaluate((f) => window.prueba.cambiarParte(f, '1|3|1', { duracion: 150 }), PASADO);
      await p.evaluate(() => window.prueba.avisarCambioPartes());
      await p.waitForFunction(
        (i) => window.prueba.leerRejilla()[i].minutos.includes(150),
        await indiceLinea(p, '1|3|1'),
      );
      assert.equal(await (await caja(p, '1|3|1', PASADO)).inputValue(), '2:30');
      assert.equal(await escrita.inputValue(), '3:');
      assert.equal(await escrita.evaluate((e) => e.matches(':focus')), true);
    }));
});

describe('a day header', () => {
  test("tells of and opens, on a double-click, the person's workday of the day", () =>
    conRejilla(async (p) => {
      const dia = await p.evaluate((f) => window.prueba.indiceDia(f), PASADO);
      const cabecera = p.locator('quorvia-partes_tiempo .cabecera:not(.titulo)').nth(dia);
      assert.match(await cabecera.getAttribute('title'), /Doble clic: detalle del registro de jornada$/);
      await cabecera.dblclick();
      const editor = p.locator('quorvia-panel_detalle_jornada');
      await editor.waitFor();
      assert.equal(
        await editor.evaluate((e) => [e.jornada.idPersonal, e.jornada.fecha].join(' ')),
        `${ANA} ${PASADO}`,
      );
    }));
});

describe("the detail's kind of day", () => {
  const SABADO = '2026-02-28';
  /** Opens the detail of the cell; answers its locator once the kind of day is read. */
  async function detalle(p, combinacion, fecha) {
    await (await caja(p, combinacion, fecha)).dblclick();
    const panel = p.locator('quorvia-panel_detalle_parte');
    await panel.waitFor();
    await p.waitForFunction(
      (e) => !e.conAusencias || e.tipoJornada !== undefined,
      await panel.elementHandle(),
    );
    return panel;
  }
  const tipoJornada = (panel) => panel.locator('.texto-tipo-jornada').textContent();

  // [case, day, absences on, the kind shown (nothing: no field)]
  const CASOS = [
    ['a working day without absence is normal', PASADO, true, 'Normal'],
    ['a Saturday is a non-working day', SABADO, true, 'No laboral'],
    ['without absences in the company there is no kind of day', PASADO, false, undefined],
  ];
  for (const [nombre, fecha, conAusencias, esperado] of CASOS)
    test(nombre, () =>
      conRejilla(async (p) => {
        if (!conAusencias)
          await p.evaluate(() => {
            const { store } = window.prueba;
            const configuracion = store.getState().organizacion.configuracionOrganizacion;
            store.dispatch({
              type: 'organizacion/setConfiguracionOrganizacion',
              payload: { ...configuracion, habilitarAusencias: false },
            });
          });
        const panel = await detalle(p, '1|3|1', fecha);
        if (esperado === undefined) {
          assert.equal(await panel.locator('.tipo-jornada').count(), 0);
          return;
        }
        assert.equal(await tipoJornada(panel), esperado);
        // ana's own entry: she may edit her absences
        assert.equal(await panel.locator('kelo-button.editar-ausencias').count(), 1);
      }),
    );

  // [whose entry, the absence editor offered]: ana neither administers javier nor has the absence permission
  for (const [quien, idPersonal, ofrecido] of [
    ['her own', ANA, true],
    ["javier's", JAVIER, false],
  ])
    test(`on ${quien} entry, ana is ${ofrecido ? '' : 'not '}offered the absence editor`, () =>
      conRejilla(async (p) => {
        await p.evaluate(([id, f]) => window.prueba.detalleDe(id, f), [idPersonal, PASADO]);
        const panel = p.locator('quorvia-panel_detalle_parte');
        await panel.waitFor();
        await panel.locator('.tipo-jornada').waitFor({ state: 'attached' });
        assert.equal(await panel.locator('kelo-button.editar-ausencias').count(), ofrecido ? 1 : 0);
      }));

  test("an absence made through the detail's editor names the day, and the grid marks it", () =>
    conRejilla(async (p) => {
      const panel = await detalle(p, '1|3|1', PASADO);
      await panel.locator('kelo-button.editar-ausencias').click();
      const editor = p.locator('quorvia-panel_ausencia');
      await editor.waitFor();
      await editor.evaluate(async (e) => {
        while (!e.renderRoot.querySelector('#tipo')) await new Promise((r) => setTimeout(r, 20));
        e.renderRoot.querySelector('#tipo').setValue(2);
        await e.updateComplete;
        e.renderRoot.querySelector('#btnGuardar').click();
      });
      await editor.waitFor({ state: 'detached' });
      await p.waitForFunction((e) => e.tipoJornada === 'Enfermedad', await panel.elementHandle());
      const guardadas = await p.evaluate(
        async ([id, f]) =>
          (await window.prueba.ServicioOrganizacion.getAusencias(id, f, f)).map(
            (a) => `${a.idTipoAusencia} ${a.estado}`,
          ),
        [ANA, PASADO],
      );
      assert.deepEqual(guardadas, ['2 CONCEDIDO']);
      // closing the detail without changes: the grid reads its calendar again and marks the day
      await panel.locator('kelo-button.cancel').click();
      await panel.waitFor({ state: 'detached' });
      const dia = await p.evaluate((f) => window.prueba.indiceDia(f), PASADO);
      const cabecera = p.locator('quorvia-partes_tiempo .cabecera:not(.titulo)').nth(dia);
      await p.waitForFunction((e) => /Enfermedad/.test(e.title), await cabecera.elementHandle());
      const celda = fila(p, await indiceLinea(p, '1|3|1'))
        .locator('quorvia-parte_tiempo')
        .nth(dia);
      assert.equal(await celda.evaluate((e) => e.tipoDia), 'AUSENCIA');
    }));
});

describe("the detail's description", () => {
  const CASOS = [
    [
      'of a stored entry is saved trimmed',
      '1|3|1',
      PASADO,
      '  Reunión con cliente ',
      '1|3|1 120+0 Reunión con cliente',
    ],
    ['typed in an empty cell creates an entry of 0 minutes', '4|7|1', LUNES, 'Visita', '4|7|1 0+0 Visita'],
  ];
  for (const [nombre, combinacion, fecha, texto, guardado] of CASOS)
    test(nombre, () =>
      conRejilla(async (p) => {
        await (await caja(p, combinacion, fecha)).dblclick();
        const detalle = p.locator('quorvia-panel_detalle_parte');
        await detalle.locator('textarea').fill(texto);
        await detalle.locator('kelo-button.confirm').click();
        await detalle.waitFor({ state: 'detached' });
        await p.waitForFunction(
          async ([f, esperado]) =>
            (await window.prueba.ServicioTiempos.getPartes(2, f, f)).some(
              (e) =>
                `${e.idCentroCoste}|${e.idActividad}|${e.idEtiqueta} ${e.duracion}+${e.duracionExtra} ${e.descripcion}` ===
                esperado,
            ),
          [fecha, guardado],
        );
        assert.ok((await servidor(p, fecha)).includes(guardado));
      }),
    );
});

describe('the time-sheet options', () => {
  /** The grid's options drawer, shown; answers once it has slid down. */
  const mostrarOpciones = (p) =>
    p.evaluate(() =>
      window.prueba.panel().renderRoot.querySelector('quorvia-opciones_usuario_tiempos').mostrar(),
    );
  const CASOS = [
    {
      nombre: 'the format in minutes is kept on the server and the open grid shows minutes',
      select: ['formato', 'MINUTOS'],
      opcion: ['PT_FORMATO_TIEMPO', 'MINUTOS'],
      celda: ['1|3|1', PASADO, '120'],
    },
    {
      nombre: 'the activities offered are kept on the server',
      select: ['actividades', 'A_DEPARTAMENTO_DE_CENTRO_DE_COSTE'],
      opcion: ['PT_ACTIVIDADES_VINCULADAS_A', 'A_DEPARTAMENTO_DE_CENTRO_DE_COSTE'],
    },
  ];
  test('the daily reminder: usable once start at login is on; off and on again, its hour follows the switch and is kept on the server', () =>
    conRejilla(async (p) => {
      await mostrarOpciones(p);
      const opciones = p.locator('quorvia-opciones_usuario_tiempos');
      const recordatorio = opciones.locator('.recordatorio input.kelo-switch');
      const hora = opciones.locator('input.hora-recordatorio');
      const texto = opciones.locator('kelo-button.texto-recordatorio');
      const habilitado = async (l) => !(await l.evaluate((e) => e.disabled || e.hasAttribute('disabled')));
      const hasta = (l, valor) =>
        p.waitForFunction(([e, v]) => !(e.disabled || e.hasAttribute('disabled')) === v, [l, valor]);
      // ana keeps the reminder on, but this device does not start the program at login yet
      assert.deepEqual([await habilitado(recordatorio), await habilitado(hora)], [false, false]);
      await opciones.locator('quorvia-switch_arranque_con_sesion input').check();
      await hasta(await hora.elementHandle(), true);
      assert.ok(await recordatorio.isChecked());
      for (const activar of [false, true]) {
        await recordatorio.setChecked(activar);
        await hasta(await hora.elementHandle(), activar);
        await hasta(await texto.elementHandle(), activar);
        assert.equal(await recordatorio.isChecked(), activar);
        await p.waitForFunction(
          async (v) => (await window.prueba.opcionServidor('PT_ALARMA')) === v,
          activar,
        );
      }
      await hora.fill('18:45');
      await hora.dispatchEvent('change');
      await p.waitForFunction(async () => (await window.prueba.opcionServidor('PT_ALARMA_HORA')) === 1125);
    }));

  test('the daily reminder on a desktop without a notification server: off here, with its hour, though kept on', () =>
    conRejilla(async (p) => {
      await p.evaluate(() => {
        window.prueba.anfitrion['notification|permission_state'] = 'default';
        return window.prueba.leerPermisoAvisos();
      });
      await mostrarOpciones(p);
      const opciones = p.locator('quorvia-opciones_usuario_tiempos');
      const recordatorio = opciones.locator('.recordatorio input.kelo-switch');
      await opciones.locator('quorvia-switch_arranque_con_sesion input').check();
      await p.waitForFunction((e) => !e.disabled, await recordatorio.elementHandle());
      // switching on asks the host, which has no notifications to give: the switch goes back off
      await recordatorio.click();
      await p.waitForFunction((e) => !e.checked, await recordatorio.elementHandle());
      assert.ok(await opciones.locator('input.hora-recordatorio').isDisabled());
      assert.equal(await p.evaluate(() => window.prueba.opcionServidor('PT_ALARMA')), true);
    }));

  for (const caso of CASOS)
    test(caso.nombre, () =>
      conRejilla(async (p) => {
        await mostrarOpciones(p);
        const [clase, valor] = caso.select;
        await p.locator(`quorvia-opciones_usuario_tiempos select.${clase}`).selectOption(valor);
        const [codigo, guardado] = caso.opcion;
        await p.waitForFunction(
          async ([c, v]) => (await window.prueba.opcionServidor(c)) === v,
          [codigo, guardado],
        );
        if (caso.celda) {
          const [combinacion, fecha, texto] = caso.celda;
          const c = await caja(p, combinacion, fecha);
          await p.waitForFunction(([e, t]) => e.value === t, [await c.elementHandle(), texto]);
        }
      }),
    );
});

describe('blocked periods and grace periods', () => {
  /** A page signed in as the administrator with the configuration editor open. */
  async function comoAdministrador(red) {
    const { pagina, errores, cerrar } = await abrirPagina(RUTA);
    await red.exponer(pagina);
    await pagina.waitForSelector('body[data-listo]');
    await red.identificarse('admin@demo.test');
    await pagina.evaluate((reloj) => window.prueba.iniciar(reloj), RELOJ);
    await pagina.evaluate(() => window.prueba.abrirConfiguracion());
    return { pagina, errores, cerrar };
  }
  const enConfiguracion = (p, selector) => p.locator(`quorvia-panel_configuracion_tiempos ${selector}`);
  const configuracion = (p) => p.evaluate(() => window.prueba.ServicioTiempos.getConfiguracionTiempos());
  /** Waits for the server to hold what `cumple` checks. */
  async function hasta(cumple) {
    for (let i = 0; i < 100 && !(await cumple()); i++) await new Promise((r) => setTimeout(r, 50));
    assert.ok(await cumple());
  }
  /** Types the number into the box and leaves it. */
  async function numero(p, caja, texto) {
    await caja.click();
    await p.keyboard.press('Control+A');
    await p.keyboard.type(texto);
    await p.keyboard.press('Tab');
  }

  test("last month blocked by the administrator refuses ana's change until a grace period opens it", () =>
    conRejilla(async (ana, red) => {
      const admin = await comoAdministrador(red);
      try {
        const a = admin.pagina;
        // The month-end blocking with 0 days closes February on 2 March.
        await numero(a, enConfiguracion(a, '#dias_FIN_MES'), '0');
        await enConfiguracion(a, '#btnGuardar').click();
        await hasta(async () => (await configuracion(a)).unidadesBloqueo === 0);
        assert.deepEqual(
          await configuracion(a).then(({ tipoBloqueo, bloquearHistorico, usarNS }) => ({
            tipoBloqueo,
            bloquearHistorico,
            usarNS,
          })),
          { tipoBloqueo: 'FIN_MES', bloquearHistorico: true, usarNS: 'NO' },
        );

        await red.identificarse('ana@demo.test');
        // The refused save waits for its warning to be closed.
        const c = await caja(ana, '4|6|2', PASADO);
        await c.click();
        await ana.keyboard.press('Control+A');
        await ana.keyboard.type('2:00');
        await ana.keyboard.press('Tab');
        await ana.locator('kelo-messagebox_panel').waitFor();
        assert.match(await textoCaja(ana), /2026-02-23 ya están cerrados/);
        await cerrarAviso(ana);
        await ana.waitForFunction(() => !document.querySelector('kelo-messagebox_panel'));
        assert.equal(await c.inputValue(), '1:00');
        assert.deepEqual(await servidor(ana, PASADO), DIA_PASADO);

        // The administrator opens ana's entries from 1 February for a day and two hours.
        await red.identificarse('admin@demo.test');
        await enConfiguracion(a, '#btnDesbloquear').click();
        const gracia = a.locator('quorvia-panel_desbloquear_partes');
        await gracia.locator('#btnNuevo').click();
        const selector = a.locator('yq-panel_seleccion_personal');
        await selector.locator('kelo-list .row', { hasText: 'ana@demo.test' }).click();
        await selector.locator('kelo-button.confirm').click();
        await gracia.locator('#fecha').click();
        await a.keyboard.press('Control+A');
        await a.keyboard.type('01/02/2026');
        await a.keyboard.press('Tab');
        await numero(a, gracia.locator('#dias'), '1');
        await numero(a, gracia.locator('#horas'), '2');
        await gracia.locator('#btnGuardar').click();
        const graciasServidor = () =>
          a.evaluate(() => window.prueba.ServicioTiempos.getPersonalConPeriodoDeGracia());
        await hasta(async () => (await graciasServidor()).length > 0);
        assert.deepEqual(await graciasServidor(), [
          {
            idPersonal: ANA,
            fechaDesbloqueo: '2026-02-01',
            periodoGracia: '2026-03-03 11:00:00',
            periodoGraciaIlimitado: false,
          },
        ]);

        await red.identificarse('ana@demo.test');
        await teclear(ana, '4|6|2', PASADO, '2:00');
        assert.equal(await ana.locator('kelo-messagebox_panel').count(), 0);
        assert.deepEqual(
          await servidor(ana, PASADO),
          DIA_PASADO.map((e) => (e.startsWith('4|6|2') ? '4|6|2 120+0' : e)).sort(),
        );
        assert.deepEqual(admin.errores, []);
      } finally {
        await admin.cerrar();
      }
    }));
});
