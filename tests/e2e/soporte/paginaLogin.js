// The page side of the login, bundled from the sources (as `paginaLogin`) for tests that run it in the
// program's own page over its real bridge, until the main element shows it there: the platform with
// the Spanish texts and a stand-in store, the login page in place of whatever the page showed, and the
// main element's part of the end of a sign-on (callbacks from the listener, taken or ignored, completed).
import { getPlatform, initPlatform } from '../../../web/boot/plataforma';
import { InfoServidorApp } from '../../../web/boot/InfoServidor';
import '../../../web/kelo/messagebox/KeloMessageBox';
import { ServicioCore } from '../../../web/server/core/ServicioCore';
import { InicioSSO } from '../../../web/server/login/InicioSSO';
import { EVENTO_SESION_INICIADA } from '../../../web/shell/login/QuorviaLogin';
import { YqNuevaClave } from '../../../web/shell/login/YqNuevaClave';
import { cargarTextosEs } from '../../../web/pruebas/textos';
import { servicioCoreRegistry } from '../../../web/server/registros/registros';
import { instalarStorePruebas } from '../../../web/pruebas/storePruebas';

export { getPlatform, InicioSSO, YqNuevaClave };

let iniciada = false;

/** Once a page: the platform, the texts, the store and the development server (the simulator). */
export async function iniciar() {
  if (iniciada) return;
  iniciada = true;
  cargarTextosEs();
  await initPlatform({ appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true });
  servicioCoreRegistry.register(ServicioCore);
  instalarStorePruebas();
  InfoServidorApp.setEntorno('DESARROLLO');
  window.__sesiones = 0;
  window.__callbacks = [];
}

/** The login in place of the page; each sign-in the start sequence would be told of is counted. */
export function mostrarLogin() {
  const login = document.createElement('quorvia-login');
  login.addEventListener(EVENTO_SESION_INICIADA, () => window.__sesiones++);
  document.body.replaceChildren(login);
}

/**
 * The system browser as the page sees it, noting the addresses it is asked to open (window.__abiertas).
 * The host's opener takes http and https addresses on their standard ports only, and the simulator's
 * provider pages are on the development port; the opener itself is covered by the services' tests.
 */
export function navegadorDePrueba() {
  window.__abiertas = [];
  getPlatform().urlOpener.openUrl = async ({ url, target }) => void window.__abiertas.push({ url, target });
}

/** What the main element does with a sign-on callback, each noted in window.__callbacks. */
export function escucharCallbacks() {
  return getPlatform().oauthCallbackListener.startListening(async (callback) => {
    const nota = { aceptado: InicioSSO.aceptar(callback) };
    window.__callbacks.push(nota);
    if (!nota.aceptado || !InicioSSO.completo(callback)) return;
    try {
      await InicioSSO.completar(callback, 'es-ES');
      nota.completado = true;
      window.__sesiones++;
    } catch (error) {
      nota.error = String(error);
    }
  });
}
