// Start-up timestamps for the benchmarks, GLib only so that the start front can write them before any
// library of the host is loaded. Only the test binary honours QUORVIA_MARCAS (the path of a script to
// run in the local pages): it then writes one line per moment to standard error,
// "quorvia-marca <name> <wall-clock ms>". Without the variable nothing is written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvia::linux_ {

void marcar_tiempo(std::string_view nombre);

// The script of QUORVIA_MARCAS (empty when it cannot be read); no value when the marks are off.
const std::optional<std::string>& guion_marcas();

}  // namespace quorvia::linux_
