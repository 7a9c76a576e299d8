// The hand-over of a second start to the running instance: the directory and the arguments as one
// NUL-terminated UTF-8 text, "directory|arg0|arg1...", tagged 1542. On the socket the frame is the tag
// and the byte length (both 32-bit little-endian) followed by the text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quorvia {

inline constexpr std::uint32_t kEtiquetaTraspaso = 1542;
// A hand-over is a command line; anything larger is not one of ours.
inline constexpr std::uint32_t kTamanoMaximoTraspaso = 1u << 20;

struct Traspaso {
    std::string directorio;
    std::vector<std::string> argumentos;
};

// The text of the message including its NUL; arguments are joined without escaping.
std::string texto_traspaso(const std::string& directorio, const std::vector<std::string>& argumentos);
std::vector<unsigned char> trama_traspaso(const std::string& directorio,
                                          const std::vector<std::string>& argumentos);

// Reads the text up to its first NUL (invalid UTF-8 replaced) and splits it at every "|".
Traspaso leer_texto_traspaso(std::span<const unsigned char> texto);

struct CabeceraTraspaso {
    std::uint32_t etiqueta;
    std::uint32_t longitud;
};
std::optional<CabeceraTraspaso> leer_cabecera_traspaso(std::span<const unsigned char, 8> bytes);

}  // namespace quorvia
