// The start-at-login entry as an XDG autostart desktop file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvia {

// Exec line that starts `ejecutable` with "--autostart" as its only argument, whatever characters the
// path holds (quoted and escaped by the desktop-entry rules).
std::string linea_exec_arranque(std::string_view ejecutable);

// The whole desktop file for the entry.
std::string entrada_arranque(std::string_view nombre, std::string_view ejecutable);

// Whether an existing entry starts the program: false when the user turned it off in the desktop's
// start-up settings (Hidden=true or X-GNOME-Autostart-enabled=false). An unreadable file is an error.
struct EstadoEntrada {
    bool activada = false;
    std::optional<std::string> error;
};
EstadoEntrada leer_estado_entrada(std::string_view contenido);

}  // namespace quorvia
