// Installing a verified update on this layer: the package is written as a .deb into a new private
// temporary folder and installed through the system's package installer once the program has ended,
// after which the program starts again with its own arguments.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "nucleo/manifiesto_actualizacion.h"

namespace quorvia::linux_ {

// The installer command's words (shell quoting); std::invalid_argument when they cannot be read.
std::vector<std::string> leer_orden_instalador(const std::string& orden);

// Writes the package and starts the helper that installs it after this process (the package's path
// is the installer's last argument) and then starts `argumentos` (the program's own command line);
// throws ErrorActualizacion, leaving nothing behind.
void instalar_paquete_deb(std::span<const std::uint8_t> paquete, const std::vector<std::string>& instalador,
                          const std::vector<std::string>& argumentos);

}  // namespace quorvia::linux_
