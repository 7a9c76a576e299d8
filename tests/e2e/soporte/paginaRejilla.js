// The page side of the time-sheet grid, bundled from the sources (as `paginaRejilla`) for tests that run
// it over the real bridge in a document of the program's origin where the shipped entry does not run: the
// administration screens' start (platform, texts, server layer, store, a desktop filling the page) with the
// time-sheet module's own service and logic, and the principal time-sheet panel in a window.
import { KeloCurrentDesktop } from '../../../web/kelo/desktop/KeloCurrentDesktop';
import { KeloClock } from '../../../web/kelo/util/KeloClock';
// the time-sheet options come with the shell's toolbar in the program
import '../../../web/shell/escritorio/QuorviaOpcionesUsuarioTiempos';
import { registrarModulos } from '../../../web/server/modulos/registrarModulos';
import { registrosTiempos } from '../../../web/tiempos/registrosTiempos';
import { QuorviaPanelSupervisarPartes } from '../../../web/tiempos/paneles/QuorviaPanelSupervisarPartes';
import { QuorviaPanelTiempos } from '../../../web/tiempos/paneles/QuorviaPanelTiempos';
import { ServicioTiempos } from '../../../web/tiempos/ServicioTiempos';
import { getPlatform } from '../../../web/boot/plataforma';
import { jsonHeaders } from '../../../web/server/rest/CabecerasRest';
import { aspecto, entrar as entrarEnEdicion, iniciar as iniciarEdicion, store } from './paginaEdicion.js';

export { codigoQR } from './codigoQR.js';
export { aspecto, ServicioTiempos, store };

/** Signs in as the person on the simulator's day and loads the store. */
export async function entrar(email, reloj) {
  KeloClock.set(new Date(reloj));
  await entrarEnEdicion(email);
}

let iniciada = false;

export async function iniciar() {
  if (iniciada) return;
  iniciada = true;
  await iniciarEdicion();
  registrarModulos([{ nombre: 'tiempos, con la sesión', ...registrosTiempos }]);
}

/** Closes every window and opens the time sheets maximised; answers the panel once its grid has loaded. */
export async function abrirTiempos(estado) {
  for (const ventana of [...KeloCurrentDesktop.current.openedWindows]) ventana.close();
  const ventana = QuorviaPanelTiempos.getVentanaPrincipal();
  const cargado = new Promise((r) => ventana.addEventListener('quorvia-fin_carga', r, { once: true }));
  await KeloCurrentDesktop.addWindow(ventana);
  ventana.maximize();
  await cargado;
  const panel = ventana.getPanel();
  await panel.updateComplete;
  if (estado !== undefined) panel.setEstadoRuta(estado);
  return panel;
}

/** The grid's panel on the desktop: the user's own, or another person's under review. */
export const panel = () =>
  document.querySelector('quorvia-panel_tiempos') ??
  document.querySelector('quorvia-panel_supervisar_partes');

/** The grid's lines: their combination "cc|activity|tag" and the minutes of each day. */
export function lineas() {
  const rejilla = panel().rejilla;
  const dias = rejilla.getDias();
  return rejilla.getLineas().map((l) => ({
    clave: `${l.seleccion.idCentroCoste}|${l.seleccion.idActividad}|${l.seleccion.idEtiqueta}`,
    minutos: Object.fromEntries(l.celdas.map((p, i) => [dias[i], p.duracion + p.duracionExtra])),
  }));
}

/** Puts the focus in the line's cell of the day. */
export async function enfocarCelda(combinacion, fecha) {
  const rejilla = panel().rejilla;
  const filas = [...rejilla.renderRoot.querySelectorAll('quorvia-fila_partes_tiempo')];
  const fila = filas.find(
    (f) =>
      `${f.linea.seleccion.idCentroCoste}|${f.linea.seleccion.idActividad}|${f.linea.seleccion.idEtiqueta}` ===
      combinacion,
  );
  const celda = fila.celdas[rejilla.getDias().indexOf(fecha)];
  celda.focus();
}

/** Waits for every save under way in the grid. */
export function guardados() {
  const filas = [...panel().rejilla.renderRoot.querySelectorAll('quorvia-fila_partes_tiempo')];
  return Promise.all(filas.flatMap((f) => f.celdas).map((c) => c.guardado));
}

/** Closes every window and opens another person's grid for review; answers the panel once it has loaded. */
export async function supervisar(idPersonal, nombre) {
  for (const ventana of [...KeloCurrentDesktop.current.openedWindows]) ventana.close();
  const ventana = QuorviaPanelSupervisarPartes.getWindow(idPersonal, nombre);
  const cargado = new Promise((r) => ventana.addEventListener('quorvia-fin_carga', r, { once: true }));
  await KeloCurrentDesktop.addWindow(ventana);
  ventana.maximize();
  await cargado;
  return ventana.getPanel();
}

/** Opens the entry detail of the line's cell of the day (as a double-click does); answers its receipt block once read. */
export async function abrirDetalle(combinacion, fecha) {
  const rejilla = panel().rejilla;
  const fila = [...rejilla.renderRoot.querySelectorAll('quorvia-fila_partes_tiempo')].find(
    (f) =>
      `${f.linea.seleccion.idCentroCoste}|${f.linea.seleccion.idActividad}|${f.linea.seleccion.idEtiqueta}` ===
      combinacion,
  );
  void fila.celdas[rejilla.getDias().indexOf(fecha)].abrirDetalle();
  const hasta = Date.now() + 10000;
  let bloque;
  while (
    !(bloque = document
      .querySelector('quorvia-panel_detalle_parte')
      ?.shadowRoot?.querySelector('quorvia-justificante_parte'))
  ) {
    if (Date.now() > hasta) throw new Error('sin detalle');
    await new Promise((r) => setTimeout(r, 50));
  }
  await bloque.updateComplete;
  await bloque.leido;
  await bloque.updateComplete;
  return bloque;
}

/** The receipt block of the detail open. */
export const justificante = () =>
  document
    .querySelector('quorvia-panel_detalle_parte')
    .shadowRoot.querySelector('quorvia-justificante_parte');

/** Presses OK in the image editor once it is open (a receipt's photo goes through it). */
export async function aceptarEditorImagen() {
  const hasta = Date.now() + 10000;
  let boton;
  while (
    !(boton = document
      .querySelector('kelo-image_editor_panel')
      ?.shadowRoot?.querySelector('kelo-image_button.accept'))
  ) {
    if (Date.now() > hasta) throw new Error('sin editor de imagen');
    await new Promise((r) => setTimeout(r, 50));
  }
  boton.click();
}

/** The size and type of a receipt's picture as the server holds it, read through the host's fetch. */
export async function imagenJustificante(idParteTiempo, idJustificante) {
  const url = `${ServicioTiempos.getUrlSubidaJustificanteParteTiempo(idParteTiempo)}/${idJustificante}/archivo`;
  const respuesta = await getPlatform().http.fetch(url, { method: 'GET', headers: jsonHeaders });
  const datos = await respuesta.blob();
  const imagen = await globalThis.createImageBitmap(datos);
  const bytes = new Uint8Array(await datos.arrayBuffer());
  return { ancho: imagen.width, alto: imagen.height, jpeg: bytes[0] === 0xff && bytes[1] === 0xd8 };
}
