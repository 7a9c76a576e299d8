// The month calendar and the interactive calendar in a real browser: the grid by the user's first day of
// the week and language, display bounds, the three selection modes with their events, navigation, and
// days chosen by dragging with and without Ctrl.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cerrarEntorno } from './soporte/navegador.js';
import { conPagina, crear, eventos } from './soporte/controles.js';

after(cerrarEntorno);

const galeria = (consulta = '') => ({
  ruta: `tests/componentes/paginas/calendarios.html?seccion=fechas&${consulta}`,
});

/** A calendar in the bench showing the month, with the properties and its events recorded. */
async function calendario(pagina, { mes = 6, anio = 2025, ...propiedades } = {}) {
  await crear(pagina, 'kelo-calendar', {
    propiedades: { viewMonth: mes, viewYear: anio, ...propiedades },
    eventos: ['kelo-change', 'kelo-dblclick'],
  });
}

/** The day button of the shown month (not a neighbouring month's) with that number. */
const diaDelMes = (pagina, n) =>
  pagina.locator('#control .days button:not(.out)').filter({ hasText: new RegExp(`^\\s*${n}\\s*$`) });

const estado = (pagina) =>
  pagina.evaluate(() => {
    const c = document.getElementById('control');
    const celdas = c.getDayCells();
    return {
      titulo: c.shadowRoot.querySelector('.title').textContent.trim(),
      dias: [...c.shadowRoot.querySelectorAll('.weekdays span')].map((s) => s.textContent).join(' '),
      primera: celdas[0].value?.toDateString(),
      seleccion: c.selectedDates.map((d) => `${d.getFullYear()}-${d.getMonth() + 1}-${d.getDate()}`),
      marcados: celdas.filter((x) => x.selected && !x.out).map((x) => x.text),
      vacias: celdas.filter((x) => !x.out && x.text === '').length,
    };
  });

describe('kelo-calendar', () => {
  // June 2025 begins on a Sunday; each language takes its locale's first day of the week and its names.
  for (const [idioma, locale, titulo, dias, primera] of [
    ['es', 'es_ES', 'Junio 2025', 'L M X J V S D', 'Mon May 26 2025'],
    ['en', 'en_US', 'June 2025', 'S M T W T F S', 'Sun Jun 01 2025'],
    ['ca', 'ca_ES', 'Juny 2025', 'DL DT DC DJ DV DS DG', 'Mon May 26 2025'],
    ['de', 'de_DE', 'Juni 2025', 'M D M D F S S', 'Mon May 26 2025'],
    ['el', 'el_GR', 'Ιούνιος 2025', 'Δ Τ Τ Π Π Σ Κ', 'Mon May 26 2025'],
    ['eu', 'eu_ES', 'Ekaina 2025', 'AL AR AZ OG OR LR IG', 'Mon May 26 2025'],
    ['fr', 'fr_CA', 'Juin 2025', 'D L M M J V S', 'Sun Jun 01 2025'],
    ['it', 'it_IT', 'Giugno 2025', 'L M M G V S D', 'Mon May 26 2025'],
    ['pt', 'pt_BR', 'Junho 2025', 'S T Q Q S S D', 'Mon May 26 2025'],
  ]) {
    test(`${idioma} (${locale}): "${titulo}", weeks from ${primera.slice(0, 3)}`, () =>
      conPagina(
        async (pagina) => {
          await calendario(pagina);
          const visto = await estado(pagina);
          assert.deepEqual([visto.titulo, visto.dias, visto.primera], [titulo, dias, primera]);
        },
        galeria(`idioma=${idioma}&locale=${locale}`),
      ));
  }

  test('before displayDateStart the days are blank and the previous month cannot be shown', () =>
    conPagina(async (pagina) => {
      await calendario(pagina, { mes: 3, displayDateStart: '2025-03-15' });
      assert.equal((await estado(pagina)).vacias, 14);
      await pagina.locator('#control .previous').click({ force: true });
      assert.equal((await estado(pagina)).titulo, 'March 2025');
      await pagina.locator('#control .next').click();
      assert.equal((await estado(pagina)).titulo, 'April 2025');
    }, galeria()));

  test('range: the 20th then the 10th selects the 10th to the 20th; a third day drops the 20th', () =>
    conPagina(async (pagina) => {
      await calendario(pagina, { selecctionMode: 'RANGE' });
      await diaDelMes(pagina, 20).click();
      await diaDelMes(pagina, 10).click();
      const rango = await estado(pagina);
      assert.deepEqual(rango.marcados, ['10', '11', '12', '13', '14', '15', '16', '17', '18', '19', '20']);
      await diaDelMes(pagina, 25).click();
      assert.deepEqual((await estado(pagina)).seleccion, ['2025-6-10', '2025-6-25']);
      assert.equal((await eventos(pagina)).filter((e) => e.tipo === 'kelo-change').length, 3);
    }, galeria()));

  test('multiple: Ctrl adds, Shift runs from the last day, a plain click on the only day empties', () =>
    conPagina(async (pagina) => {
      await calendario(pagina, { selecctionMode: 'MULTIPLE' });
      await diaDelMes(pagina, 3).click();
      await diaDelMes(pagina, 9).click({ modifiers: ['Control'] });
      await diaDelMes(pagina, 6).click({ modifiers: ['Shift'] });
      assert.deepEqual((await estado(pagina)).seleccion, [
        '2025-6-3',
        '2025-6-9',
        '2025-6-8',
        '2025-6-7',
        '2025-6-6',
      ]);
      await diaDelMes(pagina, 3).click({ modifiers: ['Control'] });
      await diaDelMes(pagina, 7).click();
      assert.deepEqual((await estado(pagina)).seleccion, ['2025-6-7']);
      await diaDelMes(pagina, 7).click();
      assert.deepEqual((await estado(pagina)).seleccion, []);
    }, galeria()));

  test('a double click on a day while one is selected tells "kelo-dblclick"; a disabled day is still chosen', () =>
    conPagina(async (pagina) => {
      await calendario(pagina);
      await pagina.evaluate(() =>
        document.getElementById('control').addDisabledDate(window.prueba.dia('2025-06-12')),
      );
      await diaDelMes(pagina, 12).dblclick();
      assert.deepEqual(
        (await eventos(pagina)).map((e) => e.tipo),
        ['kelo-change', 'kelo-change', 'kelo-dblclick'],
      );
      assert.deepEqual((await estado(pagina)).seleccion, ['2025-6-12']);
    }, galeria()));

  test('the title opens the months, then the years; a year opens its months and a month its days', () =>
    conPagina(async (pagina) => {
      await calendario(pagina);
      const titulo = pagina.locator('#control .title');
      await titulo.click();
      assert.equal((await titulo.textContent()).trim(), '2025');
      await titulo.click();
      assert.equal((await titulo.textContent()).trim(), '2021 - 2032');
      await pagina.locator('#control .next').click();
      assert.equal((await titulo.textContent()).trim(), '2033 - 2044');
      await pagina.locator('#control .years button', { hasText: '2040' }).click();
      await pagina.locator('#control .months button', { hasText: 'Feb' }).click();
      assert.equal((await estado(pagina)).titulo, 'February 2040');
    }, galeria()));

  test('dates outside 1900 to 2100: none is selected, the navigation stops at both ends', () =>
    conPagina(async (pagina) => {
      await calendario(pagina, { mes: 1, anio: 1900 });
      const fuera = await pagina.evaluate(() => {
        const c = document.getElementById('control');
        c.setSelectedDate(new Date(1850, 5, 1));
        let error = '';
        try {
          c.addCustomDate(window.prueba.dia('2025-06-10'), 'x', 'red', window.prueba.dia('2025-06-01'));
        } catch (e) {
          error = e.message;
        }
        return { seleccion: c.selectedDates.length, error };
      });
      assert.deepEqual(fuera, { seleccion: 0, error: 'End date must be later than start date.' });
      assert.equal(await pagina.locator('#control .previous').isDisabled(), true);
      await pagina.evaluate(() =>
        Object.assign(document.getElementById('control'), { viewYear: 2100, viewMonth: 12 }),
      );
      assert.equal(await pagina.locator('#control .next').isDisabled(), true);
      const ultimas = await pagina.evaluate(() => document.getElementById('control').getDayCells().slice(-5));
      assert.deepEqual(
        ultimas.map((c) => c.text),
        ['', '', '', '', ''],
      );
    }, galeria()));
});

test('the locale and the first day of the week the user chooses reach new calendars and date boxes', async () => {
  const { abrirPagina } = await import('./soporte/navegador.js');
  const { pagina, errores, cerrar } = await abrirPagina('tests/componentes/paginas/preferencias.html');
  try {
    await pagina.waitForFunction(() => window.listo);
    const nuevo = () =>
      pagina.evaluate(async () => {
        const c = Object.assign(document.createElement('kelo-calendar'), { viewMonth: 6, viewYear: 2025 });
        document.body.append(c);
        await c.updateComplete;
        const visto = [
          c.shadowRoot.querySelector('.title').textContent.trim(),
          c.getDayCells()[0].value.toDateString(),
        ];
        c.remove();
        return visto;
      });
    // The user's first day of the week (Monday in the test store) wins over the locale's (Sunday in en_US).
    await pagina.evaluate(() => window.prueba.LogicaPreferencias.cambiarLocale('en_US'));
    assert.deepEqual(await nuevo(), ['June 2025', 'Mon May 26 2025']);
    await pagina.evaluate(() => window.prueba.LogicaPreferencias.cambiarPrimerDiaSemana(7));
    await pagina.waitForFunction(
      async () => (await import('/web/kelo/util/KeloFormat.ts')).KeloFormat.getFirstDayOfWeek() === 0,
    );
    assert.deepEqual(await nuevo(), ['June 2025', 'Sun Jun 01 2025']);
    const tecleado = await pagina.evaluate(async () => {
      const d = document.createElement('kelo-date_picker');
      document.body.append(d);
      await d.updateComplete;
      d.getInput().value = '12/31/25';
      d.confirmValue();
      return [d.value, d.getInput().value];
    });
    assert.deepEqual(tecleado, ['2025-12-31', '12/31/25']);
    await pagina.evaluate(() => window.prueba.LogicaPreferencias.cambiarLocale('de_DE'));
    assert.deepEqual(await nuevo(), ['Juni 2025', 'Sun Jun 01 2025']);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
  }
});

describe('kelo-interactive_calendar', () => {
  async function interactivo(pagina, propiedades = {}) {
    await crear(pagina, 'kelo-interactive_calendar', {
      propiedades: { year: 2025, firstmonth: 5, lastmonth: 6, columns: 2, ...propiedades },
      eventos: ['kelo-selection-change', 'kelo-day-click'],
    });
  }
  const dia = (pagina, mes, n) =>
    pagina
      .locator('#control kelo-interactive_month')
      .nth(mes - 5)
      .locator('button')
      .filter({ hasText: new RegExp(`^\\s*${n}\\s*$`) });
  const seleccion = (pagina) =>
    pagina.evaluate(() =>
      document
        .getElementById('control')
        .getSelectedDates()
        .map((d) => d.getDate()),
    );

  async function arrastrar(pagina, dias, { ctrl = false } = {}) {
    const centro = async (locator) => {
      const caja = await locator.boundingBox();
      return [caja.x + caja.width / 2, caja.y + caja.height / 2];
    };
    if (ctrl) await pagina.keyboard.down('Control');
    await pagina.mouse.move(...(await centro(dias[0])));
    await pagina.mouse.down();
    for (const d of dias.slice(1)) await pagina.mouse.move(...(await centro(d)), { steps: 3 });
    await pagina.mouse.up();
    if (ctrl) await pagina.keyboard.up('Control');
  }

  test('dragging with Ctrl from the 5th back to the 2nd, on a day not selected, adds them to the selection', () =>
    conPagina(async (pagina) => {
      await interactivo(pagina, { selectedDays: [new Date(2025, 4, 10)] });
      await arrastrar(
        pagina,
        [5, 4, 3, 2].map((n) => dia(pagina, 5, n)),
        { ctrl: true },
      );
      assert.deepEqual(await seleccion(pagina), [2, 3, 4, 5, 10]);
      const cambios = (await eventos(pagina)).filter((e) => e.tipo === 'kelo-selection-change');
      assert.equal(cambios.length, 1, 'the click after the release is ignored');
      assert.equal(cambios[0].detalle.dates.length, 5);
    }, galeria()));

  test('a drag without Ctrl sets exactly the days dragged over; with Ctrl from a selected day it takes them out', () =>
    conPagina(async (pagina) => {
      await interactivo(pagina, { selectedDays: [new Date(2025, 4, 20)] });
      await arrastrar(pagina, [dia(pagina, 5, 29), dia(pagina, 5, 31), dia(pagina, 6, 2)]);
      assert.deepEqual(await seleccion(pagina), [29, 30, 31, 1, 2]);
      await arrastrar(pagina, [dia(pagina, 5, 31), dia(pagina, 6, 1)], { ctrl: true });
      assert.deepEqual(await seleccion(pagina), [29, 30, 2]);
    }, galeria()));

  test('a click from the keyboard selects the day alone; each month draws only its own days from Monday', () =>
    conPagina(async (pagina) => {
      await interactivo(pagina, { selectedDays: [new Date(2025, 4, 3), new Date(2025, 5, 3)] });
      await dia(pagina, 6, 11).focus();
      await pagina.keyboard.press('Enter');
      assert.deepEqual(await seleccion(pagina), [11]);
      const junio = await pagina.evaluate(() => {
        const mes = document
          .getElementById('control')
          .shadowRoot.querySelectorAll('kelo-interactive_month')[1];
        const celdas = [...mes.shadowRoot.querySelector('.grid').children].slice(7);
        return { vacias: celdas.findIndex((c) => c.localName === 'button'), dias: mes.selectedDays.length };
      });
      assert.deepEqual(junio, { vacias: 6, dias: 1 });
    }, galeria('locale=es_ES')));
});
