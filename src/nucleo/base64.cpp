#include "nucleo/base64.h"

#include <glib.h>

#include <memory>

namespace quorvia {

namespace {

bool es_caracter_base64(char c) {
    return g_ascii_isalnum(c) || c == '+' || c == '/';
}

// Standard Base64 with its padding and nothing else: GLib's decoder skips what it does not know.
bool es_base64_estricto(std::string_view t) {
    if (t.size() % 4 != 0) return false;
    std::size_t relleno = 0;
    while (relleno < 2 && relleno < t.size() && t[t.size() - 1 - relleno] == '=') ++relleno;
    for (std::size_t i = 0; i < t.size() - relleno; ++i)
        if (!es_caracter_base64(t[i])) return false;
    return true;
}

}  // namespace

// GLib's codec, not libsodium's: these bytes are no secret, and the constant-time one is five times
// slower on a megabyte body.
std::string a_base64(std::string_view bytes) {
    std::unique_ptr<gchar, decltype(&g_free)> texto(
        g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size()), &g_free);
    return texto.get();
}

std::optional<std::vector<std::uint8_t>> de_base64(std::string_view texto) {
    if (!es_base64_estricto(texto)) return std::nullopt;
    if (texto.empty()) return std::vector<std::uint8_t>{};
    gsize largo = 0;
    const std::string copia(texto);
    std::unique_ptr<guchar, decltype(&g_free)> bytes(g_base64_decode(copia.c_str(), &largo), &g_free);
    return std::vector<std::uint8_t>(bytes.get(), bytes.get() + largo);
}

}  // namespace quorvia
