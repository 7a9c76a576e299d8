// Where the web process's extension lies: found from the program's own path, as the start front finds
// the host library, so that neither the environment nor the current folder can choose what WebKit loads.
#pragma once

#include <optional>
#include <string>

namespace quorvia::linux_ {

// extension-web beside the program (the build), else ../lib/quorvia/extension-web (installed).
std::optional<std::string> carpeta_extension_web();

}  // namespace quorvia::linux_
