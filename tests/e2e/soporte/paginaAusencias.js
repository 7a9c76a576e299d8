// The page side of the absence screens, bundled from the sources (as `paginaAusencias`) for tests that
// run them over the real bridge in a document of the program's origin: the platform, the application's
// texts, the server layer with the organisation, the store, a desktop filling the page, the absence
// editor and the supervision screen in its windows, and a message box whose answers the test gives.
import { render } from 'lit';
import { KeloDate } from '../../../web/kelo/util/KeloDate';
import { initPlatform } from '../../../web/boot/plataforma';
import { InfoServidorApp } from '../../../web/boot/InfoServidor';
import { KeloCurrentDesktop } from '../../../web/kelo/desktop/KeloCurrentDesktop';
import { KeloDesktopRaw } from '../../../web/kelo/desktop/KeloDesktopRaw';
import { KeloI18n } from '../../../web/kelo/i18n/KeloI18n';
import { CajaMensajesGrabada } from '../../../web/pruebas/CajaMensajesGrabada';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import { ServicioAuth } from '../../../web/server/login/ServicioAuth';
import { ServicioCore } from '../../../web/server/core/ServicioCore';
import { cargadorAplicacion } from '../../../web/pruebas/textos';
import { registrarModulosServidor } from '../../../web/pruebas/modulosServidor';
import { lectorGastos, lectorTiempos } from '../../../web/pruebas/LectoresModulosPrueba';
import { extensionesStore } from '../../../web/server/store/extensionesStore';
import { SincronizacionStore } from '../../../web/server/store/SincronizacionStore';
import { store } from '../../../web/server/store/store';
import { coreSlice } from '../../../web/server/store/slices/coreSlice';
import { LogicaCalendario } from '../../../web/organizacion/LogicaCalendario';
import { ServicioOrganizacion } from '../../../web/organizacion/ServicioOrganizacion';
import { QuorviaPanelAusencia } from '../../../web/organizacion/paneles/QuorviaPanelAusencia';
import { QuorviaPanelSupervisarAusencias } from '../../../web/organizacion/paneles/QuorviaPanelSupervisarAusencias';

export { codigoQR } from './codigoQR.js';
export { LogicaCalendario, ServicioOrganizacion, store };

/** A day as "yyyy-MM-dd". */
export const fecha = (d) => KeloDate.toString(d);

/** A tooltip's text as read, its lines joined by " | ". */
export function textoTooltip(contenido) {
  const div = document.createElement('div');
  if (typeof contenido === 'string') div.textContent = contenido;
  else if (contenido) render(contenido, div);
  for (const salto of div.querySelectorAll('br, hr')) salto.replaceWith(' | ');
  return div.textContent.replace(/\s+/g, ' ').trim();
}

let iniciada = false;
let caja;
let conSesion = false;
let escritorio;
const cargador = cargadorAplicacion();

async function idioma(codigo) {
  await cargador.cargar(codigo);
  KeloI18n.loadTranslation(cargador.getTraduccion(codigo), true);
}

/** Once a page: the platform, the texts, the modules, the development server (the simulator), the desktop. */
export async function iniciar() {
  if (iniciada) return;
  iniciada = true;
  await idioma('es');
  await initPlatform({ appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true });
  registrarModulosServidor();
  InfoServidorApp.setEntorno('DESARROLLO');
  Object.assign(extensionesStore, {
    aplicarPreferencias: () => undefined,
    servicioTiempos: lectorTiempos,
    servicioGastos: lectorGastos,
  });
  KeloTheme.initDefaultThemes();
  caja = CajaMensajesGrabada.instalar();
  document.body.replaceChildren();
  document.documentElement.style.height = '100%';
  document.body.style.cssText = 'margin: 0; height: 100%; overflow: hidden';
  escritorio = KeloDesktopRaw.get();
  escritorio.style.cssText = 'display: block; width: 100%; height: 100%';
  document.body.append(escritorio);
  await escritorio.updateComplete;
}

/** Signs out whoever is in, signs in and loads the store as the start does. */
export async function entrar(email) {
  cerrarVentanas();
  if (conSesion) await ServicioCore.cerrarSesion().catch(() => undefined);
  conSesion = true;
  // A sign-out reloads the page: the next user starts without the last one's cached absences.
  store.dispatch(coreSlice.actions.setAusencias({ primerFecha: '', ultimaFecha: '', ausencias: [] }));
  await ServicioAuth.identificarse(email, 'demo', 'es_ES', false);
  if (!(await SincronizacionStore.loadStore(true))) throw new Error('No se ha cargado el store');
}

export async function aspecto({ tema = 'DEFAULT', tamanio = '12px', lengua = 'es' } = {}) {
  KeloTheme.applyTheme(tema);
  document.documentElement.style.fontSize = tamanio;
  await idioma(lengua);
}

function cerrarVentanas() {
  for (const ventana of [...(escritorio?.openedWindows ?? [])]) ventana.close();
}

export async function esperar(condicion, que, ms = 10000) {
  const hasta = Date.now() + ms;
  while (!(await condicion())) {
    if (Date.now() > hasta) throw new Error(`Sin ${que}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

/** The absence editor of a person (the session user by default), on a day when given, once loaded. */
export async function abrirAusencias(idPersonal, fecha) {
  cerrarVentanas();
  const ventana = QuorviaPanelAusencia.getWindow(idPersonal, fecha);
  await KeloCurrentDesktop.addWindow(ventana);
  ventana.maximize();
  const panel = ventana.getPanel();
  await esperar(() => panel.lista !== null, 'lista de ausencias');
  await new Promise((r) => setTimeout(r, 300));
  await panel.updateComplete;
  return panel;
}

export async function abrirSupervision() {
  cerrarVentanas();
  const ventana = QuorviaPanelSupervisarAusencias.getWindow();
  await KeloCurrentDesktop.addWindow(ventana);
  ventana.maximize();
  const panel = ventana.getPanel();
  await esperar(() => panel.renderRoot.querySelector('#ausencias') !== null, 'pantalla de supervisión');
  await new Promise((r) => setTimeout(r, 500));
  await panel.updateComplete;
  return panel;
}

export const ausencias = () => document.querySelector('quorvia-panel_ausencia');
export const supervision = () => document.querySelector('quorvia-panel_supervisar_ausencias');

/** The boxes the screens showed, as "aviso: text" or "pregunta: text"; questions get `respuesta`. */
export const cajas = () => caja;

/** The open text dialog (a rejection's reason): its text typed in, then confirmed. */
export async function escribirEnDialogo(texto) {
  await esperar(() => document.querySelector('kelo-textbox_panel') !== null, 'diálogo de texto');
  const dialogo = document.querySelector('kelo-textbox_panel');
  await dialogo.updateComplete;
  dialogo.text = texto;
  await dialogo.updateComplete;
  dialogo.renderRoot.querySelector('kelo-button.confirm').click();
}
