// The page side of the calendar editor, bundled from the sources (as `paginaCalendarios`) for tests that
// run it over the real bridge in a document of the program's origin where the shipped entry does not run:
// the time-sheet grid's start (administration screens, the time-sheet module) with the calendar editor and
// the clock-in workday register in windows.
import { getPlatform } from '../../../web/boot/plataforma';
import { KeloCurrentDesktop } from '../../../web/kelo/desktop/KeloCurrentDesktop';
import { QuorviaPanelRegistroJornada } from '../../../web/fichaje/paneles/QuorviaPanelRegistroJornada';
import { QuorviaPanelCalendario } from '../../../web/organizacion/paneles/QuorviaPanelCalendario';
import { QuorviaPanelPersonal } from '../../../web/organizacion/paneles/QuorviaPanelPersonal';
import { abrirTiempos, aspecto, entrar, iniciar, panel as panelTiempos, store } from './paginaRejilla.js';
import { responder } from './paginaEdicion.js';

export { abrirTiempos, aspecto, entrar, getPlatform, iniciar, responder, store };

const esperar = async (condicion, que) => {
  const limite = Date.now() + 10000;
  while (!(await condicion())) {
    if (Date.now() > limite) throw new Error(`Sin ${que}`);
    await new Promise((r) => setTimeout(r, 50));
  }
};

const cerrarVentanas = () => {
  for (const ventana of [...KeloCurrentDesktop.current.openedWindows]) ventana.close();
};

/** The calendar editor maximised, with the named calendar chosen and its grids filled. */
export async function abrirCalendario(nombre) {
  cerrarVentanas();
  const ventana = QuorviaPanelCalendario.getWindow();
  await KeloCurrentDesktop.addWindow(ventana);
  ventana.maximize();
  const panel = ventana.getPanel();
  await esperar(() => panel.entidades.some((c) => c.calendario.nombre === nombre), 'calendarios');
  const calendario = panel.entidades.find((c) => c.calendario.nombre === nombre);
  panel.cargarEntidad(calendario);
  await esperar(() => panel.getEntidad(calendario.getId())?.horarios !== undefined, 'horarios');
  await esperar(() => rejilla('horarios').getData().length > 0, 'filas de horarios');
  await panel.updateComplete;
  return panel;
}

export const panelCalendario = () => document.querySelector('quorvia-panel_calendario');

/** One of the editor's grids: "fiestas" or "horarios". */
export const rejilla = (id) => panelCalendario().renderRoot.querySelector(`kelo-datagrid#${id}`);

/** The totals as the editor shows them. */
export function totales() {
  const raiz = panelCalendario().renderRoot;
  const texto = (id) => raiz.querySelector(`#${id}`).textContent.trim();
  return { dias: texto('diasLaborables'), horas: texto('horasLaborables') };
}

/** Presses the editor's save button and waits until it has finished. */
export async function guardarCalendario() {
  const panel = panelCalendario();
  panel.renderRoot.querySelector('#btnGuardar').click();
  await esperar(() => !panel.existenCambios(), 'el calendario guardado');
}

/** The workday register of the signed-in user, maximised, once its days are drawn. */
export async function abrirRegistro() {
  cerrarVentanas();
  const ventana = QuorviaPanelRegistroJornada.getVentanaPrincipal({ modoValidacion: false });
  const cargado = new Promise((r) => ventana.addEventListener('quorvia-fin_carga', r, { once: true }));
  await KeloCurrentDesktop.addWindow(ventana);
  ventana.maximize();
  await cargado;
  const historial = ventana.getPanel().renderRoot.querySelector('quorvia-historial_jornadas');
  await historial.updateComplete;
  return historial;
}

/** A day of the register: its header's classes and the minutes the calendar foresees. */
export async function diaRegistro(fecha) {
  const historial = await abrirRegistro();
  const cabecera = historial.renderRoot.querySelector(`.cabecera[data-fecha="${fecha}"]`);
  const jornada = historial.jornadas.find((j) => j.fecha === fecha);
  return { clases: [...(cabecera?.classList ?? [])], minutos: jornada?.horasCalendario };
}

/** A day of the time-sheet grid: its header's text and the minutes the calendar foresees. */
export async function diaTiempos(fecha) {
  await abrirTiempos();
  const grid = panelTiempos().rejilla;
  await grid.updateComplete;
  const i = grid.getDias().indexOf(fecha);
  const cabecera = grid.renderRoot.querySelectorAll('.cabecera:not(.titulo)')[i];
  return {
    titulo: cabecera?.getAttribute('title') ?? '',
    especial: cabecera?.classList.contains('especial') ?? false,
    minutos: grid.minutosCalendario[i],
  };
}

/** The assignments dialog of the chosen calendar, once it lists who uses it. */
export async function abrirAsignaciones() {
  panelCalendario().renderRoot.querySelector('#btnAsignaciones').click();
  await esperar(() => document.querySelector('quorvia-panel_asignaciones'), 'el diálogo de asignaciones');
  const dialogo = document.querySelector('quorvia-panel_asignaciones');
  await dialogo.updateComplete;
  return dialogo;
}

/** The people editor with the person chosen, once the calendar selector has its options. */
export async function abrirPersona(email) {
  cerrarVentanas();
  const ventana = QuorviaPanelPersonal.getWindow();
  await KeloCurrentDesktop.addWindow(ventana);
  const panel = ventana.getPanel();
  await esperar(() => panel.entidades.some((p) => p.email === email), 'personas');
  panel.cargarEntidad(panel.entidades.find((p) => p.email === email));
  await panel.updateComplete;
  const selector = () => panel.renderRoot.querySelector('quorvia-selector_calendario_personal');
  await esperar(() => selector()?.opciones?.length > 1, 'calendarios del selector');
  return panel;
}

/** The calendar selector's options and the chosen one. */
export function opcionesCalendario() {
  const selector = document
    .querySelector('quorvia-panel_personal')
    .renderRoot.querySelector('quorvia-selector_calendario_personal');
  const select = selector.renderRoot.querySelector('kelo-select');
  return { opciones: selector.opciones.map((o) => o.name), elegida: select.getValue() };
}

/** Chooses an option of the calendar selector by its text, as a pick in the list does. */
export async function elegirCalendario(nombre) {
  const selector = document
    .querySelector('quorvia-panel_personal')
    .renderRoot.querySelector('quorvia-selector_calendario_personal');
  const select = selector.renderRoot.querySelector('kelo-select');
  select.setValue(selector.opciones.find((o) => o.name === nombre).value);
  await selector.updateComplete;
}

/** An element of the document by its tag (or once a condition holds), waited for. */
export async function esperarElemento(etiqueta) {
  const buscar = typeof etiqueta === 'function' ? etiqueta : () => document.querySelector(etiqueta);
  await esperar(buscar, String(etiqueta));
  const elemento = buscar();
  await elemento?.updateComplete;
  return elemento;
}
