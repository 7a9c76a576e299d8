/*
 * Recognises links by parsing them with GLib and comparing only their scheme, and searches the
 * start arguments for such a link or for the hidden-start flag.
 */
#include "nucleo/enlaces.h"

#include <glib.h>

#include <algorithm>

namespace quorvia {

bool es_enlace_propio(std::string_view texto, std::span<const std::string_view> esquemas) {
    const std::string copia(texto);
    GUri* uri = g_uri_parse(copia.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri) return false;
    // Copied because the scheme string belongs to uri and is gone after g_uri_unref.
    const std::string esquema = g_uri_get_scheme(uri);
    g_uri_unref(uri);
    return std::any_of(esquemas.begin(), esquemas.end(), [&](std::string_view e) {
        return g_ascii_strcasecmp(esquema.c_str(), std::string(e).c_str()) == 0;
    });
}

std::optional<std::string> enlace_de_segundo_inicio(const std::vector<std::string>& argumentos,
                                                    std::span<const std::string_view> esquemas) {
    // argumentos[0] is the program path, so two entries mean one argument; the size test also
    // guards the index.
    if (argumentos.size() != 2 || !es_enlace_propio(argumentos[1], esquemas)) return std::nullopt;
    return argumentos[1];
}

bool es_inicio_oculto(const std::vector<std::string>& argumentos, bool hay_bandeja) {
    return hay_bandeja && std::find(argumentos.begin(), argumentos.end(), "--autostart") != argumentos.end();
}

}  // namespace quorvia
