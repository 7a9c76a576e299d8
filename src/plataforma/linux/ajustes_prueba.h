// Test-only overrides read from the environment. Only the test binary honours them (its end-to-end
// tests point the updater at a local server with a certificate of their own); the shipped program
// links the variant that never does.
#pragma once

#include <optional>
#include <string>

namespace quorvia::linux_ {
std::optional<std::string> ajuste_de_prueba(const char* variable);
}
