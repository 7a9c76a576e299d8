// The drop-down of the login and the options: a native select whose options open in a list of the page.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';

after(cerrarEntorno);

const abrir = async (opciones) => {
  const p = await abrirPagina('tests/componentes/paginas/desplegable.html', opciones);
  await p.pagina.waitForFunction(() => window.listo);
  return p;
};
const lista = (pagina) => pagina.locator('quorvia-lista_desplegable');
const entradas = (pagina) =>
  pagina.evaluate(() =>
    [...(document.querySelector('quorvia-lista_desplegable')?.shadowRoot.querySelectorAll('div') ?? [])].map(
      (d) => ({ texto: d.textContent.trim(), resaltada: d.classList.contains('resaltada') }),
    ),
  );

test('a press opens the list under the select in its font; a press on an entry chooses it', async () => {
  const { pagina, errores, cerrar } = await abrir();
  try {
    await pagina.evaluate(() => (document.documentElement.style.fontSize = '24px'));
    await pagina.locator('select').click();
    await lista(pagina).waitFor();
    assert.deepEqual(
      (await entradas(pagina)).map((e) => e.texto),
      ['Español', 'English', 'No disponible', 'Deutsch'],
    );
    const [fuenteSelect, fuenteLista, cajaSelect, cajaLista] = await pagina.evaluate(() => {
      const select = document.querySelector('select');
      const l = document.querySelector('quorvia-lista_desplegable');
      return [
        getComputedStyle(select).fontSize,
        getComputedStyle(l).fontSize,
        select.getBoundingClientRect().toJSON(),
        l.getBoundingClientRect().toJSON(),
      ];
    });
    assert.equal(fuenteLista, fuenteSelect);
    assert.ok(cajaLista.top >= cajaSelect.bottom - 1, 'under the select');
    assert.ok(cajaLista.width >= cajaSelect.width - 1, 'as wide as the select');
    assert.equal(await pagina.locator('select').getAttribute('aria-expanded'), 'true');

    // a disabled entry does nothing; another entry becomes the value and is told as a change
    await lista(pagina).locator('div', { hasText: 'No disponible' }).click({ force: true });
    assert.equal(await lista(pagina).count(), 1);
    await lista(pagina).locator('div', { hasText: 'English' }).click();
    assert.equal(await lista(pagina).count(), 0);
    assert.equal(await pagina.locator('select').inputValue(), 'en');
    assert.deepEqual(await pagina.evaluate(() => window.cambios), ['en']);
    assert.equal(await pagina.evaluate(() => document.activeElement?.tagName), 'SELECT');
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
  }
});

test('the keyboard opens the list, moves past disabled entries, chooses with Enter and closes with Escape', async () => {
  const { pagina, errores, cerrar } = await abrir();
  try {
    await pagina.locator('#antes').focus();
    await pagina.keyboard.press('Tab');
    await pagina.keyboard.press('Enter');
    await lista(pagina).waitFor();
    const resaltada = async () => (await entradas(pagina)).find((e) => e.resaltada)?.texto;
    assert.equal(await resaltada(), 'Español');
    await pagina.keyboard.press('ArrowDown');
    await pagina.keyboard.press('ArrowDown');
    assert.equal(await resaltada(), 'Deutsch', 'the disabled entry is skipped');
    await pagina.keyboard.press('Home');
    assert.equal(await resaltada(), 'Español');
    await pagina.keyboard.press('End');
    await pagina.keyboard.press('Escape');
    assert.equal(await lista(pagina).count(), 0);
    assert.equal(await pagina.locator('select').inputValue(), 'es', 'Escape chooses nothing');
    assert.deepEqual(await pagina.evaluate(() => window.cambios), []);

    await pagina.keyboard.press('Alt+ArrowDown');
    await lista(pagina).waitFor();
    await pagina.keyboard.press('End');
    await pagina.keyboard.press('Enter');
    assert.equal(await lista(pagina).count(), 0);
    assert.equal(await pagina.locator('select').inputValue(), 'de');
    assert.deepEqual(await pagina.evaluate(() => window.cambios), ['de']);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
  }
});

test('a press outside closes the list without choosing; the list takes the dark theme', async () => {
  const { pagina, errores, cerrar } = await abrir({ colorScheme: 'dark' });
  try {
    await pagina.evaluate(() => window.KeloTheme.applyTheme('DARK'));
    await pagina.locator('select').click();
    await lista(pagina).waitFor();
    const [fondoLista, fondoClaro] = await pagina.evaluate(() => [
      getComputedStyle(document.querySelector('quorvia-lista_desplegable')).backgroundColor,
      'rgb(255, 255, 255)',
    ]);
    assert.notEqual(fondoLista, fondoClaro);
    await pagina.mouse.click(600, 600);
    assert.equal(await lista(pagina).count(), 0);
    assert.equal(await pagina.locator('select').inputValue(), 'es');
    assert.deepEqual(await pagina.evaluate(() => window.cambios), []);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
  }
});
