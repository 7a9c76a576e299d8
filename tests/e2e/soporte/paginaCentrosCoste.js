// The page side of the cost-centre administration, bundled from the sources (as `paginaCentrosCoste`) for
// tests that run it over the real bridge: the time-sheet grid's page with the clients, client groups and
// tags editors, the cost-centre editor and its team dialog in windows of the desktop.
import { KeloCurrentDesktop } from '../../../web/kelo/desktop/KeloCurrentDesktop';
import { QuorviaPanelCentroCoste } from '../../../web/tiempos/paneles/QuorviaPanelCentroCoste';
import { QuorviaPanelCliente } from '../../../web/tiempos/paneles/QuorviaPanelCliente';
import { QuorviaPanelEtiqueta } from '../../../web/tiempos/paneles/QuorviaPanelEtiqueta';
import { QuorviaPanelGrupo } from '../../../web/tiempos/paneles/QuorviaPanelGrupo';
import { QuorviaPanelSeleccionCentroCoste } from '../../../web/tiempos/paneles/QuorviaPanelSeleccionCentroCoste';
import { QuorviaPanelSeleccionEtiqueta } from '../../../web/tiempos/paneles/QuorviaPanelSeleccionEtiqueta';
import { abrirAdministrar, responder } from './paginaEdicion.js';
import { panel } from './paginaRejilla.js';

export {
  abrirTiempos,
  aspecto,
  entrar,
  enfocarCelda,
  guardados,
  iniciar,
  lineas,
  panel,
  ServicioTiempos,
} from './paginaRejilla.js';
export { abrirAdministrar, responder };

/** Closes every window and opens the editor maximised; answers it once its list is drawn. */
async function abrir(Clase) {
  for (const ventana of [...KeloCurrentDesktop.current.openedWindows]) ventana.close();
  const ventana = Clase.getWindow();
  await KeloCurrentDesktop.addWindow(ventana);
  ventana.maximize();
  const editor = ventana.getPanel();
  const hasta = Date.now() + 10000;
  while (!editor.lista) {
    if (Date.now() > hasta) throw new Error(`${editor.localName} sin lista`);
    await new Promise((r) => setTimeout(r, 50));
  }
  await editor.updateComplete;
  return editor;
}

export const abrirClientes = () => abrir(QuorviaPanelCliente);
export const abrirCentrosCoste = () => abrir(QuorviaPanelCentroCoste);
export const abrirGruposClientes = () => abrir(QuorviaPanelGrupo);
export const abrirEtiquetas = () => abrir(QuorviaPanelEtiqueta);
/** The tag picker over every tag, its answer left unread. */
export function abrirSelectorEtiquetas() {
  for (const ventana of [...KeloCurrentDesktop.current.openedWindows]) ventana.close();
  void QuorviaPanelSeleccionEtiqueta.show(undefined, 1);
}
/** Waits for `cumplida` to hold, for ten seconds at most. */
async function hastaQue(cumplida, que) {
  const hasta = Date.now() + 10000;
  while (!cumplida()) {
    if (Date.now() > hasta) throw new Error(`sin ${que}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

/** The administrator's cost-centre picker on her first cost centre, with its "Editar" pressed; answers unread. */
export async function editarDesdeSelectorCentros() {
  for (const ventana of [...KeloCurrentDesktop.current.openedWindows]) ventana.close();
  void QuorviaPanelSeleccionCentroCoste.show(1, 1);
  const selector = await esperar('quorvia-panel_seleccion_centro_coste');
  await hastaQue(() => selector.lista?.selected.length, 'la elección del selector');
  void selector.editar(false);
  const editor = await esperar('quorvia-panel_centro_coste');
  await hastaQue(() => editor.idSeleccionada === 1, 'el centro de coste en el editor');
  // the work type's text is the last to show: the record's department gives its options
  const tipo = editor.renderRoot.querySelector('kelo-select#idTipoTrabajo');
  await hastaQue(() => tipo?.renderRoot?.querySelector('kelo-input_text')?.value, 'el tipo de trabajo');
}
export const centrosCoste = () => document.querySelector('quorvia-panel_centro_coste');
export const clientes = () => document.querySelector('quorvia-panel_cliente');
export const equipo = () => document.querySelector('quorvia-panel_equipo_centro_coste');

/** Puts the focus in a text box of an editor, for the keyboard to type into. */
export async function enfocar(editor, id) {
  await editor.updateComplete;
  editor.renderRoot.querySelector(`#${id}`).focus();
}

/** Chooses a value in a select of an editor's form, as a click on the option does. */
export async function elegir(editor, id, valor) {
  await editor.updateComplete;
  editor.renderRoot.querySelector(`kelo-select#${id}`).setValue(valor);
  await editor.updateComplete;
}

/** Clicks a button of an element's shadow root. */
export async function pulsar(elemento, id) {
  await elemento.updateComplete;
  elemento.renderRoot.querySelector(`#${id}`).click();
}

/** Waits for an element of the document. */
export async function esperar(selector) {
  const hasta = Date.now() + 10000;
  let e;
  while (!(e = document.querySelector(selector))) {
    if (Date.now() > hasta) throw new Error(`sin ${selector}`);
    await new Promise((r) => setTimeout(r, 50));
  }
  await e.updateComplete;
  return e;
}

/** The line's selects in the grid: the new line is the last one. */
export async function elegirEnLineaNueva(campos) {
  const rejilla = panel().rejilla;
  rejilla.renderRoot.querySelector('kelo-button.nueva').click();
  await new Promise((r) => setTimeout(r, 200));
  const filas = [...rejilla.renderRoot.querySelectorAll('quorvia-fila_partes_tiempo')];
  const fila = filas.at(-1);
  for (const [clase, valor] of campos) {
    await fila.updateComplete;
    const select = fila.renderRoot.querySelector(`select.${clase}`);
    select.value = String(valor);
    select.dispatchEvent(new window.Event('change'));
    await new Promise((r) => setTimeout(r, 200));
  }
}

/** Clicks the search button beside a select of the grid's last line. */
export async function buscarEnUltimaLinea(clase) {
  const fila = [...panel().rejilla.renderRoot.querySelectorAll('quorvia-fila_partes_tiempo')].at(-1);
  await fila.updateComplete;
  fila.renderRoot.querySelector(`kelo-button.buscar.${clase}`).click();
}

/** Takes the record of a picker's tree, as a click on its row and Accept do; answers the rows offered. */
export async function elegirEnSelector(etiqueta, id) {
  const selector = await esperar(etiqueta);
  const hasta = Date.now() + 10000;
  while (!selector.lista?.getData().length) {
    if (Date.now() > hasta) throw new Error(`${etiqueta} vacío`);
    await new Promise((r) => setTimeout(r, 50));
  }
  const filas = selector.lista.getData();
  selector.lista.setSelectedValue(filas.find((f) => selector.idDe(f) === id).clave);
  await pulsar(selector, 'aceptar');
  await new Promise((r) => setTimeout(r, 300));
  return filas.map((f) => f.texto);
}
