import { fichajeConfigurado, tieneValidaciones } from '../fichaje/configuracionFichaje';
import { KeloMessageBoxRegistry, lazyMessageBox } from '../kelo/messagebox/KeloMessageBoxRegistry';
import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';
import { LogicaSesion } from '../server/sesion/LogicaSesion';
import { store } from '../server/store/store';
import { elementoMain } from './main/elementoMain';
import { registrarEnlacesRouter } from './router/EnlacesRouter';
import { VentanaPanel } from './ventanas/VentanaPanel';

/**
 * The shell: what the session logic asks of the main element and the panel windows, the router's links,
 * the desktop's message box, and with the session the navigation of the screens below it.
 */
export const moduloShell: ModuloAplicacion = {
  nombre: 'shell',
  enlacesSesion: {
    inicializarAplicacion: () => elementoMain.actual?.inicializarAplicacion(),
    mostrarEspera: (mensaje) => elementoMain.actual?.mostrarEspera(mensaje),
    cerrarVentanasPanel: () => VentanaPanel.cerrarTodas(),
  },
  registrar() {
    // The desktop's message box brings the window system with it: fetched when the first message shows.
    KeloMessageBoxRegistry.register(
      'desktop',
      lazyMessageBox(() => import('../kelo/messagebox/KeloMessageBox').then((m) => m.KeloMessageBox)),
    );
    registrarEnlacesRouter({
      moduloActivadoUsuario: (modulo) => LogicaSesion.moduloActivadoUsuario(modulo),
      fichajeConfigurado: () => fichajeConfigurado(store.getState().fichaje),
      tengoAsignadasValidaciones: () => tieneValidaciones(store.getState().fichaje),
      enVentanaPanel: () => VentanaPanel.Activa,
      prepararVentana: (ventana) => VentanaPanel.prepararVentana(ventana),
      abrirVentanaPanel: (etiqueta, ruta, titulo, ancho, alto) =>
        VentanaPanel.abrir(etiqueta, ruta, titulo, ancho, alto),
    });
  },
  // Screens open one another only within a session.
  deSesion: () => import('./registrosSesionShell').then((m) => m.registrosSesionShell),
};
