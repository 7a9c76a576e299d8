import { fichajeConfigurado, tieneValidaciones } from '../fichaje/configuracionFichaje';
import type { ModuloAplicacion } from '../server/modulos/ModuloAplicacion';
import { LogicaSesion } from '../server/sesion/LogicaSesion';
import { store } from '../server/store/store';
import { elementoMain } from './main/elementoMain';
import { registrarNavegacion } from '../compartido/navegacion/navegacion';
import { registrarEnlacesRouter } from './router/EnlacesRouter';
import { getRouterDesktop } from './router/instanciaRouter';
import { PanelPrincipal } from './router/PanelPrincipal';
import { VentanaPanel } from './ventanas/VentanaPanel';

/** The shell: what the session logic asks of the main element and the panel windows, and the router's links. */
export const moduloShell: ModuloAplicacion = {
  nombre: 'shell',
  enlacesSesion: {
    inicializarAplicacion: () => elementoMain.actual?.inicializarAplicacion(),
    mostrarEspera: (mensaje) => elementoMain.actual?.mostrarEspera(mensaje),
    cerrarVentanasPanel: () => VentanaPanel.cerrarTodas(),
  },
  registrar() {
    registrarEnlacesRouter({
      moduloActivadoUsuario: (modulo) => LogicaSesion.moduloActivadoUsuario(modulo),
      fichajeConfigurado: () => fichajeConfigurado(store.getState().fichaje),
      tengoAsignadasValidaciones: () => tieneValidaciones(store.getState().fichaje),
      enVentanaPanel: () => VentanaPanel.Activa,
      prepararVentana: (ventana) => VentanaPanel.prepararVentana(ventana),
      abrirVentanaPanel: (etiqueta, ruta, titulo, ancho, alto) =>
        VentanaPanel.abrir(etiqueta, ruta, titulo, ancho, alto),
    });
    registrarNavegacion({
      abrir: (codigo, estado) => getRouterDesktop().abrir(codigo, estado),
      irAPrincipal: (codigo, estado) => PanelPrincipal.irA(codigo, estado),
      principalDisponible: (codigo) => PanelPrincipal.disponible(codigo),
      jornadaDisponible: () => PanelPrincipal.JornadaDisponible,
      abrirEnVentanaPropia: (tipo, estado, etiqueta, titulo, ancho, alto) =>
        getRouterDesktop().abrirEnVentanaPropia(tipo, estado, etiqueta, titulo, ancho, alto),
    });
  },
};
