// The page side of the expense notes screen, bundled from the sources (as `paginaNotasGastos`) for tests
// that run it over the real bridge in a document of the program's origin: the expense page's start, a
// desktop filling the page, the notes panel in its user and administrator windows, and a message box
// whose answers the test gives.
import { KeloCurrentDesktop } from '../../../web/kelo/desktop/KeloCurrentDesktop';
import { KeloDesktopRaw } from '../../../web/kelo/desktop/KeloDesktopRaw';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import { KeloMessageResult } from '../../../web/kelo/messagebox/KeloMessageTypes';
import { CajaMensajesGrabada } from '../../../web/pruebas/CajaMensajesGrabada';
import { QuorviaPanelGestionGastos } from '../../../web/gastos/paneles/QuorviaPanelGestionGastos';
import { QuorviaPanelConfiguracionGastos } from '../../../web/gastos/paneles/QuorviaPanelConfiguracionGastos';
import { QuorviaPanelNotasGastos } from '../../../web/gastos/paneles/QuorviaPanelNotasGastos';
import { filaNueva } from '../../../web/gastos/paneles/filasDetalle';
import { moduloIA } from '../../../web/ia/moduloIA';
import { entrar as entrarGastos, iniciar as iniciarGastos } from './paginaGastos.js';

export { store } from './paginaGastos.js';
export { KeloClock } from './paginaFichaje.js';

let iniciada = false;
let caja;
let escritorio;

export async function iniciar() {
  if (iniciada) return;
  iniciada = true;
  await iniciarGastos();
  // the AI reading of receipts, as the AI module registers it
  moduloIA.registrar?.();
  KeloTheme.initDefaultThemes();
  caja = CajaMensajesGrabada.instalar();
  caja.respuestaPregunta = KeloMessageResult.YES;
  document.body.replaceChildren();
  document.documentElement.style.height = '100%';
  document.body.style.cssText = 'margin: 0; height: 100%; overflow: hidden';
  escritorio = KeloDesktopRaw.get();
  escritorio.style.cssText = 'display: block; width: 100%; height: 100%';
  document.body.append(escritorio);
  await escritorio.updateComplete;
}

export const cajas = () => caja.resumen;

export async function entrar(email) {
  for (const ventana of [...(escritorio?.openedWindows ?? [])]) ventana.close();
  return entrarGastos(email);
}

export async function esperar(condicion, que, ms = 10000) {
  const hasta = Date.now() + ms;
  while (!(await condicion())) {
    if (Date.now() > hasta) throw new Error(`Sin ${que}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

/** The user's notes (or, `administrador`, the administrator view) maximised, once its list is loaded. */
export async function abrir(administrador = false) {
  const ventana = administrador
    ? QuorviaPanelGestionGastos.getWindow()
    : QuorviaPanelNotasGastos.getVentanaPrincipal();
  const cargado = new Promise((r) => ventana.addEventListener('quorvia-fin_carga', r, { once: true }));
  await KeloCurrentDesktop.addWindow(ventana);
  ventana.maximize();
  await cargado;
  const panel = ventana.getPanel();
  await panel.updateComplete;
  return panel;
}

/** The company's expense settings maximised. */
export async function abrirConfiguracion() {
  const ventana = QuorviaPanelConfiguracionGastos.getWindow();
  await KeloCurrentDesktop.addWindow(ventana);
  ventana.maximize();
  const panel = ventana.getPanel();
  await panel.updateComplete;
  return panel;
}

export const panel = () =>
  document.querySelector('quorvia-panel_gestion_gastos') ??
  document.querySelector('quorvia-panel_notas_gastos');

/** A new line at the grid's end, with these cells set over a new row's. */
export function nuevaLinea(celdas) {
  const fila = filaNueva();
  for (const [columna, valor] of Object.entries(celdas)) fila[Number(columna)] = valor;
  panel().rejilla.insertNewRow({ htmlRowElement: undefined, rowData: fila });
}

/** Chooses receipts for the AI reading as the file picker does. */
export function elegirParaIA(archivos) {
  const entrada = panel().renderRoot.querySelector('#archivosIA');
  const datos = new window.DataTransfer();
  for (const archivo of archivos) datos.items.add(archivo);
  entrada.files = datos.files;
  entrada.dispatchEvent(new window.Event('change'));
}

/** Chooses a file for a line's receipt as the file picker does. */
export async function elegirJustificante(idDetalle, archivo) {
  const entrada = panel().renderRoot.querySelector('#archivoJustificante');
  const datos = new window.DataTransfer();
  datos.items.add(archivo);
  entrada.files = datos.files;
  entrada.dataset.idDetalle = String(idDetalle);
  const antes = caja.resumen.length;
  entrada.dispatchEvent(new window.Event('change'));
  return antes;
}
