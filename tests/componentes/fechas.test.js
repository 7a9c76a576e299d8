// The date box and its calendar pop-up, and the date dialog, in a real browser: typed dates in the region's
// order, min and max, bad dates, the pop-up's place and life, and the dialog's answers.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cerrarEntorno } from './soporte/navegador.js';
import { conPagina, crear, eventos, leer } from './soporte/controles.js';

after(cerrarEntorno);

const galeria = (locale = 'es_ES', idioma = 'en') => ({
  ruta: `tests/componentes/paginas/calendarios.html?seccion=fechas&idioma=${idioma}&locale=${locale}`,
});

async function selector(pagina, propiedades = {}, id = 'control') {
  await crear(pagina, 'kelo-date_picker', { id, propiedades, eventos: ['kelo-change', 'kelo-focus'] });
}

const caja = (pagina, id = 'control') => pagina.locator(`#${id} [role="textbox"]`);
const textoCaja = (pagina, id = 'control') =>
  pagina.evaluate((i) => document.getElementById(i).getInput().value, id);
const cambios = async (pagina, id) =>
  (await eventos(pagina, id)).filter((e) => e.tipo === 'kelo-change').length;
const emergente = (pagina) => pagina.locator('body > kelo-context_date_picker');

async function teclear(pagina, texto, tecla = 'Enter') {
  await caja(pagina).click();
  await pagina.keyboard.press('Control+A');
  await pagina.keyboard.type(texto);
  await pagina.keyboard.press(tecla);
}

describe('typed dates', () => {
  for (const [caso, locale, propiedades, texto, valor, mostrado] of [
    ['before min becomes min', 'es_ES', { min: '2025-01-01' }, '31/12/2024', '2025-01-01', '01/01/25'],
    ['after max becomes max', 'es_ES', { max: '2025-12-31' }, '02/03/2030', '2025-12-31', '31/12/25'],
    ['month first in the United States', 'en_US', {}, '12/31/2025', '2025-12-31', '12/31/25'],
    ['day and month with points in Germany', 'de_DE', {}, '1.2.2025', '2025-02-01', '01.02.2025'],
    ['yyyy-MM-dd is read in any region', 'en_US', {}, '2025-03-04', '2025-03-04', '3/4/25'],
    ['text that is no date empties the box', 'es_ES', { value: '2025-06-18' }, 'mañana', '', ''],
    ['a day that does not exist', 'es_ES', { value: '2025-06-18' }, '31/02/2025', '', ''],
    ['a year before 1900', 'es_ES', { value: '2025-06-18' }, '01/01/1850', '', ''],
    ['a year after 2100', 'es_ES', { value: '2025-06-18' }, '01/01/2150', '', ''],
  ]) {
    test(`${caso}: "${texto}" gives "${valor}"`, () =>
      conPagina(async (pagina) => {
        await selector(pagina, propiedades);
        await teclear(pagina, texto);
        assert.equal(await leer(pagina, 'value'), valor);
        assert.equal(await textoCaja(pagina), mostrado);
        assert.equal(await cambios(pagina), 1);
      }, galeria(locale)));
  }

  test('a disabled day is refused; leaving the box commits; the same date again tells nothing', () =>
    conPagina(async (pagina) => {
      await selector(pagina, { value: '2025-06-18' });
      await pagina.evaluate(() =>
        document.getElementById('control').addDisabledDate(window.prueba.dia('2025-06-20')),
      );
      await teclear(pagina, '20/06/2025', 'Tab');
      assert.equal(await leer(pagina, 'value'), '');
      await teclear(pagina, '18/06/2025');
      await teclear(pagina, '18/6/25');
      assert.equal(await leer(pagina, 'value'), '2025-06-18');
      assert.equal(await cambios(pagina), 2);
    }, galeria()));

  test('a value set from outside is validated, and only a change by validation is told', () =>
    conPagina(async (pagina) => {
      await selector(pagina, { min: '2025-01-01', value: '2025-02-01' });
      await eventos(pagina);
      await pagina.evaluate(() => document.getElementById('control').setAttribute('value', '2024-12-31'));
      await pagina.waitForFunction(() => document.getElementById('control').value === '2025-01-01');
      await pagina.evaluate(() => (document.getElementById('control').value = '2025-03-01'));
      await pagina.evaluate(() => document.getElementById('control').updateComplete);
      assert.equal(await textoCaja(pagina), '01/03/25');
      assert.equal(await cambios(pagina), 1);
    }, galeria()));

  test('focusing the box selects its text and tells "kelo-focus"', () =>
    conPagina(async (pagina) => {
      await selector(pagina, { value: '2025-06-18' });
      await caja(pagina).focus();
      const seleccionado = await pagina.evaluate(() => String(document.getSelection()));
      assert.equal(seleccionado, '18/06/25');
      assert.deepEqual(
        (await eventos(pagina)).map((e) => [e.tipo, e.detalle]),
        [['kelo-focus', 'kelo-date_picker']],
      );
    }, galeria()));
});

describe('calendar pop-up', () => {
  test('opens on the button with the date selected; a day chosen is the value and closes it', () =>
    conPagina(async (pagina) => {
      await selector(pagina, { value: '2025-06-18' });
      await pagina.locator('#control .calendar').click();
      await emergente(pagina).waitFor();
      assert.equal(
        await emergente(pagina)
          .locator('.title')
          .textContent()
          .then((t) => t.trim()),
        'June 2025',
      );
      assert.equal(
        await emergente(pagina)
          .locator('.days .selected')
          .textContent()
          .then((t) => t.trim()),
        '18',
      );
      await emergente(pagina)
        .locator('.days button:not(.out)', { hasText: /^\s*5\s*$/ })
        .click();
      assert.equal(await leer(pagina, 'value'), '2025-06-05');
      assert.equal(await emergente(pagina).count(), 0);
      assert.equal(await cambios(pagina), 1);
    }, galeria()));

  test('a second click on the button closes it; a press outside and a scroll close it too', () =>
    conPagina(async (pagina) => {
      await selector(pagina);
      const boton = pagina.locator('#control .calendar');
      await boton.click();
      await emergente(pagina).waitFor();
      await boton.click();
      assert.equal(await emergente(pagina).count(), 0);
      await caja(pagina).click();
      await emergente(pagina).waitFor();
      await pagina.mouse.click(900, 500);
      assert.equal(await emergente(pagina).count(), 0);
      await boton.click();
      await emergente(pagina).waitFor();
      await pagina.evaluate(() => window.dispatchEvent(new window.Event('scroll')));
      assert.equal(await emergente(pagina).count(), 0);
    }, galeria()));

  test('only one pop-up is open in the page; its bounds are min and max', () =>
    conPagina(async (pagina) => {
      await selector(pagina, { min: '2025-06-10', max: '2025-06-20' }, 'uno');
      await selector(pagina, {}, 'dos');
      await pagina.locator('#uno .calendar').click();
      await emergente(pagina).waitFor();
      const vacias = await emergente(pagina).locator('.days span').count();
      assert.equal(vacias, 42 - 11);
      await pagina.locator('#dos .calendar').click();
      await pagina.waitForFunction(() => document.querySelectorAll('kelo-context_date_picker').length === 1);
      assert.equal(await emergente(pagina).locator('.days span').count(), 0);
    }, galeria()));

  for (const [caso, estilo, esperado] of [
    [
      'near the bottom of the window it opens above the box',
      'position: fixed; left: 20px; bottom: 10px',
      'encima',
    ],
    ['near the right edge it moves left', 'position: fixed; right: 0; top: 200px', 'izquierda'],
  ]) {
    test(caso, () =>
      conPagina(async (pagina) => {
        await selector(pagina);
        await pagina.evaluate((e) => (document.getElementById('control').style.cssText = e), estilo);
        await pagina.locator('#control .calendar').click();
        await emergente(pagina).waitFor();
        await pagina.waitForTimeout(50);
        const [c, p] = await pagina.evaluate(() => [
          document.getElementById('control').getBoundingClientRect().toJSON(),
          document.querySelector('kelo-context_date_picker').getBoundingClientRect().toJSON(),
        ]);
        if (esperado === 'encima') assert.equal(Math.round(p.bottom), Math.round(c.top - 1));
        else assert.equal(Math.round(p.right), 1280);
        assert.ok(p.left >= 0 && p.top >= 0);
      }, galeria()),
    );
  }

  test('a disabled or read-only box does not open and keeps its key presses from the page', () =>
    conPagina(async (pagina) => {
      await selector(pagina, { value: '2025-06-18', readOnly: true });
      await pagina.evaluate(() => {
        window.teclas = [];
        document.body.addEventListener('keydown', (e) => window.teclas.push(e.key));
      });
      await caja(pagina).click();
      await pagina.keyboard.press('x');
      await pagina.locator('#control .calendar').click({ force: true });
      assert.equal(await emergente(pagina).count(), 0);
      assert.deepEqual(await pagina.evaluate(() => window.teclas), []);
    }, galeria()));
});

describe('date dialog', () => {
  const RUTA = { ruta: 'tests/componentes/paginas/dialogos.html' };

  async function abrir(pagina, ...args) {
    const estado = await pagina.evaluateHandle(
      (a) => window.prueba.iniciar(() => window.prueba.KeloDateBox.show(...a)),
      args,
    );
    await pagina.waitForSelector('kelo-datebox_panel kelo-calendar');
    return async () => {
      await pagina.waitForFunction((e) => e.respondido, estado);
      return (await estado.jsonValue()).valor;
    };
  }

  test('shows the initial date within the bounds, its button focused; confirming answers it', () =>
    conPagina(async (pagina) => {
      const respuesta = await abrir(
        pagina,
        'Visit',
        'Choose the day',
        'Choose',
        '2025-03-14',
        '2025-03-31',
        '2025-03-10',
      );
      const panel = pagina.locator('kelo-datebox_panel');
      assert.equal(
        await panel
          .locator('.days .selected')
          .textContent()
          .then((t) => t.trim()),
        '14',
      );
      assert.equal(await panel.locator('.days span').count(), 42 - 22);
      const enfocado = await pagina.evaluate(() => {
        const p = document.querySelector('kelo-datebox_panel');
        return p.shadowRoot.activeElement?.textContent.trim();
      });
      assert.equal(enfocado, 'Choose');
      await pagina.keyboard.press('Enter');
      assert.equal(await respuesta(), '2025-03-14');
    }, RUTA));

  test('without a date it warns and stays open; a double click on a day confirms that day', () =>
    conPagina(async (pagina) => {
      const respuesta = await abrir(pagina, 'Visit', 'Choose the day', '', undefined, new Date(2025, 5, 30));
      const panel = pagina.locator('kelo-datebox_panel');
      await panel.locator('kelo-button').click();
      await pagina.waitForSelector('kelo-messagebox_panel');
      assert.match(
        await pagina.locator('kelo-messagebox_panel .text').textContent(),
        /You have not selected any date/,
      );
      await pagina.locator('kelo-messagebox_panel kelo-button').click();
      assert.equal(await pagina.locator('kelo-datebox_panel').count(), 1);
      await panel.locator('.days button:not(.out)', { hasText: /^\s*9\s*$/ }).dblclick();
      assert.match(await respuesta(), /^\d{4}-\d{2}-09$/);
    }, RUTA));

  test('closing the window answers nothing; the window is neither resizable nor smaller than 18rem', () =>
    conPagina(async (pagina) => {
      const respuesta = await abrir(pagina, 'Visit', 'A message\non two lines', '', '2025-03-14');
      const ventana = await pagina.evaluate(() => {
        const v = window.prueba.escritorio.openedWindows[0];
        const caja = v.getBoundingClientRect();
        const rem = parseFloat(getComputedStyle(document.documentElement).fontSize);
        return { resizable: !v.disableResize, ancho: caja.width / rem, alto: caja.height / rem };
      });
      assert.equal(ventana.resizable, false);
      assert.ok(ventana.ancho >= 18 && ventana.ancho <= 34.5, `${ventana.ancho}rem wide`);
      assert.ok(ventana.alto >= 18 && ventana.alto <= 33, `${ventana.alto}rem high`);
      await pagina.keyboard.press('Escape');
      assert.equal(await respuesta(), undefined);
    }, RUTA));
});
