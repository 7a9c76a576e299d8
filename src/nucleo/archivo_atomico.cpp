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
        fd = open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
        if (fd < 0 && errno != EEXIST) return error_sistema(errno);
    }
    if (fd < 0) return "no free temporary name beside " + ruta;
    std::size_t escritos = 0;
    while (escritos < datos.size()) {
        const auto n = write(fd, datos.data() + escritos, datos.size() - escritos);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int e = n < 0 ? errno : EIO;
            close(fd);
            return error_sistema(e);
        }
        escritos += static_cast<std::size_t>(n);
    }
    if (fsync(fd) != 0) {
        const int e = errno;
        close(fd);
        return error_sistema(e);
    }
    if (close(fd) != 0) return error_sistema(errno);
    if (std::rename(temporal.c_str(), ruta.c_str()) != 0) return error_sistema(errno);
    return std::nullopt;
}

}  // namespace quorvia
