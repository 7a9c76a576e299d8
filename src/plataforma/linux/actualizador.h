// The updater on this layer: its settings come from the deployment and the build, and a verified
// package is installed as a .deb through the system's package installer once the program has ended,
// after which the program starts again with its own arguments.
#pragma once

#include <optional>
#include <string>

#include "plataforma/linux/aplicacion_gtk.h"

namespace quorvia::linux_ {

// An error text when the service cannot be set up (the installer command cannot be read).
std::optional<std::string> registrar_actualizador(AplicacionGtk& app);

}  // namespace quorvia::linux_
