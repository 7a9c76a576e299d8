// Well-known folders of the Linux layer.
#pragma once

#include <optional>
#include <string>

namespace quorvia::linux_ {

// $XDG_DATA_HOME/<identifier>: the local and roaming application-data folder alike.
std::optional<std::string> carpeta_datos_aplicacion();
// $XDG_RUNTIME_DIR, or a private folder of this user in the temporary folder when it is unset.
std::optional<std::string> carpeta_ejecucion();

}  // namespace quorvia::linux_
