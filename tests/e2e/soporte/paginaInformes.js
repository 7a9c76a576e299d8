// The page side of the reports screens, bundled from the sources (as `paginaInformes`) over the API
// screens' page side, whose stand-in for the save dialog of ordinary downloads it reuses: the reports
// screen in a maximised window of a desktop filling the page, and the preview it opens.
import { KeloCurrentDesktop } from '../../../web/kelo/desktop/KeloCurrentDesktop';
import { QuorviaPanelInformes } from '../../../web/informes/paneles/QuorviaPanelInformes';

export * from './paginaApi.js';

/** Closes every window and opens the reports screen maximised. */
export async function abrirInformes() {
  for (const ventana of [...KeloCurrentDesktop.current.openedWindows]) ventana.close();
  const ventana = QuorviaPanelInformes.getWindow();
  await KeloCurrentDesktop.addWindow(ventana);
  ventana.maximize();
  const panel = ventana.getPanel();
  await panel.updateComplete;
  return panel;
}

export const informes = () => document.querySelector('quorvia-panel_informes');
export const previsualizacion = () => document.querySelector('quorvia-panel_previsualizar_informe');

/** The catalogue's rows as shown: headers as "# name", reports by their type. */
export function filas() {
  return [...informes().renderRoot.querySelectorAll('.fila')].map((f) =>
    f.classList.contains('cabecera') ? `# ${f.textContent.trim()}` : f.dataset.tipo,
  );
}

/** Every progress text the generation cover shows until it goes, polled every 50 ms. */
export async function progresoHastaElFinal(limiteMs = 30000) {
  const vistos = [];
  const hasta = Date.now() + limiteMs;
  // the cover appears once the click's checks are done
  while (!informes().owner.querySelector('quorvia-generar_informe')) {
    if (Date.now() > hasta) throw new Error('sin generación');
    await new Promise((r) => setTimeout(r, 20));
  }
  for (;;) {
    const cubierta = informes().owner.querySelector('quorvia-generar_informe');
    if (!cubierta) return vistos;
    const texto = cubierta.shadowRoot?.querySelector('kelo-progress_panel')?.message ?? '';
    if (texto && vistos.at(-1) !== texto) vistos.push(texto);
    if (Date.now() > hasta) throw new Error('la generación no acaba');
    await new Promise((r) => setTimeout(r, 50));
  }
}

/** Types a text into the open text dialog and confirms it. */
export async function escribirEnDialogo(texto) {
  const hasta = Date.now() + 10000;
  let dialogo;
  while (!(dialogo = document.querySelector('kelo-textbox_panel'))) {
    if (Date.now() > hasta) throw new Error('sin diálogo de texto');
    await new Promise((r) => setTimeout(r, 50));
  }
  await dialogo.updateComplete;
  dialogo.text = texto;
  await dialogo.updateComplete;
  dialogo.renderRoot.querySelector('kelo-button.confirm').click();
  await new Promise((r) => setTimeout(r, 100));
}

/** The schedule element of the chosen report. */
export const programacion = () => informes().renderRoot.querySelector('quorvia-filtro_informes_programados');

/** The scheduled rows as [id, name, dimmed]. */
export function programados() {
  return [...informes().renderRoot.querySelectorAll('.fila.informe')]
    .filter((f) => Number(f.dataset.id) > 0)
    .map((f) => [Number(f.dataset.id), f.textContent.trim(), f.classList.contains('deshabilitado')]);
}
