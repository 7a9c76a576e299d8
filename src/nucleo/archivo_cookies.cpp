#include "nucleo/archivo_cookies.h"

#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <mutex>
#include <stdexcept>

namespace quorvia {

namespace {

Instante ahora() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

std::string error_sistema(const std::string& que) {
    return que + ": " + std::strerror(errno);
}

bool escribir_todo(int fd, std::string_view datos) {
    while (!datos.empty()) {
        const auto n = write(fd, datos.data(), datos.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        datos.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string leer_todo(int fd) {
    std::string contenido;
    char bloque[16384];
    for (;;) {
        const auto n = read(fd, bloque, sizeof bloque);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // a read error leaves what was read, which the jar then refuses
        contenido.append(bloque, static_cast<std::size_t>(n));
    }
    return contenido;
}

}  // namespace

struct ArchivoCookies::Estado {
    std::string carpeta;
    std::string ruta;
    std::shared_ptr<TarroCookies> tarro;
    std::atomic<std::uint64_t> pedido{0};  // the newest save asked for
    std::mutex escritura;                  // one save at a time, so the newest is renamed last

    // Does nothing, or removes its temporary file, when a newer save is asked for before it replaced
    // the file.
    void guardar(std::uint64_t numero) {
        std::lock_guard l(escritura);
        if (numero != pedido.load()) return;
        const std::string contenido = tarro->contenido_archivo(ahora());
        std::string temporal = ruta + ".XXXXXX";
        const int fd = g_mkstemp_full(temporal.data(), O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0) {
            std::cerr << "No se pudo guardar el archivo de cookies: " << error_sistema(temporal) << '\n';
            return;
        }
        const bool escrito = escribir_todo(fd, contenido) && fsync(fd) == 0;
        const std::string fallo = escrito ? "" : error_sistema(temporal);
        close(fd);
        if (!escrito || numero != pedido.load()) {
            unlink(temporal.c_str());
            if (!escrito) std::cerr << "No se pudo guardar el archivo de cookies: " << fallo << '\n';
            return;
        }
        if (rename(temporal.c_str(), ruta.c_str()) != 0) {
            std::cerr << "No se pudo guardar el archivo de cookies: " << error_sistema(ruta) << '\n';
            unlink(temporal.c_str());
            return;
        }
        // The rename itself reaches the disk with the folder's entry.
        if (const int dir = open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
            fsync(dir);
            close(dir);
        }
    }
};

ArchivoCookies::ArchivoCookies(const std::string& carpeta, std::shared_ptr<TarroCookies> tarro,
                               Ejecutor en_trabajo)
    : estado_(std::make_shared<Estado>()), en_trabajo_(std::move(en_trabajo)) {
    estado_->carpeta = carpeta;
    estado_->ruta = carpeta + "/" + std::string(kNombreArchivoCookies);
    estado_->tarro = std::move(tarro);
    if (g_mkdir_with_parents(carpeta.c_str(), 0700) != 0)
        throw std::runtime_error(error_sistema("could not create the data folder " + carpeta));
    const int fd = open(estado_->ruta.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error(error_sistema("could not open the cookie file " + estado_->ruta));
    const std::string contenido = leer_todo(fd);
    close(fd);
    estado_->tarro->cargar_archivo(contenido, ahora());
}

const std::string& ArchivoCookies::ruta() const {
    return estado_->ruta;
}

void ArchivoCookies::guardar_en_segundo_plano() {
    const auto numero = ++estado_->pedido;
    en_trabajo_([estado = estado_, numero] { estado->guardar(numero); });
}

void ArchivoCookies::guardar_y_esperar() {
    estado_->guardar(++estado_->pedido);
}

}  // namespace quorvia
