// The update check over the configured endpoints, with the transport injected: each endpoint in turn
// (https only), 204 is no update, another status outside 2xx moves on to the next endpoint, and the
// manifest's version must be strictly greater than the running one.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "nucleo/manifiesto_actualizacion.h"
#include "nucleo/version_semantica.h"

namespace quorvia {

struct RespuestaManifiesto {
    long estado = 0;
    std::string cuerpo;
};

// GETs `url`; throws ErrorActualizacion with the transport's text (a time-out, say).
using PedirManifiesto = std::function<RespuestaManifiesto(const std::string& url)>;

// True for an absolute https URL with a host.
bool es_url_https(std::string_view url);

// The endpoint with its placeholders ("{{current_version}}", "{{target}}", "{{arch}}",
// "{{bundle_type}}") filled in; throws ErrorActualizacion when it is not an https URL.
std::string url_punto_final(std::string_view plantilla, const VersionSemantica& actual);

// No value when there is no update. Throws ErrorActualizacion with the page's texts.
std::optional<ManifiestoActualizacion> comprobar_actualizacion(std::span<const std::string> puntos_finales,
                                                               const VersionSemantica& actual,
                                                               const PedirManifiesto& pedir);

}  // namespace quorvia
