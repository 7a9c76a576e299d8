// Serves the embedded web application to every web view under the local origin.
#pragma once

#include <webkit2/webkit2.h>

#include "nucleo/recursos_web.h"

namespace quorvia::linux_ {

// Registers the local scheme on `contexto` as secure and CORS-enabled.
void registrar_esquema_recursos(WebKitWebContext* contexto, const TablaRecursos& tabla);

}  // namespace quorvia::linux_
