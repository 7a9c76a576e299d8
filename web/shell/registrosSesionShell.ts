import { registrarNavegacion } from '../compartido/navegacion/navegacion';
import { registrarCambioClave, registrarRestablecerSegundoFactor } from '../organizacion/paneles/enlaceClave';
import { textosEscritorio } from '../recursos/textos/escritorio/textos';
import type { RegistrosModulo } from '../server/modulos/ModuloAplicacion';
import { cargarRouter } from './router/instanciaRouter';
import { jornadaDisponible, principalDisponible } from './router/principales';

/**
 * How the screens below the shell open others, through the router and the principal-panel switch; and
 * the general texts that only a session shows.
 */
export const registrosSesionShell: RegistrosModulo = {
  textos: textosEscritorio,
  registrar() {
    registrarNavegacion({
      abrir: (codigo, estado) => cargarRouter().then((router) => router.abrir(codigo, estado)),
      irAPrincipal: (codigo, estado) =>
        import('./router/PanelPrincipal').then(({ PanelPrincipal }) => PanelPrincipal.irA(codigo, estado)),
      principalDisponible,
      jornadaDisponible,
      abrirEnVentanaPropia: (tipo, estado, etiqueta, titulo, ancho, alto) =>
        cargarRouter().then((router) =>
          router.abrirEnVentanaPropia(tipo, estado, etiqueta, titulo, ancho, alto),
        ),
    });
    registrarCambioClave((idPersonal, owner) =>
      import('./login/YqNuevaClave').then(({ YqNuevaClave }) =>
        YqNuevaClave.reestablecerClaveUsuario(idPersonal, owner),
      ),
    );
    registrarRestablecerSegundoFactor((idPersonal, owner) =>
      import('./login/YqSegundoFactor').then(({ YqSegundoFactor }) =>
        YqSegundoFactor.restablecerDeUsuario(idPersonal, owner),
      ),
    );
  },
};
