#include "nucleo/base64.h"

#include <sodium.h>

namespace quorvia {

std::string a_base64(std::string_view bytes) {
    std::string texto(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(texto.data(), texto.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    texto.pop_back();  // the terminating NUL
    return texto;
}

std::optional<std::vector<std::uint8_t>> de_base64(std::string_view texto) {
    std::vector<std::uint8_t> bytes(texto.size() / 4 * 3 + 3);
    std::size_t largo = 0;
    const char* fin = nullptr;
    if (sodium_base642bin(bytes.data(), bytes.size(), texto.data(), texto.size(), nullptr, &largo, &fin,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        fin != texto.data() + texto.size())
        return std::nullopt;
    bytes.resize(largo);
    return bytes;
}

}  // namespace quorvia
