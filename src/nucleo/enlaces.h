// Deep links of the program's own schemes.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvia {

// True when `texto` parses as a URL whose scheme is one of `esquemas` (compared case-insensitively,
// as URL schemes are).
bool es_enlace_propio(std::string_view texto, std::span<const std::string_view> esquemas);

// The link a second start passes on: only a lone argument after the program path, and only when it is
// a link of one of the program's schemes.
std::optional<std::string> enlace_de_segundo_inicio(const std::vector<std::string>& argumentos,
                                                    std::span<const std::string_view> esquemas);

// The hidden start: "--autostart" among the arguments (program path included) and a tray to return to.
bool es_inicio_oculto(const std::vector<std::string>& argumentos, bool hay_bandeja);

}  // namespace quorvia
