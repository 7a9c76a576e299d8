// Bytes over the bridge's JSON travel as standard Base64 (with padding).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvia {

std::string a_base64(std::string_view bytes);
// Nothing when the text is not strict standard Base64.
std::optional<std::vector<std::uint8_t>> de_base64(std::string_view texto);

}  // namespace quorvia
