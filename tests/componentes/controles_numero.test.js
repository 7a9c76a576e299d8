// Number and time boxes in a real browser, with the decimal comma: what is typed, what is committed and
// shown, and the "kelo-change" that follows.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cerrarEntorno } from './soporte/navegador.js';
import { conPagina, crear, eventos, leer, pegar } from './soporte/controles.js';

after(cerrarEntorno);

const mostrado = (pagina) => pagina.$eval('#control', (c) => c.getInput().value);
const cambio = (value) => ({ tipo: 'kelo-change', detalle: { value } });

/** Focuses the box, replaces its text as the case says and leaves it (Tab) or presses Enter. */
async function teclear(pagina, caso) {
  await pagina.click('#control');
  await pagina.keyboard.press('Control+a');
  if (caso.escribir !== undefined) await pagina.keyboard.type(caso.escribir);
  if (caso.insertar !== undefined) await pagina.keyboard.insertText(caso.insertar);
  if (caso.pegar !== undefined) await pegar(pagina, caso.pegar);
  for (const tecla of caso.teclas ?? []) await pagina.keyboard.press(tecla);
  if (caso.enEdicion !== undefined) assert.equal(await mostrado(pagina), caso.enEdicion);
  await pagina.keyboard.press(caso.salir ?? 'Tab');
}

describe('number box', () => {
  const casos = [
    {
      nombre: 'step 0.01: 12,3456 commits 12.35 and shows 12,35',
      propiedades: { step: 0.01 },
      escribir: '12,3456',
      valor: 12.35,
      texto: '12,35',
      eventos: [cambio(12.35)],
    },
    {
      nombre: 'a minus sign typed after a digit is removed by the cleaning',
      escribir: '5-3',
      enEdicion: '53',
      valor: 53,
      texto: '53',
    },
    {
      nombre: 'letters and the point are refused; the decimal comma goes in once',
      propiedades: { step: 0.1 },
      escribir: '1a.2,3,4',
      enEdicion: '12,34',
      valor: 12.3,
      texto: '12,3',
    },
    {
      nombre: 'an empty box with blank value 0 commits 0 and shows an empty box',
      propiedades: { value: 8, blanckValue: 0 },
      escribir: '',
      teclas: ['Backspace'],
      valor: 0,
      texto: '',
      eventos: [cambio(0)],
    },
    {
      nombre: 'with min 0, typing minus five commits 0',
      propiedades: { min: 0 },
      escribir: '-5',
      valor: 0,
      texto: '0',
    },
    {
      nombre: 'a number beyond the safe integer range is held at its end',
      escribir: '123456789012345678901234',
      valor: 9007199254740991,
      texto: '9007199254740991',
    },
    {
      nombre: 'grouped thousands and fixed decimals at rest, the plain number while editing',
      propiedades: { step: 0.01, showThousandsSeparator: true, fixedDecimals: true },
      escribir: '1234,5',
      valor: 1234.5,
      texto: '1.234,50',
    },
    {
      nombre: 'a pasted amount with thousands separators is cleaned to its digits',
      propiedades: { step: 0.01 },
      pegar: '1.234,56 €',
      enEdicion: '1234,56',
      valor: 1234.56,
      texto: '1234,56',
    },
    {
      nombre: 'Enter commits and stays in edit mode with the plain number selected',
      propiedades: { step: 0.5 },
      escribir: '2,7',
      salir: 'Enter',
      valor: 2.5,
      texto: '2,5',
      eventos: [cambio(2.5)],
    },
    {
      nombre: 'committing the same value fires nothing',
      propiedades: { value: 4 },
      escribir: '4',
      valor: 4,
      texto: '4',
      eventos: [],
    },
  ];
  for (const caso of casos) {
    test(caso.nombre, () =>
      conPagina(async (pagina) => {
        await crear(pagina, 'kelo-input_number', {
          propiedades: caso.propiedades ?? {},
          eventos: ['kelo-change'],
        });
        await teclear(pagina, caso);
        assert.equal(await leer(pagina, 'value'), caso.valor);
        assert.equal(await mostrado(pagina), caso.texto);
        if (caso.eventos) assert.deepEqual(await eventos(pagina), caso.eventos);
      }),
    );
  }

  test('negative values are drawn in the highlight colour at rest, and in the normal colour while editing', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-input_number', {
        propiedades: { value: -3, highlightNegatives: true, highlightColor: 'rgb(1, 2, 3)' },
      });
      const color = () =>
        pagina.$eval(
          '#control',
          (c) => getComputedStyle(c.getInput().shadowRoot.querySelector('.box')).color,
        );
      assert.equal(await color(), 'rgb(1, 2, 3)');
      await pagina.click('#control');
      assert.notEqual(await color(), 'rgb(1, 2, 3)');
    }));

  test('a value set by code while editing replaces the typed text only when it says another number', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-input_number', { propiedades: { step: 0.1 } });
      await pagina.click('#control');
      await pagina.keyboard.type('2,50');
      const poner = (v) =>
        pagina.$eval('#control', async (c, x) => ((c.value = x), await c.updateComplete), v);
      await poner(2.5);
      assert.equal(await mostrado(pagina), '2,50');
      await poner(7);
      assert.equal(await mostrado(pagina), '7');
    }));

  test('number options are taken when present; a click on the box clicks the linked element', () =>
    conPagina(async (pagina) => {
      await pagina.evaluate(() => {
        const enlazado = document.createElement('button');
        enlazado.id = 'enlazado';
        enlazado.onclick = () => (enlazado.dataset.pulsado = 'si');
        document.getElementById('banco').append(enlazado);
      });
      await crear(pagina, 'kelo-input_number', { propiedades: { value: -1234.5, for: 'enlazado' } });
      await pagina.$eval('#control', async (c) => {
        c.setNumberOptions({
          step: 0.01,
          showThousandsSeparator: true,
          accountingNotation: true,
          max: undefined,
        });
        await c.updateComplete;
      });
      assert.equal(await mostrado(pagina), '(1.234,5)');
      await pagina.click('#control');
      assert.equal(await pagina.$eval('#enlazado', (b) => b.dataset.pulsado), 'si');
    }));
});

describe('number box with buttons', () => {
  test('each press changes the value by one step within the limits, focuses the box and fires nothing', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-input_number_up_down', {
        propiedades: { value: 0, step: 2, max: 6 },
        eventos: ['kelo-change'],
      });
      const subir = pagina.locator('#control button').first();
      const bajar = pagina.locator('#control button').last();
      await subir.click();
      assert.equal(await leer(pagina, 'value'), 2);
      assert.equal(await pagina.$eval('#control', (c) => c.matches(':focus-within')), true);
      for (let vez = 0; vez < 3; vez++) await subir.click();
      assert.equal(await leer(pagina, 'value'), 6);
      await bajar.click();
      assert.equal(await leer(pagina, 'value'), 4);
      assert.equal(await mostrado(pagina), '4');
      assert.deepEqual(await eventos(pagina), []);
      assert.deepEqual(
        await pagina.$eval('#control', (c) =>
          [...c.shadowRoot.querySelectorAll('button')].map((b) => b.getAttribute('aria-label')),
        ),
        ['Increase', 'Decrease'],
      );
    }));

  test('a missing or zero step counts as 1; read-only boxes have their buttons disabled', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-input_number_up_down', { propiedades: { value: 1, step: 0 } });
      await pagina.locator('#control button').first().click();
      assert.equal(await leer(pagina, 'value'), 2);
      await pagina.$eval('#control', async (c) => ((c.readOnly = true), await c.updateComplete));
      assert.deepEqual(
        await pagina.$eval('#control', (c) =>
          [...c.shadowRoot.querySelectorAll('button')].map((b) => b.disabled),
        ),
        [true, true],
      );
    }));
});

describe('time box', () => {
  const lecturas = [
    ['1:30', 90],
    ['-0:05', -5],
    ['7', 420],
    [':45', 45],
    ['  2:05 ', 125],
    ['1:75', 135],
    ['10000:00', 600000],
    ['', 0],
    ['abc', 0],
    ['1:30:00', 0],
    ['1:-5', 0],
    ['-0:00', 0],
  ];
  test('readings of the text', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-input_time');
      const leidas = await pagina.$eval('#control', (c, l) => l.map(([t]) => c.parseTime(t)), lecturas);
      assert.deepEqual(
        leidas,
        lecturas.map(([, m]) => m),
      );
      const blanco = await pagina.$eval(
        '#control',
        (c) => ((c.blanckValue = -1), [c.parseTime(''), c.parseTime('x')]),
      );
      assert.deepEqual(blanco, [-1, -1]);
    }));

  const casos = [
    { nombre: '1:30 typed is 90 minutes', escribir: '1:30', valor: 90, texto: '1:30' },
    {
      nombre: 'a point typed between 1 and 30 becomes a colon',
      escribir: '1.30',
      enEdicion: '1:30',
      valor: 90,
    },
    { nombre: 'a comma and a semicolon become colons too', escribir: '2,15', enEdicion: '2:15', valor: 135 },
    { nombre: '7 alone is seven hours', escribir: '7', valor: 420, texto: '7:00' },
    { nombre: '-0:05 inserted is minus five minutes', insertar: '-0:05', valor: -5, texto: '-0:05' },
    {
      nombre: 'letters are refused as they are typed',
      escribir: '1h3m0',
      enEdicion: '130',
      valor: 7800,
      texto: '130:00',
    },
    {
      nombre: 'a time of 10,000 hours is shown as it is',
      escribir: '10000:00',
      valor: 600000,
      texto: '10000:00',
    },
    {
      nombre: 'minutes beyond the step are rounded to it',
      propiedades: { step: 15 },
      escribir: '1:20',
      valor: 75,
      texto: '1:15',
    },
    { nombre: 'limits hold', propiedades: { min: 0, max: 480 }, insertar: '-2:00', valor: 0, texto: '0:00' },
  ];
  for (const caso of casos) {
    test(caso.nombre, () =>
      conPagina(async (pagina) => {
        await crear(pagina, 'kelo-input_time', {
          propiedades: { value: 30, ...caso.propiedades },
          eventos: ['kelo-change'],
        });
        await teclear(pagina, caso);
        assert.equal(await leer(pagina, 'value'), caso.valor);
        if (caso.texto !== undefined) assert.equal(await mostrado(pagina), caso.texto);
        await pagina.waitForFunction(() => !document.getElementById('control').isUpdatePending);
        const esperados = caso.valor === 30 ? [] : [cambio(caso.valor)];
        assert.deepEqual(await eventos(pagina), esperados);
      }),
    );
  }

  test('ArrowUp adds an hour with the caret in the hours, a minute in the minutes, and selects that part', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-input_time', { propiedades: { value: 90 }, eventos: ['kelo-change'] });
      await pagina.click('#control');
      const seleccion = () =>
        pagina.$eval('#control', (c) => [
          c.value,
          c.getInput().value,
          c.getInput().selectionStart,
          c.getInput().selectionEnd,
        ]);
      await pagina.$eval('#control', (c) => c.getInput().setSelectionRange(0, 0));
      await pagina.keyboard.press('ArrowUp');
      assert.deepEqual(await seleccion(), [150, '2:30', 0, 1]);
      await pagina.$eval('#control', (c) => c.getInput().setSelectionRange(3, 3));
      await pagina.keyboard.press('ArrowDown');
      assert.deepEqual(await seleccion(), [149, '2:29', 2, 4]);
      await pagina.mouse.wheel(0, 100);
      assert.equal(await leer(pagina, 'value'), 148);
      await pagina.waitForFunction(() => !document.getElementById('control').isUpdatePending);
      assert.deepEqual(await eventos(pagina), [cambio(150), cambio(149), cambio(148)]);
    }));

  test('no event before the first render; a new value attribute afterwards fires "kelo-change"', () =>
    conPagina(async (pagina) => {
      const registro = await pagina.evaluate(async () => {
        const caja = document.createElement('kelo-input_time');
        const vistos = [];
        caja.addEventListener('kelo-change', (e) => vistos.push(e.detail.value));
        caja.setAttribute('value', '45');
        document.getElementById('banco').append(caja);
        await caja.updateComplete;
        caja.setAttribute('value', '60');
        await caja.updateComplete;
        caja.setAttribute('value', '60');
        await caja.updateComplete;
        return [vistos, caja.getInput().value];
      });
      assert.deepEqual(registro, [[60], '1:00']);
    }));
});
