/*
 * Replaces a file's content through a temporary file and a rename. The steps run in a fixed order,
 * and `hecho` and `error` carry the first failure past the remaining ones to a single cleanup.
 */
#include "nucleo/archivo_atomico.h"

#include <fcntl.h>
#include <glib.h>
#include <sodium.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

namespace quorvia {

namespace {

std::string error_sistema(int e) {
    return g_strerror(e);
}

// "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".".
std::string carpeta_de(const std::string& ruta) {
    const auto barra = ruta.rfind('/');
    if (barra == std::string::npos) return ".";
    return barra == 0 ? "/" : ruta.substr(0, barra);
}

// write may take only part of the data, so each round goes on from `escritos`. A return of 0
// counts as EIO, or the loop might never end.
bool escribir_todo(int fd, std::span<const std::uint8_t> datos, int& error) {
    std::size_t escritos = 0;
    while (escritos < datos.size()) {
        const auto n = write(fd, datos.data() + escritos, datos.size() - escritos);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            return false;
        }
        escritos += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::string> escribir_archivo_atomico(const std::string& ruta,
                                                    std::span<const std::uint8_t> datos, int modo) {
    if (sodium_init() < 0) return "libsodium could not be initialised";
    std::string temporal;
    int fd = -1;
    for (int intento = 0; intento < 8 && fd < 0; ++intento) {
        std::array<std::uint8_t, 6> azar{};
        randombytes_buf(azar.data(), azar.size());
        std::array<char, 13> hex{};
        sodium_bin2hex(hex.data(), hex.size(), azar.data(), azar.size());
        temporal = ruta + "." + hex.data();
        // `modo`, less the umask, also becomes the target's mode after the rename.
        fd = open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
        if (fd < 0 && errno != EEXIST) return error_sistema(errno);
    }
    if (fd < 0) return "no free temporary name beside " + ruta;

    // A failed save removes its temporary file: on a full disk each one left behind would take
    // more of the space the next save needs.
    int error = 0;
    bool hecho = escribir_todo(fd, datos, error);
    // Must precede the rename, or a crash could leave the target's name on incomplete data.
    if (hecho && fsync(fd) != 0) {
        error = errno;
        hecho = false;
    }
    // Runs even after a failure to release the descriptor, but keeps the earlier error.
    if (close(fd) != 0 && hecho) {
        error = errno;
        hecho = false;
    }
    if (hecho && std::rename(temporal.c_str(), ruta.c_str()) != 0) {
        error = errno;
        hecho = false;
    }
    if (!hecho) {
        unlink(temporal.c_str());
        return error_sistema(error);
    }
    // The rename is durable only once the folder's entry is on disk too.
    if (const int carpeta = open(carpeta_de(ruta).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        carpeta >= 0) {
        // The target already holds the new content, so an error here is not reported.
        fsync(carpeta);
        close(carpeta);
    }
    return std::nullopt;
}

}  // namespace quorvia
