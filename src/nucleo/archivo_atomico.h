// Writing a whole file so that readers see the old content or the new one, never a mix: a new file
// beside the target named after it plus "." and 12 hex digits (created only if absent), written,
// flushed to disk, then renamed over the target, and the folder flushed so that the rename lasts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace quorvia {

// The error text, or nothing on success. A failure leaves the target as it was and removes the
// temporary file.
std::optional<std::string> escribir_archivo_atomico(const std::string& ruta,
                                                    std::span<const std::uint8_t> datos, int modo = 0600);

}  // namespace quorvia
