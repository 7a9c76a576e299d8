// The main window's behaviour: showing it, hiding it to the tray on close, the tray's handlers and the
// second start's hand-over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plataforma/aplicacion.h"

namespace quorvia {

class ServicioEnlaces;

inline constexpr std::string_view kEventoOcultoEnBandeja = "hidden-to-tray";

void mostrar_ventana_principal(Aplicacion& app);

// Close request of a window: true when the close is refused (the main window went to the tray).
bool al_cerrar_ventana(Aplicacion& app, Ventana& ventana);

void al_evento_menu_bandeja(Aplicacion& app, std::string_view id_elemento);
void al_activar_icono_bandeja(Aplicacion& app);

void al_segundo_inicio(Aplicacion& app, ServicioEnlaces& enlaces, const std::vector<std::string>& argumentos,
                       const std::string& directorio);

}  // namespace quorvia
