/*
 * Decides what the main window does on a tray action, a close request and a second start. Whatever
 * brings the window back goes through mostrar_ventana_principal, which does nothing if the window
 * is gone.
 */
#include "aplicacion/ventana_principal.h"

#include "contexto/configuracion.h"
#include "nucleo/enlaces.h"
#include "servicios/servicio_enlaces.h"

namespace quorvia {

void mostrar_ventana_principal(Aplicacion& app) {
    auto* v = app.ventana(configuracion::kVentanaPrincipal.etiqueta);
    if (!v) return;
    v->desminimizar();
    v->mostrar();
    v->enfocar();
}

bool al_cerrar_ventana(Aplicacion& app, Ventana& ventana) {
    // Other windows, and the main one while there is no tray to come back from, return false so
    // that the close is not refused.
    if (ventana.etiqueta() != configuracion::kVentanaPrincipal.etiqueta || !app.estado_bandeja())
        return false;
    ventana.ocultar();
    ventana.emitir(kEventoOcultoEnBandeja, nullptr);
    return true;
}

void al_evento_menu_bandeja(Aplicacion& app, std::string_view id_elemento) {
    if (id_elemento == EstadoBandeja::abrir)
        mostrar_ventana_principal(app);
    else if (id_elemento == EstadoBandeja::salir)
        app.salir(0);
}

void al_activar_icono_bandeja(Aplicacion& app) {
    mostrar_ventana_principal(app);
}

void al_segundo_inicio(Aplicacion& app, ServicioEnlaces& enlaces, const std::vector<std::string>& argumentos,
                       const std::string& /*directorio*/) {
    // A link is handed over before the window is shown; without one the second start just shows
    // the window.
    if (auto enlace = enlace_de_segundo_inicio(argumentos, configuracion::kEsquemasEnlace))
        enlaces.recibir(app, *enlace);
    mostrar_ventana_principal(app);
}

}  // namespace quorvia
