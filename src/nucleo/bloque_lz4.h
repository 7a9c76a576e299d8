// One raw LZ4 block (block format, no frame): written by liblz4, read by our own decoder because
// blocks written by other encoders may end with a match, which liblz4's decoder refuses.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace quorvia {

class ErrorLz4 : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::vector<std::uint8_t> comprimir_bloque_lz4(std::span<const std::uint8_t> datos);

// Expands a whole block. A block that is truncated, points before its output or would expand beyond
// `maximo` bytes throws ErrorLz4; nothing partial is returned.
std::vector<std::uint8_t> expandir_bloque_lz4(std::span<const std::uint8_t> bloque,
                                              std::size_t maximo = 64u << 20);

}  // namespace quorvia
