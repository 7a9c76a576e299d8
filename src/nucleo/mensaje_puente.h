// The command bridge's wire format and checks, independent of the web engine.
// Page to host: {"k": invoke key, "c": command, "a": arguments}; host to page: {"ok": value} or
// {"err": text}.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "nucleo/permisos.h"
#include "nucleo/respuesta.h"

namespace quorvia {

// A key given twice inside one argument's value (or the argument itself given twice): the text is
// ambiguous, so the call fails instead of silently taking the last value.
struct ClaveRepetida {
    std::string argumento;
    std::string clave;
};

struct MensajePuente {
    std::string clave;
    std::string comando;
    nlohmann::json argumentos;
    std::optional<ClaveRepetida> clave_repetida{};
};

std::optional<MensajePuente> leer_mensaje_puente(std::string_view texto);
std::string escribir_respuesta_puente(const Respuesta& r);

// A fresh random key per start: only the script the host injects into its own pages knows it.
std::string nueva_clave_invocacion();
bool claves_iguales(std::string_view a, std::string_view b);

// The page's origin is the program's own: the local scheme and host, no port, no user info.
bool es_origen_local(std::string_view uri, const OrigenLocal& origen);

// Platform-service commands carry their service as a prefix: "service|command".
bool es_comando_de_servicio(std::string_view comando);

// The script injected at document start into the program's own top frames.
std::string script_puente(std::string_view clave);

}  // namespace quorvia
