// The vault key: Argon2id (version 0x13, 19,456 KiB, 2 passes, 1 lane, 32 bytes, no secret, no
// associated data) of the vault password, salted with the 32 raw bytes of "salt.txt".
#pragma once

#include <string>

#include "nucleo/memoria_segura.h"

namespace quorvia {

inline constexpr std::size_t kBytesSal = 32;
inline constexpr std::uint32_t kMemoriaArgon2KiB = 19456;
inline constexpr std::uint32_t kPasadasArgon2 = 2;

// The salt at `ruta_sal`, created the first time from a ChaCha20 stream seeded with 32 bytes of the
// system's random source. Throws std::runtime_error (a Spanish text) when the file cannot be read or
// written or does not hold exactly 32 bytes.
std::vector<std::uint8_t> leer_o_crear_sal(const std::string& ruta_sal);

MemoriaSegura clave_argon2id(const MemoriaSegura& contrasena, std::span<const std::uint8_t> sal);

inline MemoriaSegura derivar_clave_boveda(const MemoriaSegura& contrasena, const std::string& ruta_sal) {
    return clave_argon2id(contrasena, leer_o_crear_sal(ruta_sal));
}

}  // namespace quorvia
