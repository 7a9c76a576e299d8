// Theme and text size preferences against a real engine: the page's colours and sizes change.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';

after(cerrarEntorno);

async function pagina(fn) {
  const p = await abrirPagina('tests/componentes/paginas/preferencias.html');
  try {
    await p.pagina.waitForFunction(() => window.listo);
    await fn(p.pagina);
    assert.deepEqual(p.errores, []);
  } finally {
    await p.cerrar();
  }
}

/** What the page shows: root variables, the test box's colours and width, the mandatory mark. */
const aspecto = (pagina) =>
  pagina.evaluate(() => {
    const raiz = getComputedStyle(document.documentElement);
    const caja = getComputedStyle(document.getElementById('caja'));
    const marca = getComputedStyle(document.querySelector('.fila.obligatorio .nombre'), '::before');
    return {
      tema: document.documentElement.dataset.keloTheme,
      fondo: raiz.getPropertyValue('--kelo-backgroundDesktop').trim(),
      marcaQuorvia: raiz.getPropertyValue('--quorvia-brand').trim(),
      bordeControl: raiz.getPropertyValue('--kelo-controlBorder').trim(),
      fondoCaja: caja.backgroundColor,
      textoCaja: caja.color,
      anchoCaja: caja.width,
      letra: raiz.fontSize,
      marca: [marca.width, marca.height, marca.backgroundColor],
    };
  });

test('the start applies the classic theme at 12px', async () => {
  await pagina(async (p) => {
    assert.deepEqual(await aspecto(p), {
      tema: 'quorvia_classic',
      fondo: '#f3f4f6',
      marcaQuorvia: '#dd5757',
      bordeControl: '#d5dbe4',
      fondoCaja: 'rgb(243, 244, 246)',
      textoCaja: 'rgb(17, 24, 39)',
      anchoCaja: '120px',
      letra: '12px',
      marca: ['1.5px', '12px', 'rgb(0, 177, 255)'],
    });
  });
});

test('switching theme recolours the page and saves the option once', async () => {
  await pagina(async (p) => {
    assert.equal(await p.evaluate(() => window.prueba.LogicaPreferencias.cambiarTema('DARK')), true);
    assert.equal(await p.evaluate(() => window.prueba.LogicaPreferencias.cambiarTema('DARK')), false);
    const oscuro = await aspecto(p);
    assert.equal(oscuro.tema, 'dark');
    assert.equal(oscuro.fondoCaja, 'rgb(28, 28, 28)');
    assert.equal(oscuro.textoCaja, 'rgb(255, 255, 255)');
    assert.equal(oscuro.marcaQuorvia, '#f87171');
    assert.equal(oscuro.bordeControl, '#555d6b');
    assert.deepEqual(oscuro.marca.slice(2), ['rgb(0, 150, 214)']);

    await p.evaluate(() => window.prueba.LogicaPreferencias.cambiarTema('BRIGHT'));
    const vivo = await aspecto(p);
    assert.equal(vivo.tema, 'bright');
    assert.equal(vivo.fondoCaja, 'rgb(255, 255, 255)');
    assert.equal(vivo.bordeControl, '#d5dbe4');
    await p.waitForFunction(() => window.prueba.guardadas().length === 2);
    assert.deepEqual(await p.evaluate(() => window.prueba.guardadas()), [
      'PUT QV_ESCRITORIO_TEMA="DARK"',
      'PUT QV_ESCRITORIO_TEMA="BRIGHT"',
    ]);
  });
});

test('switching text size rescales everything sized in rem', async () => {
  await pagina(async (p) => {
    const alto = () => p.evaluate(() => document.getElementById('caja').getBoundingClientRect().height);
    const antes = await alto();
    assert.equal(await p.evaluate(() => window.prueba.LogicaPreferencias.cambiarTamanio('24px')), true);
    const grande = await aspecto(p);
    assert.equal(grande.letra, '24px');
    assert.equal(grande.anchoCaja, '240px');
    assert.deepEqual(grande.marca.slice(0, 2), ['3px', '24px']);
    assert.ok((await alto()) > antes, 'the text is taller');
    assert.equal(grande.tema, 'quorvia_classic');
    await p.waitForFunction(() => window.prueba.guardadas().length > 0);
    assert.deepEqual(await p.evaluate(() => window.prueba.guardadas()), ['PUT QV_ESCRITORIO_TAMANIO="24px"']);
  });
});

test('changing the language saves the option once, and the reloaded page starts in that language', async () => {
  await pagina(async (p) => {
    // a program that last ran in Spanish
    await p.evaluate(() => localStorage.setItem('qv_login_locale', JSON.stringify('es_ES')));
    await p.reload();
    await p.waitForFunction(() => window.listo);
    assert.deepEqual(await p.evaluate(() => window.prueba.idioma()), {
      idioma: 'ES',
      abril: 'Abril',
      formato: 'es-ES',
    });
    assert.equal(await p.evaluate(() => window.prueba.LogicaPreferencias.cambiarLocale('de_AT')), true);
    // the answer came after the save: nothing is left to send when the page reloads
    assert.deepEqual(await p.evaluate(() => window.prueba.guardadas()), ['PUT LOCALE="de_AT"']);
    await p.reload();
    await p.waitForFunction(() => window.listo);
    assert.deepEqual(await p.evaluate(() => window.prueba.idioma()), {
      idioma: 'DE',
      abril: 'April',
      formato: 'de-AT',
    });
    assert.deepEqual(await p.evaluate(() => window.prueba.guardadas()), []);
  });
});
