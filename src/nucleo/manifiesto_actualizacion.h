// The update manifest that the endpoint answers with, and the choice of this platform's package in it.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "nucleo/version_semantica.h"

namespace quorvia {

// Manifest keys of this layer's package, in the order they are tried: the .deb, then any Linux build.
inline constexpr std::array<std::string_view, 2> kPlataformasActualizacion{"linux-x86_64-deb",
                                                                           "linux-x86_64"};

// A failed check or download; the text is what the page receives.
class ErrorActualizacion : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct PaqueteActualizacion {
    std::string url;
    std::string firma;  // Base64 of a minisign signature file
};

struct ManifiestoActualizacion {
    VersionSemantica version;
    std::optional<std::string> notas;
    std::optional<std::string> fecha;  // "pub_date" as written, RFC 3339
    PaqueteActualizacion paquete;      // the one of the first platform key found
    nlohmann::json crudo;
};

// Throws ErrorActualizacion: "failed to deserialize update response: …" for unreadable JSON or a value
// of the wrong kind, the fallback-platforms text naming `plataformas` when none is in "platforms", and
// the `url` / `signature` texts when a manifest without "platforms" lacks either.
ManifiestoActualizacion leer_manifiesto(std::string_view cuerpo,
                                        std::span<const std::string_view> plataformas);

}  // namespace quorvia
