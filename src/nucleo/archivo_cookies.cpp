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

#include "nucleo/archivo_atomico.h"

namespace quorvia {

namespace {

Instante ahora() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

std::string error_sistema(const std::string& que) {
    return que + ": " + std::strerror(errno);
}

// Up to one byte more than the jar accepts, which it then refuses as damaged.
std::string leer_todo(int fd) {
    std::string contenido;
    char bloque[16384];
    while (contenido.size() <= TarroCookies::kTamanoMaximoArchivo) {
        const auto n = read(fd, bloque, sizeof bloque);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // a read error leaves what was read, which the jar then refuses
        contenido.append(bloque, static_cast<std::size_t>(n));
    }
    return contenido;
}

}  // namespace

struct ArchivoCookies::Estado {
    std::string ruta;
    std::shared_ptr<TarroCookies> tarro;
    std::atomic<std::uint64_t> pedido{0};  // the newest save asked for
    std::mutex escritura;                  // one save at a time, so the newest is renamed last

    // Does nothing when a newer save was asked for before this one began: that one writes.
    void guardar(std::uint64_t numero) {
        std::lock_guard l(escritura);
        if (numero != pedido.load()) return;
        const std::string contenido = tarro->contenido_archivo(ahora());
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(contenido.data());
        if (auto error = escribir_archivo_atomico(ruta, {bytes, contenido.size()}))
            std::cerr << "No se pudo guardar el archivo de cookies: " << *error << '\n';
    }
};

ArchivoCookies::ArchivoCookies(const std::string& carpeta, std::shared_ptr<TarroCookies> tarro,
                               Ejecutor en_trabajo)
    : estado_(std::make_shared<Estado>()), en_trabajo_(std::move(en_trabajo)) {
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
