// The select and its drop-down in a real browser: opening, filtering, keys, confirming, free values,
// placement, and records that give it nothing to show.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cerrarEntorno } from './soporte/navegador.js';
import { conPagina, crear, eventos, leer } from './soporte/controles.js';

after(cerrarEntorno);

const CIUDADES = ['Barcelona', 'Bilbao', 'Madrid', 'Málaga', 'Sevilla', 'Valencia', 'Zaragoza'];

/** A select in the bench with the cities (value = index) and its "kelo-change" events recorded. */
async function select(pagina, propiedades = {}, datos = CIUDADES.map((name, value) => ({ value, name }))) {
  await crear(pagina, 'kelo-select', { propiedades, eventos: ['kelo-change'] });
  await pagina.$eval('#control', (s, d) => s.setData(d), datos);
  await eventos(pagina);
}

const abierto = (pagina) => pagina.$eval('#control', (s) => s.contextIsVisible());
const listados = (pagina) =>
  pagina.evaluate(() => {
    const contexto = document.querySelector('kelo-select_context');
    return contexto
      ? contexto
          .getList()
          .getData()
          .map((r) => r.name)
      : undefined;
  });
const resaltado = (pagina) =>
  pagina.evaluate(() => document.querySelector('kelo-select_context')?.getList().getSelectedItem()?.name);
const campo = (pagina) =>
  pagina.$eval('#control', (s) => s.shadowRoot.querySelector('kelo-input_text').value);
const valor = (pagina) => pagina.$eval('#control', (s) => [s.getValue(), s.freeText]);
const esperarFiltro = (pagina) =>
  pagina.evaluate(() => new Promise((r) => window.requestAnimationFrame(() => r())));

describe('opening and closing', () => {
  test('a click opens the list with every record and the current value highlighted; Escape closes it', () =>
    conPagina(async (pagina) => {
      await select(pagina);
      await pagina.$eval('#control', (s) => s.setValue(2, true));
      await pagina.click('#control');
      await pagina.waitForSelector('kelo-select_context');
      assert.deepEqual(await listados(pagina), CIUDADES);
      assert.equal(await resaltado(pagina), 'Madrid');
      assert.equal(await pagina.$eval('#control', (s) => s.matches(':focus-within')), true);
      await pagina.evaluate(() =>
        document.addEventListener('keydown', (e) => (window.escapePrevenido = e.defaultPrevented), {
          once: true,
        }),
      );
      await pagina.keyboard.press('Escape');
      assert.equal(await abierto(pagina), false);
      assert.equal(await pagina.evaluate(() => window.escapePrevenido), true, 'a window behind stays open');
      assert.equal(await pagina.evaluate(() => document.querySelectorAll('kelo-select_context').length), 0);
    }));

  const teclas = [
    { tecla: 'Tab', abre: false },
    { tecla: 'Escape', abre: false },
    { tecla: 'Shift', abre: false },
    { tecla: 'ArrowLeft', abre: false },
    { tecla: 'Control+c', abre: false },
    { tecla: 'ArrowDown', abre: true },
    { tecla: 'Enter', abre: true },
    { tecla: 'm', abre: true },
  ];
  for (const { tecla, abre } of teclas) {
    test(`${tecla} on a closed select ${abre ? 'opens' : 'leaves'} it`, () =>
      conPagina(async (pagina) => {
        await select(pagina);
        await pagina.$eval('#control', (s) => s.focus());
        await pagina.keyboard.press(tecla);
        if (abre) await pagina.waitForSelector('kelo-select_context');
        assert.equal(await abierto(pagina), abre);
      }));
  }

  test('Shift alone leaves the list open, so a capital letter can be typed; Shift+Tab closes it', () =>
    conPagina(async (pagina) => {
      await select(pagina, { editable: true });
      await pagina.click('#control');
      await pagina.waitForSelector('kelo-select_context');
      await pagina.keyboard.type('Ma');
      await esperarFiltro(pagina);
      assert.equal(await abierto(pagina), true);
      assert.deepEqual(await listados(pagina), ['Madrid', 'Málaga']);
      await pagina.keyboard.press('Shift+Tab');
      assert.equal(await abierto(pagina), false);
    }));

  test('a press outside or a scroll of the page closes it and the field shows the value again', () =>
    conPagina(async (pagina) => {
      await select(pagina, { editable: true });
      await pagina.$eval('#control', (s) => s.setValue(1, true));
      await pagina.click('#control');
      await pagina.waitForSelector('kelo-select_context');
      await pagina.keyboard.type('zzz');
      await pagina.mouse.click(900, 700);
      assert.equal(await abierto(pagina), false);
      assert.equal(await campo(pagina), 'Bilbao');
      await pagina.click('#control');
      await pagina.waitForSelector('kelo-select_context');
      await pagina.mouse.wheel(0, 300);
      await pagina.waitForFunction(() => !document.querySelector('kelo-select_context'));
    }));

  test('only one drop-down is open in the page; a read-only or disabled select never opens', () =>
    conPagina(async (pagina) => {
      await select(pagina);
      await pagina.click('#control');
      await pagina.waitForSelector('kelo-select_context');
      await pagina.evaluate(() => window.prueba.abrirSelect());
      assert.equal(await pagina.evaluate(() => document.querySelectorAll('kelo-select_context').length), 1);
      assert.equal(await abierto(pagina), false);
      await pagina.evaluate(() => window.prueba.KeloSelectContext.removeContextMenu());
      for (const bloqueo of ['readOnly', 'disabled']) {
        await pagina.$eval('#control', async (s, b) => ((s[b] = true), await s.updateComplete), bloqueo);
        await pagina.click('#control', { force: true });
        await pagina.$eval('#control', (s) => s.focus());
        await pagina.keyboard.press('ArrowDown');
        assert.equal(await abierto(pagina), false, bloqueo);
        await pagina.$eval('#control', async (s, b) => ((s[b] = false), await s.updateComplete), bloqueo);
      }
    }));

  test('near the bottom of the window the list opens upwards when there is more room above', () =>
    conPagina(
      async (pagina) => {
        await select(pagina);
        await pagina.$eval('#control', (s) =>
          Object.assign(s.style, { position: 'fixed', left: '20px', bottom: '20px' }),
        );
        await pagina.click('#control');
        await pagina.waitForSelector('kelo-select_context');
        const [campoCaja, lista] = await pagina.evaluate(() => [
          document.getElementById('control').getBoundingClientRect().toJSON(),
          document.querySelector('kelo-select_context').getBoundingClientRect().toJSON(),
        ]);
        assert.ok(lista.bottom <= campoCaja.top, `${lista.bottom} above ${campoCaja.top}`);
        assert.ok(lista.top >= 13, 'one em inside the view');
      },
      { viewport: { width: 800, height: 300 } },
    ));
});

describe('keys and confirming', () => {
  test('arrows move the highlight (wrapping), Enter confirms and fires "kelo-change" with the select', () =>
    conPagina(async (pagina) => {
      await select(pagina);
      await pagina.click('#control');
      await pagina.waitForSelector('kelo-select_context');
      await pagina.keyboard.press('ArrowUp');
      assert.equal(await resaltado(pagina), 'Zaragoza');
      await pagina.keyboard.press('ArrowDown');
      await pagina.keyboard.press('ArrowDown');
      assert.equal(await resaltado(pagina), 'Bilbao');
      await pagina.keyboard.press('End');
      await pagina.keyboard.press('PageUp');
      assert.equal(await resaltado(pagina), 'Barcelona');
      await pagina.keyboard.press('Enter');
      assert.equal(await abierto(pagina), false);
      assert.deepEqual(await valor(pagina), ['0', '']);
      assert.equal(await campo(pagina), 'Barcelona');
      assert.deepEqual(await eventos(pagina), [{ tipo: 'kelo-change', detalle: 'kelo-select' }]);
    }));

  test('ArrowDown, PageDown and Enter never reach the ancestors; Tab confirms and moves on', () =>
    conPagina(async (pagina) => {
      await select(pagina);
      await pagina.evaluate(() => {
        window.vistas = [];
        document.getElementById('banco').addEventListener('keydown', (e) => window.vistas.push(e.key));
      });
      await pagina.click('#control');
      await pagina.waitForSelector('kelo-select_context');
      for (const tecla of ['ArrowDown', 'PageDown', 'ArrowUp', 'Enter']) await pagina.keyboard.press(tecla);
      assert.deepEqual(await pagina.evaluate(() => window.vistas), []);
      await pagina.keyboard.press('ArrowDown');
      await pagina.waitForSelector('kelo-select_context');
      await pagina.keyboard.press('ArrowDown');
      await pagina.keyboard.press('Tab');
      assert.equal(await abierto(pagina), false);
      assert.equal((await valor(pagina))[0], '6');
    }));

  test('a click on a record confirms it', () =>
    conPagina(async (pagina) => {
      await select(pagina);
      await pagina.click('#control');
      await pagina.waitForSelector('kelo-select_context');
      await pagina.locator('kelo-select_context .row', { hasText: 'Sevilla' }).click();
      assert.deepEqual(await valor(pagina), ['4', '']);
      assert.equal(await abierto(pagina), false);
    }));
});

describe('filtering and free values', () => {
  const filtros = [
    { escrito: 'ma', listados: ['Madrid', 'Málaga'] },
    { escrito: 'MÁL', listados: ['Málaga'] },
    { escrito: 'ia', listados: ['Valencia'] },
    { escrito: 'x', listados: [] },
  ];
  for (const { escrito, listados: esperados } of filtros) {
    test(`typing ${escrito} lists ${esperados.join(', ') || 'nothing'}`, () =>
      conPagina(async (pagina) => {
        await select(pagina, { editable: true });
        await pagina.click('#control');
        await pagina.waitForSelector('kelo-select_context');
        await pagina.keyboard.type(escrito);
        await esperarFiltro(pagina);
        assert.deepEqual(await listados(pagina), esperados);
        assert.equal(await resaltado(pagina), undefined, 'the filter clears the highlight');
      }));
  }

  test('when one record remains, Enter selects it without highlighting it first', () =>
    conPagina(async (pagina) => {
      await select(pagina, { editable: true });
      await pagina.click('#control');
      await pagina.waitForSelector('kelo-select_context');
      await pagina.keyboard.type('sev');
      await esperarFiltro(pagina);
      await pagina.keyboard.press('Enter');
      assert.deepEqual(await valor(pagina), ['4', '']);
      assert.equal(await campo(pagina), 'Sevilla');
      assert.deepEqual(
        await pagina.$eval('#control', (s) => {
          const caja = s.shadowRoot.querySelector('kelo-input_text');
          return [caja.selectionStart, caja.selectionEnd];
        }),
        [0, 7],
      );
    }));

  test('with several listed and none highlighted, Enter leaves the select without a value', () =>
    conPagina(async (pagina) => {
      await select(pagina, { editable: true });
      await pagina.$eval('#control', (s) => s.setValue(0, true));
      await pagina.click('#control');
      await pagina.waitForSelector('kelo-select_context');
      await pagina.keyboard.type('a');
      await esperarFiltro(pagina);
      await pagina.keyboard.press('Enter');
      assert.deepEqual(await valor(pagina), ['', '']);
    }));

  test('free values: a typed text equal to a record selects it, any other is the free text', () =>
    conPagina(async (pagina) => {
      await select(pagina, { editable: true, freeValue: true });
      await pagina.click('#control');
      await pagina.keyboard.type(' madrid ');
      assert.deepEqual(await valor(pagina), ['2', '']);
      await pagina.keyboard.press('Control+a');
      await pagina.keyboard.type('Lugo');
      assert.deepEqual(await valor(pagina), ['Lugo', 'Lugo']);
      await pagina.keyboard.press('Enter');
      assert.deepEqual(await valor(pagina), ['Lugo', 'Lugo']);
      assert.equal(await campo(pagina), 'Lugo');
      await pagina.$eval('#control', (s) => s.setValue('Ourense'));
      assert.deepEqual(await valor(pagina), ['Ourense', 'Ourense']);
    }));
});

describe('values and data', () => {
  test('setValue, setData and clearSelection fire "kelo-change" unless silent; values are found as texts', () =>
    conPagina(async (pagina) => {
      await select(pagina);
      const pasos = await pagina.$eval('#control', (s) => {
        const vistos = [];
        s.addEventListener('kelo-change', () => vistos.push(s.getValue()));
        s.setValue('3');
        s.setValue(5, true);
        const silencioso = s.getValue();
        s.setValue(99);
        s.setValue(1);
        s.clearSelection();
        s.setValue(6);
        s.setData('no list');
        const tras = s.getValue();
        s.setData([{ value: 'a', name: 'A' }]);
        return { vistos, silencioso, tras, numero: s.getNumValue(), porDefecto: s.getNumValue(-7) };
      });
      assert.deepEqual(pasos, {
        vistos: ['3', '', '1', '', '6', ''],
        silencioso: '5',
        tras: '6',
        numero: -1,
        porDefecto: -7,
      });
    }));

  test('options among its children are its records, the selected one its value', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-select', {
        hijos: '<option value="a">Option A</option><option value="b" selected>Option B</option>',
      });
      assert.deepEqual(await valor(pagina), ['b', '']);
      assert.equal(await campo(pagina), 'Option B');
      assert.deepEqual(await leer(pagina, 'data'), [
        { value: 'a', name: 'Option A' },
        { value: 'b', name: 'Option B' },
      ]);
    }));

  test('records without text, texts that fail and an empty list leave a clear, empty field', () =>
    conPagina(async (pagina) => {
      await select(pagina, {}, [{ value: 1 }, { value: 2, name: null }, { value: 3, name: 'Three' }]);
      await pagina.$eval('#control', (s) => s.setValue(1));
      assert.equal(await campo(pagina), '');
      await pagina.$eval('#control', (s) => {
        s.setDisplayAtt('label');
        s.setData([
          {
            value: 1,
            label() {
              throw new Error('no label');
            },
          },
        ]);
        s.setValue(1);
      });
      assert.equal(await campo(pagina), '');
      await pagina.$eval('#control', (s) => s.setData([]));
      await pagina.click('#control');
      await pagina.waitForSelector('kelo-select_context');
      assert.deepEqual(await listados(pagina), []);
      await pagina.keyboard.press('ArrowDown');
      await pagina.keyboard.press('Enter');
      assert.deepEqual(await valor(pagina), ['', '']);
    }));

  test('whether an arrow key may leave the field', () =>
    conPagina(async (pagina) => {
      await select(pagina, { editable: true });
      await pagina.$eval('#control', (s) => s.setValue(2, true));
      await pagina.$eval('#control', (s) => s.focus());
      const salida = (inicio, fin) =>
        pagina.$eval(
          '#control',
          (s, [a, b]) => {
            s.shadowRoot.querySelector('kelo-input_text').setSelectionRange(a, b);
            return [s.allowsCaretExit('left'), s.allowsCaretExit('right')];
          },
          [inicio, fin],
        );
      assert.deepEqual(await salida(0, 6), [true, true]);
      assert.deepEqual(await salida(0, 0), [true, false]);
      assert.deepEqual(await salida(6, 6), [false, true]);
      assert.deepEqual(await salida(2, 2), [false, false]);
      await pagina.keyboard.press('ArrowDown');
      await pagina.waitForSelector('kelo-select_context');
      assert.deepEqual(await salida(0, 6), [false, false]);
    }));
});
