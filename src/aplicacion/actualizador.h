// The updater service of this program: its settings come from the deployment and the build, and a
// verified package goes to the platform's package installer.
#pragma once

#include <optional>
#include <string>

#include "plataforma/linux/aplicacion_gtk.h"

namespace quorvia {

// An error text when the service cannot be set up (the installer command cannot be read).
std::optional<std::string> registrar_actualizador(linux_::AplicacionGtk& app);

}  // namespace quorvia
