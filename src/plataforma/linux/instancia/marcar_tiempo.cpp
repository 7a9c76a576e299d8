/*
 * Writes named timestamps to standard error when a test setting names a script, and hands out that
 * script's text; the presence of the text is also the switch for the marks.
 */
#include "plataforma/linux/instancia/marcar_tiempo.h"

#include <glib.h>

#include <cstdio>

#include "plataforma/linux/ajustes_prueba.h"

namespace quorvia::linux_ {

const std::optional<std::string>& guion_marcas() {
    // Read once, on the first call; later changes to the setting or the file go unseen.
    static const std::optional<std::string> guion = []() -> std::optional<std::string> {
        const auto ruta = ajuste_de_prueba("QUORVIA_MARCAS");
        if (!ruta) return std::nullopt;
        gchar* texto = nullptr;
        if (!g_file_get_contents(ruta->c_str(), &texto, nullptr, nullptr)) return std::string();
        std::string r(texto);
        g_free(texto);
        return r;
    }();
    return guion;
}

void marcar_tiempo(std::string_view nombre) {
    if (!guion_marcas()) return;
    // The explicit length is needed because a string_view need not end in a zero; microseconds
    // divided by 1000 give milliseconds.
    std::fprintf(stderr, "quorvia-marca %.*s %.3f\n", static_cast<int>(nombre.size()), nombre.data(),
                 static_cast<double>(g_get_real_time()) / 1000.0);
    std::fflush(stderr);
}

}  // namespace quorvia::linux_
