// The page side of the administration screens on the editing base, bundled from the sources (as
// `paginaEdicion`) for tests that run them over the real bridge in a document of the program's origin
// where the shipped entry does not run: the platform, the application's texts in the language asked for,
// the server layer with the organisation and clock-in modules, the store, a desktop filling the page and
// the screens in its windows (clock-in groups, each user's clock-in settings, the change log, the people
// editor), with the look (theme, text size) the test sets.
import { initPlatform } from '../../../web/boot/plataforma';
import { InfoServidorApp } from '../../../web/boot/InfoServidor';
import { registrosFichaje } from '../../../web/fichaje/registrosFichaje';
import { ServicioFichaje } from '../../../web/fichaje/ServicioFichaje';
import { KeloCurrentDesktop } from '../../../web/kelo/desktop/KeloCurrentDesktop';
import { KeloDesktopRaw } from '../../../web/kelo/desktop/KeloDesktopRaw';
import { KeloI18n } from '../../../web/kelo/i18n/KeloI18n';
import '../../../web/kelo/messagebox/KeloMessageBox';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import { ServicioAuth } from '../../../web/server/login/ServicioAuth';
import { registrarModulos } from '../../../web/server/modulos/registrarModulos';
import { cargadorAplicacion } from '../../../web/pruebas/textos';
import { registrarModulosServidor } from '../../../web/pruebas/modulosServidor';
import { lectorGastos, lectorTiempos } from '../../../web/pruebas/LectoresModulosPrueba';
import { extensionesStore } from '../../../web/server/store/extensionesStore';
import { SincronizacionStore } from '../../../web/server/store/SincronizacionStore';
import { store } from '../../../web/server/store/store';
import { QuorviaPanelConfiguracionUsuario } from '../../../web/fichaje/paneles/QuorviaPanelConfiguracionUsuario';
import { QuorviaPanelGrupos } from '../../../web/fichaje/paneles/QuorviaPanelGrupos';
import { LogicaFichaje } from '../../../web/fichaje/LogicaFichaje';
import { QuorviaPanelPersonal } from '../../../web/organizacion/paneles/QuorviaPanelPersonal';
import { registrarCambioClave } from '../../../web/organizacion/paneles/enlaceClave';
import { YqNuevaClave } from '../../../web/shell/login/YqNuevaClave';
import { QuorviaPanelAdministrar } from '../../../web/shell/administrar/QuorviaPanelAdministrar';
import { registrarFabricaSubPaneles } from '../../../web/shell/administrar/fabricaSubPaneles';
import { crearPanelDeRuta } from '../../../web/shell/router/crearPanelDeRuta';

export { LogicaFichaje, ServicioFichaje, store };

let iniciada = false;
let escritorio;
const cargador = cargadorAplicacion();

/** The application's texts in `idioma`, as the program loads them. */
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
  registrarModulos([{ nombre: 'fichaje, con la sesión', ...registrosFichaje }]);
  registrarCambioClave((id, owner) => YqNuevaClave.reestablecerClaveUsuario(id, owner));
  registrarFabricaSubPaneles(crearPanelDeRuta);
  InfoServidorApp.setEntorno('DESARROLLO');
  Object.assign(extensionesStore, {
    aplicarPreferencias: () => undefined,
    servicioTiempos: lectorTiempos,
    servicioGastos: lectorGastos,
  });
  KeloTheme.initDefaultThemes();
  // The desktop fills the document, in place of what it showed.
  document.body.replaceChildren();
  document.documentElement.style.height = '100%';
  document.body.style.cssText = 'margin: 0; height: 100%; overflow: hidden';
  escritorio = KeloDesktopRaw.get();
  escritorio.style.cssText = 'display: block; width: 100%; height: 100%';
  document.body.append(escritorio);
  await escritorio.updateComplete;
}

/** Signs in and loads the store as the start does (a support session, ":staff;customer", is not remembered). */
export async function entrar(email, clave = 'demo') {
  await ServicioAuth.identificarse(email, clave, 'es_ES', false);
  if (!(await SincronizacionStore.loadStore(true))) throw new Error('No se ha cargado el store');
}

/** The look the user chose: a theme, the text size of the page's root, a language. */
export async function aspecto({ tema = 'DEFAULT', tamanio = '12px', lengua = 'es' } = {}) {
  KeloTheme.applyTheme(tema);
  document.documentElement.style.fontSize = tamanio;
  await idioma(lengua);
}

/** Closes every window and opens the screen maximised; answers it once its records are listed. */
async function abrir(Clase) {
  for (const ventana of [...escritorio.openedWindows]) ventana.close();
  const ventana = Clase.getWindow();
  await KeloCurrentDesktop.addWindow(ventana);
  ventana.maximize();
  const panel = ventana.getPanel();
  const hasta = Date.now() + 10000;
  while (panel.lista?.getData().length === 0 || panel.lista === null) {
    if (Date.now() > hasta) throw new Error(`${panel.localName} sin registros`);
    await new Promise((r) => setTimeout(r, 50));
  }
  await panel.updateComplete;
  return panel;
}

export const abrirGrupos = () => abrir(QuorviaPanelGrupos);
export const abrirUsuarios = () => abrir(QuorviaPanelConfiguracionUsuario);
export const abrirPersonal = () => abrir(QuorviaPanelPersonal);

/** The administration hub with one of its screens open. */
export async function abrirAdministrar(codigo) {
  const hub = await abrir(QuorviaPanelAdministrar);
  await hub.abrirPanel(codigo);
  await new Promise((r) => setTimeout(r, 300));
  return hub;
}

/** Presses a button of the open message box once it shows; answers its text. */
export async function responder(resultado) {
  const hasta = Date.now() + 10000;
  for (;;) {
    const caja = document.querySelector('kelo-messagebox_panel');
    const boton = caja?.shadowRoot?.querySelector(`kelo-button[data-result="${resultado}"]`);
    if (boton) {
      const texto = caja.shadowRoot.querySelector('.text')?.textContent ?? '';
      boton.click();
      await new Promise((r) => setTimeout(r, 100));
      return texto;
    }
    if (Date.now() > hasta) throw new Error(`sin caja con ${resultado}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

/** The groups screen on the desktop. */
export const grupos = () => document.querySelector('quorvia-panel_grupos');
