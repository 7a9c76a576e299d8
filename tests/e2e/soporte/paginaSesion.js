// The page side of the session logic and the WebSocket, bundled from the sources (as `paginaSesion`) for
// tests that run it over the real bridge in a document of the program's origin where the shipped entry
// does not run (it has its own main element, session logic and store): the platform, the Spanish texts,
// the application store, the login service and the session logic, with the main element's part of a
// sign-in done here. What the tests observe is noted in the page (window.__sesion) without any token: the
// operations the session logic asked of the main element, and every message box shown, which the test
// answers through the box itself.
import { getPlatform, initPlatform } from '../../../web/boot/plataforma';
import { InfoServidorApp } from '../../../web/boot/InfoServidor';
import { KeloAppMode } from '../../../web/kelo/device/KeloAppMode';
import '../../../web/kelo/messagebox/KeloMessageBox';
import { KeloMessageBoxRegistry } from '../../../web/kelo/messagebox/KeloMessageBoxRegistry';
import { ServicioCore } from '../../../web/server/core/ServicioCore';
import { ServicioAuth } from '../../../web/server/login/ServicioAuth';
import { guardarRecordarme } from '../../../web/server/login/recordarme';
import { cargarTextosEs } from '../../../web/pruebas/textos';
import { registrarModulosServidor } from '../../../web/pruebas/modulosServidor';
import { ConexionWebSocket } from '../../../web/server/sesion/ConexionWebSocket';
import { registrarEnlacesSesion } from '../../../web/server/sesion/EnlacesSesion';
import { LogicaSesion } from '../../../web/server/sesion/LogicaSesion';
import { extensionesStore } from '../../../web/server/store/extensionesStore';
import { lectorGastos, lectorTiempos, servicioFichaje } from '../../../web/pruebas/LectoresModulosPrueba';
import { SincronizacionStore } from '../../../web/server/store/SincronizacionStore';
import { store } from '../../../web/server/store/store';

export { ConexionWebSocket, getPlatform, LogicaSesion, ServicioCore, store };

let iniciada = false;

const nota = (texto) => window.__sesion.llamadas.push(texto);

/** Every box of the current app mode is noted as "kind: title | text" before it is shown. */
function anotarCajas() {
  const modo = KeloAppMode.current();
  const caja = KeloMessageBoxRegistry.get(modo);
  const anotada = {};
  for (const [metodo, tipo] of [
    ['showInfo', 'info'],
    ['showWarning', 'aviso'],
    ['showQuestionYesNo', 'pregunta'],
    ['showQuestionYesNoCancel', 'pregunta'],
    ['showQuestionOkCancel', 'pregunta'],
  ]) {
    anotada[metodo] = (titulo, texto, ...resto) => {
      window.__sesion.cajas.push(`${tipo}: ${titulo} | ${String(texto)}`);
      return caja[metodo](titulo, texto, ...resto);
    };
  }
  KeloMessageBoxRegistry.register(modo, anotada);
}

/**
 * Once a page: the platform, the texts, the store with the feature services' reads, the development
 * server (the simulator), and the main element's operations noted instead of run: a reload here would
 * take the page from under the test.
 */
export async function iniciar() {
  if (iniciada) return;
  iniciada = true;
  window.__sesion = { llamadas: [], cajas: [] };
  cargarTextosEs();
  await initPlatform({ appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true });
  registrarModulosServidor();
  InfoServidorApp.setEntorno('DESARROLLO');
  Object.assign(extensionesStore, {
    aplicarPreferencias: () => undefined,
    servicioTiempos: lectorTiempos,
    servicioFichaje,
    servicioGastos: lectorGastos,
  });
  anotarCajas();
  registrarEnlacesSesion({
    inicializarAplicacion: () => nota('inicializarAplicacion'),
    mostrarEspera: (mensaje) => nota(mensaje ? `mostrarEspera: ${mensaje}` : 'ocultarEspera'),
    restaurarSesion: (yqid, rmt, locale) => {
      nota('restaurarSesion');
      return ServicioAuth.restaurarSesion(yqid, rmt, locale);
    },
    sincronizarStore: () => {
      nota('sincronizarStore');
      return SincronizacionStore.sincronizarStore();
    },
    recargarPagina: () => nota('recargarPagina'),
  });
}

/**
 * A sign-in with "keep me signed in" through the login service, then what the main element does once
 * the session has started: the remembered login kept, the store loaded, the session going and the
 * WebSocket started. Answers the session user's id.
 */
export async function entrar(email, clave) {
  const respuesta = await ServicioAuth.identificarse(email, clave, 'es_ES', true);
  if (!respuesta?.rmt) throw new Error('El inicio de sesión no ha dado un token de «recordarme»');
  await guardarRecordarme(respuesta);
  return empezar();
}

/** The start of a page on the session the program already holds (a panel window's). */
export async function empezar() {
  if (!(await SincronizacionStore.loadStore(true))) throw new Error('No se ha cargado el store');
  LogicaSesion.sesionInterrumpida(false);
  ConexionWebSocket.get().iniciar();
  return store.getState().sesion.usuario.idPersonal;
}

/** Whether a token is remembered, and for which server: the token itself never leaves the page. */
export async function recordado() {
  const datos = await getPlatform().rememberMeStore.getRMData();
  return datos ? { uri: datos.uri, conToken: !!datos.rmt } : null;
}

/** Presses a button of the open message box; false while none is open. */
export function responder(resultado) {
  const boton = document
    .querySelector('kelo-messagebox_panel')
    ?.shadowRoot?.querySelector(`kelo-button[data-result="${resultado}"]`);
  if (!boton) return false;
  boton.click();
  return true;
}
