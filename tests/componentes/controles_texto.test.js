// Text boxes in a real browser: what typing, pasting and keys leave in the value, the caret, and the
// events that follow; multi-line, password and search boxes.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cerrarEntorno } from './soporte/navegador.js';
import { conPagina, crear, eventos, leer, pegar } from './soporte/controles.js';

after(cerrarEntorno);

const EVENTOS = ['input', 'value-changed', 'change'];
const edicion = (value, oldValue) => [
  { tipo: 'input', detalle: null },
  { tipo: 'value-changed', detalle: { value, oldValue } },
];

/** Focuses the control and selects characters (the caret when both are equal). */
async function seleccionar(pagina, [inicio, fin]) {
  await pagina.click('#control');
  await pagina.$eval('#control', (c, [a, b]) => c.setSelectionRange(a, b), [inicio, fin]);
}

/** Does what the case says: select, then type, insert, paste or press keys. */
async function actuar(pagina, caso) {
  await seleccionar(pagina, caso.seleccion ?? [9999, 9999]);
  if (caso.escribir !== undefined) await pagina.keyboard.type(caso.escribir);
  if (caso.insertar !== undefined) await pagina.keyboard.insertText(caso.insertar);
  if (caso.pegar !== undefined) await pegar(pagina, caso.pegar);
  for (const tecla of caso.teclas ?? []) await pagina.keyboard.press(tecla);
}

async function comprobar(pagina, caso) {
  assert.equal(await leer(pagina, 'value'), caso.valor);
  if (caso.cursor !== undefined) {
    assert.deepEqual(
      [await leer(pagina, 'selectionStart'), await leer(pagina, 'selectionEnd')],
      [caso.cursor, caso.cursor],
    );
  }
  if (caso.eventos) assert.deepEqual(await eventos(pagina), caso.eventos);
}

describe('one-line text box', () => {
  const casos = [
    {
      nombre: 'limited to 5 and holding 4: three characters typed at the caret insert only the first',
      propiedades: { maxLength: 5, value: 'abcd' },
      escribir: 'xyz',
      valor: 'abcdx',
      cursor: 5,
      eventos: edicion('abcdx', 'abcd'),
    },
    {
      nombre: 'limited to 5 and holding 4: four characters typed over three selected all go in',
      propiedades: { maxLength: 5, value: 'abcd' },
      seleccion: [1, 4],
      escribir: '1234',
      valor: 'a1234',
    },
    {
      nombre: 'one insertion of three characters is cut to the room left',
      propiedades: { maxLength: 5, value: 'abcd' },
      insertar: 'xyz',
      valor: 'abcdx',
      cursor: 5,
    },
    {
      nombre: 'an insertion over a selection is cut to the maximum less the text kept',
      propiedades: { maxLength: 5, value: 'abcd' },
      seleccion: [1, 3],
      insertar: 'WXYZ',
      valor: 'aWXYd',
      cursor: 4,
    },
    {
      nombre: 'with no room left nothing is inserted and nothing fires',
      propiedades: { maxLength: 5, value: 'abcde' },
      escribir: 'x',
      valor: 'abcde',
      eventos: [],
    },
    {
      nombre: 'a paste of two lines gives one line with a space for the break',
      pegar: 'one\ntwo',
      valor: 'one two',
      cursor: 7,
      eventos: edicion('one two', ''),
    },
    { nombre: 'a pasted CR LF is one space, a lone CR another', pegar: 'a\r\nb\rc', valor: 'a b c' },
    {
      nombre: 'control characters in a paste are dropped, a tab becomes a space',
      pegar: 'a\u0000b\u0007c\u001bd\te\u009f',
      valor: 'abcd e',
    },
    {
      nombre: 'a paste is cut to the room left and leaves the caret after it',
      propiedades: { maxLength: 5, value: 'abc' },
      seleccion: [1, 1],
      pegar: '123456',
      valor: 'a12bc',
      cursor: 3,
    },
    {
      nombre: 'a paste replaces the selection',
      propiedades: { value: 'hello world' },
      seleccion: [0, 5],
      pegar: 'bye',
      valor: 'bye world',
      cursor: 3,
    },
    {
      nombre: 'a paste of nothing but controls changes nothing',
      propiedades: { value: 'ab' },
      pegar: '\u0000\u0001',
      valor: 'ab',
      eventos: [],
    },
    {
      nombre: 'Enter inserts no line break and fires "change"',
      propiedades: { value: 'ab' },
      teclas: ['Enter', 'Shift+Enter'],
      valor: 'ab',
      eventos: [
        { tipo: 'change', detalle: null },
        { tipo: 'change', detalle: null },
      ],
    },
    {
      nombre: 'read-only: typing and pasting change nothing',
      propiedades: { value: 'fixed', readOnly: true },
      escribir: 'xy',
      pegar: 'z',
      valor: 'fixed',
      eventos: [],
    },
  ];
  for (const caso of casos) {
    test(caso.nombre, () =>
      conPagina(async (pagina) => {
        await crear(pagina, 'kelo-input_text', { propiedades: caso.propiedades ?? {}, eventos: EVENTOS });
        await actuar(pagina, caso);
        await comprobar(pagina, caso);
      }),
    );
  }

  test('a value set by code shows as one line and fires only "value-changed" {value}', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-input_text', { eventos: EVENTOS });
      await pagina.$eval('#control', (c) => (c.value = 'two\nlines'));
      assert.equal(await leer(pagina, 'value'), 'two\nlines');
      const mostrado = await pagina.$eval('#control', (c) => c.shadowRoot.querySelector('.box').textContent);
      assert.equal(mostrado, 'two lines');
      assert.deepEqual(await eventos(pagina), [{ tipo: 'value-changed', detalle: { value: 'two\nlines' } }]);
    }));

  test('Tab fires "change" once; leaving the box with the mouse fires it too', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-input_text', { eventos: EVENTOS });
      await pagina.click('#control');
      await pagina.keyboard.press('Tab');
      assert.deepEqual(await eventos(pagina), [{ tipo: 'change', detalle: null }]);
      await pagina.click('#control');
      await pagina.mouse.click(5, 5);
      assert.deepEqual(await eventos(pagina), [{ tipo: 'change', detalle: null }]);
    }));

  test('selections are clamped and ordered, in characters of the one-line text', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-input_text', { propiedades: { value: 'a\nbc' } });
      await pagina.click('#control');
      const rango = (a, b) =>
        pagina.$eval(
          '#control',
          (c, [x, y]) => (c.setSelectionRange(x, y), [c.selectionStart, c.selectionEnd]),
          [a, b],
        );
      assert.deepEqual(await rango(10, -3), [0, 4]);
      assert.deepEqual(await rango(3, 1), [1, 3]);
      await pagina.keyboard.type('X');
      assert.equal(await leer(pagina, 'value'), 'aXc');
    }));

  test('with select-on-focus, the first press selects everything instead of placing the caret', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-input_text', { propiedades: { value: 'replace me', selectOnFocus: true } });
      await pagina.click('#control', { position: { x: 20, y: 10 } });
      await pagina.keyboard.type('new');
      assert.equal(await leer(pagina, 'value'), 'new');
    }));

  test('changing the case replaces the selection (or all the text) and answers whether it changed', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-input_text', { propiedades: { value: 'hello big world' }, eventos: EVENTOS });
      await pagina.click('#control');
      const cambiar = (modo) => pagina.$eval('#control', (c, m) => c.changeTextCase(m), modo);
      await pagina.$eval('#control', (c) => c.setSelectionRange(6, 9));
      assert.equal(await cambiar('UPPER'), true);
      assert.equal(await leer(pagina, 'value'), 'hello BIG world');
      assert.deepEqual([await leer(pagina, 'selectionStart'), await leer(pagina, 'selectionEnd')], [6, 9]);
      assert.equal(await cambiar('UPPER'), false);
      await pagina.$eval('#control', (c) => c.setSelectionRange(0, 0));
      assert.equal(await cambiar('TITLE'), true);
      assert.equal(await leer(pagina, 'value'), 'Hello Big World');
      assert.deepEqual(
        (await eventos(pagina)).map((e) => e.tipo),
        ['input', 'value-changed', 'input', 'value-changed'],
      );
    }));

  test('disabling a focused box takes the focus away and its tab index negative; enabling gives it back', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-input_text', { propiedades: { tabIndex: 3 } });
      await pagina.click('#control');
      const estado = () =>
        pagina.$eval('#control', (c) => [
          c.matches(':focus-within'),
          c.shadowRoot.querySelector('.box').getAttribute('tabindex'),
        ]);
      assert.deepEqual(await estado(), [true, '3']);
      await pagina.$eval('#control', async (c) => ((c.disabled = true), await c.updateComplete));
      assert.deepEqual(await estado(), [false, '-3']);
      await pagina.$eval('#control', async (c) => ((c.disabled = false), await c.updateComplete));
      assert.deepEqual(await estado(), [false, '3']);
    }));

  test('a selection dragged past the right edge scrolls the text towards it', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-input_text', { propiedades: { value: 'long text '.repeat(20) } });
      const caja = await pagina.$eval('#control', (c) => c.getBoundingClientRect().toJSON());
      await pagina.mouse.move(caja.x + 10, caja.y + caja.height / 2);
      await pagina.mouse.down();
      for (let x = 30; x <= 200; x += 10)
        await pagina.mouse.move(caja.x + caja.width + x, caja.y + caja.height / 2);
      await pagina.mouse.up();
      const desplazado = await pagina.$eval('#control', (c) => c.shadowRoot.querySelector('.box').scrollLeft);
      assert.ok(desplazado > 0, `scrollLeft ${desplazado}`);
      assert.ok((await leer(pagina, 'selectionEnd')) > 20);
    }));
});

describe('multi-line text box', () => {
  const casos = [
    { nombre: 'a paste of two lines keeps the break', pegar: 'one\ntwo', valor: 'one\ntwo' },
    { nombre: 'CR LF and lone CR become LF', pegar: 'a\r\nb\rc', valor: 'a\nb\nc' },
    { nombre: 'Enter inserts a line break', escribir: 'ab', teclas: ['Enter'], mas: 'c', valor: 'ab\nc' },
    { nombre: 'a final line break is kept', escribir: 'ab', teclas: ['Enter'], valor: 'ab\n' },
    {
      nombre: 'Ctrl+Enter fires "change" instead of a line break',
      escribir: 'ab',
      teclas: ['Control+Enter'],
      valor: 'ab',
      cambios: 1,
    },
    {
      nombre: 'the maximum length counts line breaks',
      propiedades: { maxLength: 3 },
      escribir: 'a',
      teclas: ['Enter'],
      mas: 'bc',
      valor: 'a\nb',
    },
  ];
  for (const caso of casos) {
    test(caso.nombre, () =>
      conPagina(async (pagina) => {
        await crear(pagina, 'kelo-input_textarea', { propiedades: caso.propiedades ?? {}, eventos: EVENTOS });
        await actuar(pagina, caso);
        if (caso.mas) await pagina.keyboard.type(caso.mas);
        assert.equal(await leer(pagina, 'value'), caso.valor);
        if (caso.cambios !== undefined) {
          const tipos = (await eventos(pagina)).map((e) => e.tipo);
          assert.equal(tipos.filter((t) => t === 'change').length, caso.cambios);
        }
      }),
    );
  }

  test('spell checking is on by default and follows the switch and the window', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-input_textarea');
      const revisa = () => pagina.$eval('#control', (c) => c.shadowRoot.querySelector('.box').spellcheck);
      assert.equal(await leer(pagina, 'spellcheckable'), true);
      assert.equal(await revisa(), false, 'the global switch starts off');
      await pagina.$eval('#control', async (c) => {
        c.parentElement.setAttribute('kelo-spellcheck', 'true');
        document.dispatchEvent(new window.CustomEvent('kelo-spellcheckChange'));
        await c.updateComplete;
      });
      assert.equal(await revisa(), true);
    }));
});

describe('password box', () => {
  test('masked text cannot be copied, cut or dragged out; shown text can', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-input_password', { propiedades: { value: 'secreto' } });
      await pagina.click('#control');
      const rechazados = () =>
        pagina.$eval('#control', (c) => {
          const caja = c.shadowRoot.querySelector('.box');
          return ['copy', 'cut', 'dragstart'].map((tipo) => {
            const evento = new window.Event(tipo, { bubbles: true, cancelable: true, composed: true });
            caja.dispatchEvent(evento);
            return evento.defaultPrevented;
          });
        });
      assert.deepEqual(await rechazados(), [true, true, true]);
      const enmascarado = () =>
        pagina.$eval(
          '#control',
          (c) => getComputedStyle(c.shadowRoot.querySelector('.box')).webkitTextSecurity,
        );
      assert.equal(await enmascarado(), 'disc');
      await pagina.$eval('#control', async (c) => ((c.visible = true), await c.updateComplete));
      assert.deepEqual(await rechazados(), [false, false, false]);
      assert.equal(await enmascarado(), 'none');
    }));

  test('the eye button shows and hides the text, names the action and gives the focus back to the box', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-input_password', {
        propiedades: { value: 'secreto', hideTooltip: 'Hide it' },
      });
      const boton = () =>
        pagina.$eval('#control', (c) => {
          const b = c.shadowRoot.querySelector('.eye');
          return [c.visible, b.getAttribute('aria-label'), b.tabIndex, c.shadowRoot.activeElement?.className];
        });
      await pagina.click('#control');
      await pagina.locator('#control .eye').click();
      assert.deepEqual(await boton(), [true, 'Hide it', -1, 'box ']);
      await pagina.locator('#control .eye').click();
      assert.deepEqual(await boton(), [false, 'Show', -1, 'box masked']);
      assert.equal(await pagina.$eval('#control', (c) => c.changeTextCase('UPPER')), false);
      assert.equal(await leer(pagina, 'spellcheckable'), false);
    }));
});

describe('search box', () => {
  test('its events carry the inner box; the clear button empties it and turns has-value off', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-input_search', {
        eventos: ['kelo-input', 'kelo-change', 'kelo-keyup', 'kelo-paste'],
      });
      await pagina.click('#control');
      await pagina.keyboard.type('a');
      assert.deepEqual(
        (await eventos(pagina)).map((e) => `${e.tipo}:${e.detalle}`),
        ['kelo-input:kelo-input_text', 'kelo-change:kelo-input_text', 'kelo-keyup:kelo-input_text'],
      );
      await pegar(pagina, 'bc');
      assert.deepEqual(
        (await eventos(pagina)).map((e) => e.tipo),
        ['kelo-input', 'kelo-change', 'kelo-paste', 'kelo-change'],
      );
      assert.equal(await pagina.$eval('#control', (c) => [c.getValue(), c.hasValue].join()), 'abc,true');
      await pagina.locator('#control .clear').click();
      assert.equal(await pagina.$eval('#control', (c) => [c.getValue(), c.hasValue].join()), ',false');
      assert.deepEqual(
        (await eventos(pagina)).map((e) => e.tipo),
        ['kelo-change'],
      );
    }));

  test('an initial value given to the constructor is there after the first render; nothing before', () =>
    conPagina(async (pagina) => {
      const [antes, despues] = await pagina.evaluate(async () => {
        const Busqueda = window.customElements.get('kelo-input_search');
        const caja = new Busqueda('Madrid');
        const antes = caja.getValue();
        document.getElementById('banco').append(caja);
        await caja.updateComplete;
        return [antes, caja.getValue(), caja.hasValue];
      });
      assert.equal(antes, '');
      assert.equal(despues, 'Madrid');
    }));
});
