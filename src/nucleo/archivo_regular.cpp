/*
 * Opens the path first and then examines the open descriptor, so what is checked is what will be
 * read even if the name changes meanwhile. On success the descriptor passes to the caller, who
 * must close it.
 */
#include "nucleo/archivo_regular.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quorvia {

std::string AperturaRegular::texto_error() const {
    return no_regular ? std::string("not a regular file") : std::string(g_strerror(error));
}

AperturaRegular abrir_archivo_regular(const std::string& ruta) {
    AperturaRegular r;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        r.error = errno;
        return r;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.error = errno;
        r.no_regular = true;
        close(fd);
        return r;
    }
    // Clears that one flag and keeps the others.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    r.fd = fd;
    return r;
}

}  // namespace quorvia
