/*
 * Supplies the salt and hashes the password with it into the vault key. The same password with
 * another salt gives another key, so losing or replacing the salt file makes existing snapshots
 * unreadable. For that reason a salt of the wrong length is an error and is not regenerated.
 */
#include "nucleo/clave_boveda.h"

#include <argon2.h>
#include <glib.h>
#include <sodium.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "nucleo/archivo_atomico.h"

namespace quorvia {

std::vector<std::uint8_t> leer_o_crear_sal(const std::string& ruta_sal) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(ruta_sal, ec)) {
        std::ifstream f(ruta_sal, std::ios::binary);
        // One byte more than a salt shows a file that is too long without reading all of it.
        std::vector<std::uint8_t> sal(kBytesSal + 1);
        f.read(reinterpret_cast<char*>(sal.data()), static_cast<std::streamsize>(sal.size()));
        // A correct file ends one byte short of the request, which sets failbit, so only bad() and
        // a failed open count as errors.
        if (f.bad() || !f.is_open()) throw std::runtime_error("No se pudo leer salt.txt: " + ruta_sal);
        sal.resize(static_cast<std::size_t>(f.gcount()));
        if (sal.size() != kBytesSal)
            throw std::runtime_error(
                "salt.txt debe tener exactamente 32 bytes y tiene " +
                std::string(sal.size() > kBytesSal ? "más" : std::to_string(sal.size())));
        return sal;
    }
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
    std::array<std::uint8_t, crypto_stream_chacha20_KEYBYTES> semilla{};
    randombytes_buf(semilla.data(), semilla.size());
    // A constant nonce is enough because each seed is drawn for a single stream and then wiped.
    const std::array<std::uint8_t, crypto_stream_chacha20_NONCEBYTES> nonce{};
    std::vector<std::uint8_t> sal(kBytesSal);
    crypto_stream_chacha20(sal.data(), sal.size(), nonce.data(), semilla.data());
    sodium_memzero(semilla.data(), semilla.size());
    const auto carpeta = std::filesystem::path(ruta_sal).parent_path();
    if (!carpeta.empty()) g_mkdir_with_parents(carpeta.c_str(), 0700);
    // The salt is returned only once stored; otherwise a key could be derived that no later start
    // could repeat.
    if (auto error = escribir_archivo_atomico(ruta_sal, sal))
        throw std::runtime_error("No se pudo escribir salt.txt: " + *error);
    return sal;
}

MemoriaSegura clave_argon2id(const MemoriaSegura& contrasena, std::span<const std::uint8_t> sal) {
    MemoriaSegura clave(32);
    auto c = contrasena.leer();
    auto k = clave.escribir();
    // The raw hash carries no record of its parameters, so changing the passes, memory or lane
    // count changes the key for every existing vault.
    const int r = argon2id_hash_raw(kPasadasArgon2, kMemoriaArgon2KiB, 1, c.bytes().data(), c.bytes().size(),
                                    sal.data(), sal.size(), k.bytes().data(), k.bytes().size());
    if (r != ARGON2_OK)
        throw std::runtime_error(std::string("No se pudo derivar la clave de la bóveda: ") +
                                 argon2_error_message(r));
    return clave;
}

}  // namespace quorvia
