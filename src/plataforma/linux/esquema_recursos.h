// Serves the embedded web application to every web view under the local origin.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>

#include "nucleo/recursos_web.h"

namespace quorvia::linux_ {

// Answers a request below the reserved prefix of bodies (kPrefijoCuerpos), now or later.
using ServirCuerpo = std::function<void(WebKitURISchemeRequest*)>;

// Registers the local scheme on `contexto` as secure and CORS-enabled.
void registrar_esquema_recursos(WebKitWebContext* contexto, const TablaRecursos& tabla,
                                ServirCuerpo servir_cuerpo);

// Ends a request with 404 and nothing else: no body, no reason.
void responder_no_encontrado(WebKitURISchemeRequest* peticion);
// Ends a request with 200 and the bytes of `flujo` as they come.
void responder_flujo(WebKitURISchemeRequest* peticion, GInputStream* flujo);

}  // namespace quorvia::linux_
