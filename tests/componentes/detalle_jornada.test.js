// The workday editor in a real browser over the service simulator: ana edits, validates and deletes her
// own workdays; javier validates, rejects and claims those of his office group. Each workday is placed
// through the simulator's controls and read back from it after the editor acted.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/edicion.html';
const RELOJ = '2026-03-02T08:00:00Z';
const ANA = 'ana@demo.test';
const JAVIER = 'javier.ruiz@demo.test';
const FECHA = '2026-02-26';
const MANANA_Y_TARDE = [
  [540, true],
  [840, false],
  [900, true],
  [1110, false],
];

const control = async (red, ruta, cuerpo) => {
  const r = await fetch(`${red.url}/__sim/fichaje${ruta}`, {
    method: cuerpo ? 'POST' : 'GET',
    headers: { 'Content-Type': 'application/json' },
    body: cuerpo && JSON.stringify(cuerpo),
  });
  assert.equal(r.status, 200, await r.clone().text());
  return r.json();
};

/** Ana's stored workday of the date, as "state: E540 S840" (or none), with its comment. */
async function enServidor(red) {
  const [j] = await control(red, `/jornadas?email=${ANA}&desde=${FECHA}&hasta=${FECHA}`);
  return (
    j && {
      marcas: `${j.estado}: ${j.fichas.map((f) => `${f.esEntrada ? 'E' : 'S'}${f.hora}`).join(' ')}`,
      comentario: j.comentario,
    }
  );
}

/**
 * A page signed in as `email`, with ana's workday placed as given and the editor opened on it in the mode
 * given; no error may reach the page.
 */
async function conEditor({ email = ANA, modo = 'u', jornada }, fn) {
  const red = await simuladorParaPagina({ reloj: RELOJ });
  const { pagina: p, errores, cerrar } = await abrirPagina(RUTA);
  try {
    await red.exponer(p);
    await p.waitForSelector('body[data-listo]');
    await red.identificarse(email);
    await p.evaluate((reloj) => window.prueba.iniciar(reloj), RELOJ);
    await control(red, '/jornada', { email: ANA, fecha: FECHA, esRegistro: true, ...jornada });
    await p.evaluate(async (estado) => {
      const { QuorviaPanelDetalleJornada } =
        await import('/web/fichaje/paneles/QuorviaPanelDetalleJornada.ts');
      const panel = await window.prueba.abrirVentana(() => QuorviaPanelDetalleJornada.getWindow());
      panel.setEstadoRuta(estado);
    }, `${modo}/2/${FECHA}`);
    await p.waitForFunction(
      () => document.querySelector('quorvia-panel_detalle_jornada')?.jornada.idJornada > 0,
    );
    await fn(p, red);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
    await red.close();
  }
}

const editor = (p) => p.locator('quorvia-panel_detalle_jornada');
const boton = (p, id) => editor(p).locator(`kelo-button#${id}`);
const filas = (p) => editor(p).locator('quorvia-ficha_jornada');
const resumen = (p) =>
  editor(p).evaluate((e) =>
    Object.fromEntries(
      [...e.shadowRoot.querySelectorAll('.resumen [data-campo]')].map((c) => [
        c.dataset.campo,
        c.querySelector('b').textContent,
      ]),
    ),
  );
const botones = (p) =>
  editor(p).evaluate((e) =>
    ['validar', 'borrar'].map((id) => {
      const b = e.shadowRoot.querySelector(`kelo-button#${id}`);
      return b ? `${b.dataset.clave}${b.hasAttribute('disabled') ? ' off' : ''}` : 'hidden';
    }),
  );
const cerrado = (p) => p.waitForFunction(() => !document.querySelector('quorvia-panel_detalle_jornada'));
const caja = (p) => p.locator('kelo-messagebox_panel .text').textContent();
const responder = (p, resultado) =>
  p.locator(`kelo-messagebox_panel kelo-button[data-result="${resultado}"]`).click();
const sinCaja = (p) => p.waitForFunction(() => !document.querySelector('kelo-messagebox_panel'));

async function escribirHora(p, fila, texto) {
  const caja = filas(p).nth(fila).locator('kelo-input_time');
  await caja.click();
  await p.keyboard.press('Control+A');
  await p.keyboard.type(texto);
  await p.keyboard.press('Enter');
}

describe('ana on her own workday', () => {
  test('a split day: its summary; an hour typed changes it and is saved with the validation', () =>
    conEditor({ jornada: { estado: 0, fichas: MANANA_Y_TARDE } }, async (p, red) => {
      assert.deepEqual(await resumen(p), {
        ENTRADA: '9:00',
        SALIDA: '18:30',
        JORNADA: '8:30',
        HORARIO: await resumen(p).then((r) => r.HORARIO),
        DESCANSOS: '1:00',
        DIFERENCIA: await resumen(p).then((r) => r.DIFERENCIA),
      });
      assert.deepEqual(await botones(p), ['VALIDAR', 'ELIMINAR']);
      await escribirHora(p, 3, '18:00');
      await p.waitForFunction(
        () =>
          document
            .querySelector('quorvia-panel_detalle_jornada')
            .shadowRoot.querySelector('[data-campo="JORNADA"] b').textContent === '8:00',
      );
      await boton(p, 'validar').click();
      await cerrado(p);
      assert.equal((await enServidor(red)).marcas, '1: E540 S840 E900 S1080');
    }));

  test('an odd row is saved but not sent for validation, and the editor stays', () =>
    conEditor({ jornada: { estado: 0, fichas: MANANA_Y_TARDE.slice(0, 2) } }, async (p, red) => {
      await boton(p, 'anadir').click();
      await p.waitForFunction(
        () =>
          document
            .querySelector('quorvia-panel_detalle_jornada')
            .shadowRoot.querySelectorAll('quorvia-ficha_jornada').length === 3,
      );
      await escribirHora(p, 2, '15:00');
      await boton(p, 'validar').click();
      await p.waitForSelector('kelo-messagebox_panel');
      assert.match(
        await caja(p),
        /Jornada guardada correctamente\.\s*Aún no podemos validarla, ya que existen fichajes impares/,
      );
      await responder(p, 'OK');
      await sinCaja(p);
      assert.equal((await enServidor(red)).marcas, '0: E540 S840 E900');
      assert.equal(await editor(p).count(), 1);
    }));

  test('deleting rows: a new one goes without a question, a stored clocked mark asks first', () =>
    conEditor(
      { jornada: { estado: 0, esRegistro: false, fichas: MANANA_Y_TARDE.slice(0, 2) } },
      async (p) => {
        await filas(p).nth(1).locator('kelo-button.borrar').click();
        await p.waitForSelector('kelo-messagebox_panel');
        assert.match(await caja(p), /Cada ficha tiene información única/);
        await responder(p, 'NO');
        await sinCaja(p);
        assert.equal(await filas(p).count(), 2);
        await editor(p).evaluate((e) => e.anadirFila());
        assert.equal(await filas(p).count(), 3);
        await filas(p).nth(2).locator('kelo-button.borrar').click();
        await p.waitForFunction(
          () =>
            document
              .querySelector('quorvia-panel_detalle_jornada')
              .shadowRoot.querySelectorAll('quorvia-ficha_jornada').length === 2,
        );
        assert.equal(await p.locator('kelo-messagebox_panel').count(), 0);
      },
    ));

  test('closing after changing only the comment asks to validate; no drops the change', () =>
    conEditor({ jornada: { estado: 0, comentario: 'antes', fichas: MANANA_Y_TARDE } }, async (p, red) => {
      await editor(p).locator('kelo-input_textarea#observaciones').click();
      await p.keyboard.press('Control+A');
      await p.keyboard.type('después');
      await p.evaluate(() => window.prueba.escritorio.openedWindows.at(-1).requestClose());
      await p.waitForSelector('kelo-messagebox_panel');
      assert.equal(await caja(p), '¿Desea validar los cambios?');
      await responder(p, 'NO');
      await cerrado(p);
      assert.deepEqual(await enServidor(red), { marcas: '0: E540 S840 E900 S1110', comentario: 'antes' });
    }));

  test('deleting the stored workday asks, deletes it and closes', () =>
    conEditor({ jornada: { estado: 0, fichas: MANANA_Y_TARDE } }, async (p, red) => {
      await boton(p, 'borrar').click();
      await p.waitForSelector('kelo-messagebox_panel');
      await responder(p, 'YES');
      await cerrado(p);
      assert.equal(await enServidor(red), undefined);
    }));

  test('a rejected workday is corrected: saved and sent again', () =>
    conEditor(
      { jornada: { estado: -1, motivoRechazo: 'Falta la tarde', fichas: MANANA_Y_TARDE } },
      async (p, red) => {
        assert.deepEqual(await botones(p), ['CORREGIR', 'ELIMINAR off']);
        await boton(p, 'validar').click();
        await cerrado(p);
        assert.equal((await enServidor(red)).marcas, '1: E540 S840 E900 S1110');
      },
    ));
});

describe('a new mark offered once the workday has loaded', () => {
  // state, then: the state on the server afterwards, the rows offered, the marks stored
  const CASOS = [
    [0, 0, 3, 2],
    [1, 0, 3, 2],
    [-1, -1, 2, 2],
    [3, 3, 2, 2],
  ];
  for (const [estado, despues, filasOfrecidas, guardadas] of CASOS)
    test(`state ${estado}: ${filasOfrecidas > 2 ? 'offered, not stored' : 'refused'}`, () =>
      conEditor(
        { jornada: { estado, esRegistro: false, fichas: MANANA_Y_TARDE.slice(0, 2) } },
        async (p, red) => {
          await p.evaluate(() => window.prueba.escritorio.openedWindows.at(-1).requestClose());
          await cerrado(p);
          await p.evaluate(async (fecha) => {
            const { QuorviaPanelDetalleJornada } =
              await import('/web/fichaje/paneles/QuorviaPanelDetalleJornada.ts');
            const { JornadaDetallada } = await import('/web/fichaje/entidades/JornadaDetallada.ts');
            void QuorviaPanelDetalleJornada.show(new JornadaDetallada({ idPersonal: 2, fecha }), false, true);
          }, FECHA);
          await p.waitForFunction(
            () => document.querySelector('quorvia-panel_detalle_jornada')?.jornada.idJornada > 0,
          );
          await p.waitForFunction(
            (n) =>
              document
                .querySelector('quorvia-panel_detalle_jornada')
                .shadowRoot.querySelectorAll('quorvia-ficha_jornada').length === n,
            filasOfrecidas,
          );
          const [j] = await control(red, `/jornadas?email=${ANA}&desde=${FECHA}&hasta=${FECHA}`);
          assert.deepEqual([j.estado, j.fichas.length], [despues, guardadas]);
        },
      ));
});

describe('javier on the workdays of his office group', () => {
  for (const [estado, esperados] of [
    [0, ['VALIDAR off', 'RECLAMAR']],
    [1, ['VALIDAR', 'RECHAZAR']],
    [10, ['ANULAR_VALIDACION', 'RECHAZAR off']],
  ])
    test(`state ${estado}: ${esperados.join(' / ')}, rows read-only, her name shown`, () =>
      conEditor({ email: JAVIER, modo: 'v', jornada: { estado, fichas: MANANA_Y_TARDE } }, async (p) => {
        assert.deepEqual(await botones(p), esperados);
        assert.equal(await boton(p, 'anadir').count(), 0);
        assert.equal(await filas(p).locator('kelo-button.borrar').count(), 0);
        assert.match(await editor(p).locator('.persona').textContent(), /Ana/);
      }));

  test('validating a workday ana sent moves it on and closes', () =>
    conEditor(
      { email: JAVIER, modo: 'v', jornada: { estado: 1, fichas: MANANA_Y_TARDE } },
      async (p, red) => {
        await boton(p, 'validar').click();
        await cerrado(p);
        assert.match((await enServidor(red)).marcas, /^([2-9]|10): /);
      },
    ));

  test('a rejection with an empty reason sends nothing; with a reason the workday is rejected', () =>
    conEditor(
      { email: JAVIER, modo: 'v', jornada: { estado: 1, fichas: MANANA_Y_TARDE } },
      async (p, red) => {
        const dialogo = p.locator('kelo-textbox_panel');
        await boton(p, 'borrar').click();
        await dialogo.waitFor();
        // The dialog itself refuses an empty reason; closing it then sends nothing.
        await dialogo.locator('kelo-button.confirm').click();
        await p.waitForSelector('kelo-messagebox_panel');
        await responder(p, 'OK');
        await sinCaja(p);
        await p.evaluate(() => window.prueba.escritorio.openedWindows.at(-1).requestClose());
        await p.waitForFunction(() => !document.querySelector('kelo-textbox_panel'));
        assert.equal(await editor(p).count(), 1);
        assert.equal((await enServidor(red)).marcas, '1: E540 S840 E900 S1110');
        await boton(p, 'borrar').click();
        await dialogo.waitFor();
        await dialogo.locator('kelo-input_textarea').click();
        await p.keyboard.type('Falta la tarde');
        await dialogo.locator('kelo-button.confirm').click();
        await cerrado(p);
        const [j] = await control(red, `/jornadas?email=${ANA}&desde=${FECHA}&hasta=${FECHA}`);
        assert.deepEqual([j.estado, j.motivoRechazo], [-1, 'Falta la tarde']);
      },
    ));

  test('claiming an open workday tells him so and closes', () =>
    conEditor({ email: JAVIER, modo: 'v', jornada: { estado: 0, fichas: MANANA_Y_TARDE } }, async (p) => {
      await boton(p, 'borrar').click();
      await p.waitForSelector('kelo-messagebox_panel');
      // His language is German.
      assert.equal(await caja(p), 'Arbeitstag angefordert.');
      await responder(p, 'OK');
      await cerrado(p);
    }));
});
