// Helpers of the controls' component tests: the gallery page (or the dialogs' page), fresh controls in
// its bench, and the events they recorded.
import assert from 'node:assert/strict';
import { abrirPagina } from './navegador.js';

/** Runs `fn` on a fresh page of the gallery (or `ruta`); no error may reach the page. */
export async function conPagina(fn, { ruta = 'tests/componentes/paginas/controles.html', ...opciones } = {}) {
  const { pagina, errores, cerrar } = await abrirPagina(ruta, opciones);
  try {
    await pagina.waitForFunction(() => window.listo || document.body.dataset.listo);
    await fn(pagina);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
  }
}

/**
 * Creates a control in the bench with the properties (and inner HTML), gives it the id and records the
 * events of the types; answers once it has rendered.
 */
export function crear(pagina, etiqueta, { id = 'control', propiedades = {}, hijos = '', eventos = [] } = {}) {
  return pagina.evaluate(
    async ([e, i, p, h, t]) => {
      const control = await window.prueba.crear(e, { ...p, id: i }, h);
      window.prueba.escuchar(control, ...t);
    },
    [etiqueta, id, propiedades, hijos, eventos],
  );
}

/** The events the control recorded so far (and forgets them). */
export function eventos(pagina, id = 'control') {
  return pagina.evaluate((i) => {
    const control = document.getElementById(i);
    return control.eventos.splice(0);
  }, id);
}

/** A property of the control. */
export function leer(pagina, propiedad, id = 'control') {
  return pagina.evaluate(([p, i]) => document.getElementById(i)[p], [propiedad, id]);
}

/** Pastes plain text where the focus is (the innermost focused element, inside shadow roots). */
export function pegar(pagina, texto) {
  return pagina.evaluate((t) => {
    let activo = document.activeElement;
    while (activo?.shadowRoot?.activeElement) activo = activo.shadowRoot.activeElement;
    const datos = new window.DataTransfer();
    datos.setData('text/plain', t);
    activo.dispatchEvent(
      new window.ClipboardEvent('paste', {
        clipboardData: datos,
        bubbles: true,
        composed: true,
        cancelable: true,
      }),
    );
  }, texto);
}
