/*
 * Reads a test setting from the environment: unset gives nullopt, set but empty an empty string.
 */
#include <glib.h>

#include "plataforma/linux/ajustes_prueba.h"

namespace quorvia::linux_ {
std::optional<std::string> ajuste_de_prueba(const char* variable) {
    const char* valor = g_getenv(variable);
    if (!valor) return std::nullopt;
    return std::string(valor);
}
}  // namespace quorvia::linux_
