/*
 * Answers nullopt for every variable, so the environment has no say here.
 */
#include "plataforma/linux/ajustes_prueba.h"

namespace quorvia::linux_ {
std::optional<std::string> ajuste_de_prueba(const char*) {
    return std::nullopt;
}
}  // namespace quorvia::linux_
