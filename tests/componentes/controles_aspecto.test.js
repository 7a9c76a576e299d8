// The gallery of controls in every theme and at each text size of the user options: no text cut by its
// field, colours taken from the theme, and the controls' own texts in the page's language.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cerrarEntorno } from './soporte/navegador.js';
import { conPagina } from './soporte/controles.js';

after(cerrarEntorno);

const galeria = (consulta) => `tests/componentes/paginas/controles.html?${consulta}`;

/** Every editable box of the gallery, however deep in shadow roots, with what cuts its text. */
const medir = () => {
  const cajas = [];
  const recorrer = (raiz) => {
    for (const elemento of raiz.querySelectorAll('*')) {
      if (elemento.classList.contains('box') && elemento.getAttribute('role') === 'textbox')
        cajas.push(elemento);
      if (elemento.shadowRoot) recorrer(elemento.shadowRoot);
    }
  };
  recorrer(document);
  const cortadas = cajas
    .filter((caja) => caja.getClientRects().length > 0 && caja.getAttribute('aria-multiline') === 'false')
    .filter((caja) => {
      const marco = caja.getRootNode().querySelector('.frame').getBoundingClientRect();
      const texto = caja.getBoundingClientRect();
      return (
        caja.scrollHeight > caja.clientHeight + 1 ||
        texto.top < marco.top - 0.5 ||
        texto.bottom > marco.bottom + 0.5
      );
    })
    .map((caja) => caja.getRootNode().host.localName);
  const botones = [
    ...document.querySelectorAll('kelo-button, kelo-toggle_button, kelo-image_button, kelo-choice_button'),
  ]
    .filter((b) => b.scrollHeight > b.clientHeight + 1)
    .map((b) => b.localName);
  return { cajas: cajas.length, cortadas, botones };
};

describe('text sizes', () => {
  for (const letra of ['8px', '10px', '13px', '14px', '16px', '24px']) {
    test(`at ${letra} no field cuts its text and no button its content`, () =>
      conPagina(
        async (pagina) => {
          await pagina.waitForTimeout(100);
          const medida = await pagina.evaluate(medir);
          assert.ok(medida.cajas > 30, `${medida.cajas} boxes`);
          assert.deepEqual(medida.cortadas, []);
          assert.deepEqual(medida.botones, []);
        },
        { ruta: galeria(`letra=${letra}`) },
      ));
  }
});

describe('themes', () => {
  for (const tema of ['QUORVIA_CLASSIC', 'DEFAULT', 'BRIGHT', 'DARK']) {
    test(`${tema}: fields, lists and switches take the theme's colours`, () =>
      conPagina(
        async (pagina) => {
          await pagina.evaluate(() => window.prueba.abrirSelect());
          const colores = await pagina.evaluate(() => {
            const variable = (nombre) => {
              const prueba = document.createElement('div');
              prueba.style.color = `var(${nombre})`;
              document.body.append(prueba);
              const valor = getComputedStyle(prueba).color;
              prueba.remove();
              return valor;
            };
            const campo = document.querySelector('kelo-input_text:not([readonly]):not([disabled])');
            const marco = getComputedStyle(campo.shadowRoot.querySelector('.frame'));
            const soloLectura = getComputedStyle(
              document.querySelector('kelo-input_text[readonly]').shadowRoot.querySelector('.frame'),
            );
            const lista = getComputedStyle(document.querySelector('kelo-select_context'));
            const interruptor = document
              .querySelector('kelo-switch[checked]')
              .shadowRoot.querySelector('input');
            return {
              texto: [marco.color, variable('--kelo-text')],
              fondo: [marco.backgroundColor, variable('--kelo-controlBackground')],
              borde: [marco.borderTopColor, variable('--kelo-controlBorder')],
              soloLectura: [soloLectura.backgroundColor, variable('--kelo-controlBackgroundReadonly')],
              lista: [lista.backgroundColor, variable('--kelo-selectDropdownBackground')],
              interruptor: [
                getComputedStyle(interruptor).backgroundColor,
                variable('--kelo-switch-activeColor'),
              ],
              distintos: marco.color !== marco.backgroundColor,
            };
          });
          for (const [parte, [usado, delTema]] of Object.entries(colores).filter(
            ([p]) => p !== 'distintos',
          )) {
            assert.equal(usado, delTema, parte);
          }
          assert.equal(colores.distintos, true);
        },
        { ruta: galeria(`tema=${tema}`) },
      ));
  }
});

test("the controls' own texts follow the language", () =>
  conPagina(
    async (pagina) => {
      const textos = await pagina.evaluate(() => {
        const etiqueta = (selector, parte) =>
          document.querySelector(selector).shadowRoot.querySelector(parte).getAttribute('aria-label');
        return [
          etiqueta('kelo-input_password:not([visible])', '.eye'),
          etiqueta('kelo-input_password[visible]', '.eye'),
          ...[
            ...document.querySelector('kelo-input_number_up_down').shadowRoot.querySelectorAll('button'),
          ].map((b) => b.getAttribute('aria-label')),
          document
            .querySelectorAll('kelo-input_search')[1]
            .shadowRoot.querySelector('.clear')
            .getAttribute('aria-label'),
        ];
      });
      assert.deepEqual(textos, ['Mostrar', 'Ocultar', 'Incrementar', 'Decrementar', 'Borrar']);
    },
    { ruta: galeria('idioma=es') },
  ));
