// The wizard in a real browser: a page is reached only when the pages before it are complete.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';

after(cerrarEntorno);

async function conAsistente(completas, fn) {
  const { pagina, errores, cerrar } = await abrirPagina('tests/componentes/paginas/escritorio.html');
  try {
    await pagina.waitForSelector('body[data-listo]');
    const estado = await pagina.evaluateHandle((c) => window.prueba.asistente(c), completas);
    await fn(pagina, estado);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
  }
}

const mostrada = (estado) =>
  estado.evaluate(({ wizard }) => ({
    indice: wizard.currentPage,
    titulo: wizard.currentTitle,
    visibles: wizard.pages.filter((p) => getComputedStyle(p).visibility === 'visible').map((p) => p.name),
  }));

/** Clicks a control of the wizard's shadow tree (a page dot by its index, or a footer button by class). */
async function pulsar(pagina, estado, selector) {
  const punto = await estado.evaluate(async ({ wizard }, s) => {
    await wizard.updateComplete;
    const caja = wizard.shadowRoot.querySelector(s).getBoundingClientRect();
    return [caja.left + caja.width / 2, caja.top + caja.height / 2];
  }, selector);
  await pagina.mouse.click(...punto);
  await estado.evaluate(({ wizard }) =>
    wizard.gotoPage(wizard.currentPage).then(() => wizard.updateComplete),
  );
}

test('with the first page incomplete, the third dot and Next stay on it; Confirm is off before the last page', async () => {
  await conAsistente([false, true, true], async (pagina, estado) => {
    assert.deepEqual(await mostrada(estado), { indice: 0, titulo: 'Paso 1', visibles: ['Paso 1'] });
    await pulsar(pagina, estado, '.dot:nth-child(3)');
    await pulsar(pagina, estado, 'kelo-button.next');
    assert.deepEqual(await mostrada(estado), { indice: 0, titulo: 'Paso 1', visibles: ['Paso 1'] });

    await estado.evaluate(({ wizard }) => (wizard.pages[0].firstElementChild.completa = true));
    await pulsar(pagina, estado, 'kelo-button.next');
    assert.deepEqual(await mostrada(estado), { indice: 1, titulo: 'Paso 2', visibles: ['Paso 2'] });
    assert.equal(
      await estado.evaluate(({ wizard }) => wizard.shadowRoot.querySelector('kelo-button.confirm').disabled),
      true,
    );
    await estado.evaluate(({ wizard }) => wizard.confirm());
    assert.deepEqual(await estado.evaluate((e) => e.finales), []);

    // Back to the first page without checks; then the dot jumps straight to the last one.
    await pulsar(pagina, estado, 'kelo-button.back');
    assert.equal((await mostrada(estado)).indice, 0);
    await pulsar(pagina, estado, '.dot:nth-child(3)');
    assert.deepEqual(await mostrada(estado), { indice: 2, titulo: 'Paso 3', visibles: ['Paso 3'] });
    await pulsar(pagina, estado, 'kelo-button.confirm');
    const final = await estado.evaluate((e) => ({
      finales: e.finales,
      cambios: e.cambios,
      resultado: e.wizard.result,
    }));
    assert.deepEqual(final.finales, [{ confirmed: true, result: 'OK' }]);
    assert.equal(final.resultado, 'OK');
    assert.deepEqual(final.cambios, [
      { index: 0, canGoPrevious: false, canGoNext: true, canConfirm: false },
      { index: 1, canGoPrevious: true, canGoNext: true, canConfirm: false },
      { index: 0, canGoPrevious: false, canGoNext: true, canConfirm: false },
      { index: 2, canGoPrevious: true, canGoNext: false, canConfirm: true },
    ]);
  });
});

test('an incomplete page in the middle is shown instead of a later one; Cancel finishes at once', async () => {
  await conAsistente([true, false, true, true], async (pagina, estado) => {
    await estado.evaluate(({ wizard }) => wizard.gotoPage(9));
    assert.equal((await mostrada(estado)).indice, 1);
    const flechas = await estado.evaluate(async ({ wizard }) => {
      await wizard.setCurrentPage(3);
      await wizard.updateComplete;
      const oculta = (s) => getComputedStyle(wizard.shadowRoot.querySelector(s)).visibility === 'hidden';
      const alFinal = { atras: oculta('kelo-button.back'), adelante: oculta('kelo-button.next') };
      await wizard.setCurrentPage(0);
      await wizard.updateComplete;
      return {
        alFinal,
        alPrincipio: { atras: oculta('kelo-button.back'), adelante: oculta('kelo-button.next') },
      };
    });
    assert.deepEqual(flechas, {
      alFinal: { atras: false, adelante: true },
      alPrincipio: { atras: true, adelante: false },
    });
    await pulsar(pagina, estado, 'kelo-button.cancel');
    assert.deepEqual(await estado.evaluate((e) => e.finales), [{ confirmed: false, result: 'CANCEL' }]);
  });
});

test('pages added or removed later: the shown page stays while it is there, else the first is shown', async () => {
  await conAsistente([true, true], async (pagina, estado) => {
    const vistas = await estado.evaluate(async ({ wizard, cambios }) => {
      await wizard.setCurrentPage(1);
      const nueva = document.createElement('kelo-wizard_page');
      nueva.name = 'Extra';
      nueva.append(document.createElement('prueba-pagina'));
      wizard.addPage(nueva);
      await new Promise((r) => setTimeout(r, 30));
      await wizard.gotoPage(wizard.currentPage);
      const conExtra = [wizard.totalPages, wizard.currentTitle, cambios.length];
      wizard.pages[1].remove();
      await new Promise((r) => setTimeout(r, 30));
      await wizard.gotoPage(wizard.currentPage);
      return { conExtra, sinSegunda: [wizard.totalPages, wizard.currentTitle, cambios.at(-1).index] };
    });
    assert.deepEqual(vistas, { conExtra: [3, 'Paso 2', 2], sinSegunda: [2, 'Paso 1', 0] });
  });
});
