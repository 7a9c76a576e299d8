// Well-known folders of the Linux layer.
#pragma once

#include <optional>
#include <string>

#include "nucleo/ambitos.h"

namespace quorvia::linux_ {

// $XDG_DATA_HOME/<identifier>: the local and roaming application-data folder alike.
std::optional<std::string> carpeta_datos_aplicacion();
// $XDG_RUNTIME_DIR, or a private folder of this user in the temporary folder when it is unset.
std::optional<std::string> carpeta_ejecucion();
// The scopes' folder variables: "$TEMP" the temporary folder, "$APPDATA" the application-data folder,
// "$DOCUMENT" the XDG documents folder ($HOME/Documents when the user has none configured).
CarpetasAmbito carpetas_ambito();

}  // namespace quorvia::linux_
