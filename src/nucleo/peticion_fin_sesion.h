// The ready-made clock-out request that the page hands over for the end of the desktop session, and
// the checks it must pass before anything is sent.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quorvia {

struct PeticionFinSesion {
    std::string url;
    // Header name to value, as the page gave them. The values carry the remembered login: never log them.
    std::vector<std::pair<std::string, std::string>> cabeceras;

    bool operator==(const PeticionFinSesion&) const = default;
};

// Reads {"url": text, "cabeceras": {name: text}} (other keys ignored) or [url, cabeceras]. Throws
// std::invalid_argument with a description of the fault. Keys repeated in the text are caught by the
// bridge, which alone sees the text.
PeticionFinSesion leer_peticion_fin_sesion(const nlohmann::json& valor);

// What makes the request unsendable (a URL that is not absolute http or https, a header name that is
// not a token, a header value with control characters), or nothing. Texts name headers, never values.
std::optional<std::string> defecto_peticion_fin_sesion(const PeticionFinSesion& peticion);

}  // namespace quorvia
