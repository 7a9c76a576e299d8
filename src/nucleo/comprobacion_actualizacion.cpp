/*
 * Asks the update endpoints in order until one gives a usable answer. Each template becomes a
 * checked URL, the injected `pedir` fetches it, and a 204 or the first 2xx manifest settles the
 * result without trying the rest. Only transport failures and other statuses lead to the next
 * endpoint.
 */
#include "nucleo/comprobacion_actualizacion.h"

#include <glib.h>

#include <iostream>

namespace quorvia {

namespace {

void sustituir(std::string& texto, std::string_view marca, std::string_view valor) {
    // The search goes on after the inserted value, so a value containing the mark is not expanded
    // again and the loop ends.
    for (auto p = texto.find(marca); p != std::string::npos; p = texto.find(marca, p + valor.size()))
        texto.replace(p, marca.size(), valor);
}

}  // namespace

bool es_url_https(std::string_view url) {
    GUri* uri = g_uri_parse(std::string(url).c_str(), G_URI_FLAGS_NONE, nullptr);
    const bool https = uri && g_ascii_strcasecmp(g_uri_get_scheme(uri), "https") == 0 &&
                       g_uri_get_host(uri) && *g_uri_get_host(uri);
    if (uri) g_uri_unref(uri);
    return https;
}

std::string url_punto_final(std::string_view plantilla, const VersionSemantica& actual) {
    std::string url(plantilla);
    sustituir(url, "{{current_version}}", actual.texto());
    sustituir(url, "{{target}}", "linux");
    sustituir(url, "{{arch}}", "x86_64");
    sustituir(url, "{{bundle_type}}", "deb");
    // Checked after the substitution, so what is judged is the URL that will be requested.
    if (!es_url_https(url)) throw ErrorActualizacion("the update endpoint must be an https URL: " + url);
    return url;
}

std::optional<ManifiestoActualizacion> comprobar_actualizacion(std::span<const std::string> puntos_finales,
                                                               const VersionSemantica& actual,
                                                               const PedirManifiesto& pedir) {
    if (puntos_finales.empty()) throw ErrorActualizacion("no update endpoint is configured");
    std::optional<std::string> ultimo_error;
    for (const auto& plantilla : puntos_finales) {
        // Outside the `try`: a template that is not https ends the whole check instead of moving
        // on.
        const auto url = url_punto_final(plantilla, actual);
        RespuestaManifiesto r;
        try {
            r = pedir(url);
        } catch (const ErrorActualizacion& e) {
            ultimo_error = e.what();
            continue;
        }
        if (r.estado == 204) return std::nullopt;
        if (r.estado < 200 || r.estado > 299) {
            std::cerr << "update endpoint did not respond with a successful status code (" << r.estado
                      << "): " << url << '\n';
            // The last endpoint decides the final text: a time-out followed by a 500 gives the
            // generic message, and a 500 followed by a time-out gives the time-out's.
            ultimo_error.reset();
            continue;
        }
        auto manifiesto = leer_manifiesto(r.cuerpo, kPlataformasActualizacion);
        if (manifiesto.version <= actual) return std::nullopt;
        return manifiesto;
    }
    // A transport failure of the last endpoint keeps its own text (a time-out reads as one).
    throw ErrorActualizacion(ultimo_error.value_or("Could not fetch a valid release JSON from the remote"));
}

}  // namespace quorvia
