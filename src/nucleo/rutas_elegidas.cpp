/*
 * Keeps chosen files and folders in two sets behind one mutex, so threads can add and ask at once.
 */
#include "nucleo/rutas_elegidas.h"

namespace quorvia {

void RutasElegidas::anadir_archivo(std::string ruta) {
    std::lock_guard l(cerrojo_);
    archivos_.insert(std::move(ruta));
}

void RutasElegidas::anadir_carpeta(std::string ruta) {
    std::lock_guard l(cerrojo_);
    carpetas_.insert(std::move(ruta));
}

bool RutasElegidas::cubre(std::string_view ruta) const {
    std::lock_guard l(cerrojo_);
    if (archivos_.contains(ruta)) return true;
    // The slash after the prefix keeps folder /a/doc from covering /a/docs/x.
    for (const auto& c : carpetas_)
        if (ruta == c || (ruta.starts_with(c) && (c == "/" || ruta[c.size()] == '/'))) return true;
    return false;
}

}  // namespace quorvia
