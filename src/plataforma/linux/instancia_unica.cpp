/*
 * Keeps one running instance per user by means of a file lock, and passes a later start's
 * arguments and working directory to it over a Unix socket. `comprobar` comes first and either
 * takes the lock and opens the socket, or connects to the holder, sends one frame and waits for a
 * one-byte acknowledgement. `escuchar` then watches the socket from the GLib main loop, where each
 * connection is read, handed to the callback and acknowledged in turn.
 */
#include "plataforma/linux/instancia_unica.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "contexto/configuracion.h"
#include "nucleo/mensaje_traspaso.h"
#include "plataforma/linux/carpetas.h"

namespace quorvia::linux_ {

namespace {

std::string nombre(std::string_view sufijo) {
    return std::string(configuracion::kIdentificador) + std::string(sufijo);
}

bool direccion(const std::string& ruta, sockaddr_un& dir) {
    std::memset(&dir, 0, sizeof dir);
    dir.sun_family = AF_UNIX;
    // Equal length is refused too, since the terminating zero must fit: with Linux's 108-byte
    // `sun_path`, 107 characters pass and 108 do not.
    if (ruta.size() >= sizeof dir.sun_path) return false;
    std::memcpy(dir.sun_path, ruta.c_str(), ruta.size() + 1);
    return true;
}

bool escribir_todo(int fd, const unsigned char* datos, std::size_t n) {
    while (n > 0) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a peer that has
        // gone into an error instead of a SIGPIPE that would end the process.
        const auto escrito = send(fd, datos, n, MSG_NOSIGNAL);
        if (escrito < 0 && errno == EINTR) continue;
        if (escrito <= 0) return false;
        datos += escrito;
        n -= static_cast<std::size_t>(escrito);
    }
    return true;
}

bool leer_todo(int fd, unsigned char* datos, std::size_t n) {
    while (n > 0) {
        const auto leido = recv(fd, datos, n, 0);
        if (leido < 0 && errno == EINTR) continue;
        // Zero means that the peer closed before all `n` bytes came; a receive timeout arrives as
        // -1 and ends here as well.
        if (leido <= 0) return false;
        datos += leido;
        n -= static_cast<std::size_t>(leido);
    }
    return true;
}

void plazo(int fd, int segundos) {
    timeval tv{segundos, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

std::string directorio_actual() {
    gchar* dir = g_get_current_dir();
    // A folder name that is not valid UTF-8 is sent as an empty string.
    std::string r = dir && g_utf8_validate(dir, -1, nullptr) ? dir : "";
    g_free(dir);
    return r;
}

}  // namespace

InstanciaUnica::~InstanciaUnica() {
    // The watch goes before its descriptor is closed, so the main loop never polls a closed one.
    // Closing the lock's descriptor releases the lock.
    if (fuente_) g_source_remove(fuente_);
    if (fd_escucha_ >= 0) close(fd_escucha_);
    if (fd_cerrojo_ >= 0) close(fd_cerrojo_);
}

// Primera means that this process holds the lock, Traspasada that another instance was reached,
// and Independiente that neither worked out, so the caller has no instance to defer to.
InstanciaUnica::Resultado InstanciaUnica::comprobar(const std::vector<std::string>& argumentos) {
    const auto carpeta = carpeta_ejecucion();
    if (!carpeta) return Resultado::Independiente;
    const std::string ruta_cerrojo = *carpeta + "/" + nombre("-sim");
    const std::string ruta_socket = *carpeta + "/" + nombre("-sic");
    sockaddr_un dir{};
    if (!direccion(ruta_socket, dir)) return Resultado::Independiente;

    fd_cerrojo_ = open(ruta_cerrojo.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_cerrojo_ < 0) return Resultado::Independiente;
    // The lock decides who is first, not the file's existence, so the file can stay behind.
    // LOCK_NB makes a second start fail at once instead of waiting for the first to end.
    if (flock(fd_cerrojo_, LOCK_EX | LOCK_NB) == 0) {
        // bind fails on a path that exists, and holding the lock shows that no other instance owns
        // this one.
        unlink(ruta_socket.c_str());  // a socket file left by a crashed instance
        fd_escucha_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_escucha_ < 0 || bind(fd_escucha_, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0 ||
            listen(fd_escucha_, 8) != 0) {
            std::cerr << "instancia única: no se pudo escuchar en " << ruta_socket << ": "
                      << std::strerror(errno) << '\n';
            if (fd_escucha_ >= 0) close(fd_escucha_);
            // The process still counts as the first one, as it holds the lock; -1 makes `escuchar`
            // do nothing.
            fd_escucha_ = -1;
        }
        return Resultado::Primera;
    }
    close(fd_cerrojo_);
    fd_cerrojo_ = -1;

    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return Resultado::Independiente;
    if (connect(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0) {
        close(fd);
        return Resultado::Independiente;
    }
    // Like a synchronous window message: wait until the running instance has handled it.
    plazo(fd, 30);
    const auto trama = trama_traspaso(directorio_actual(), argumentos);
    unsigned char acuse = 0;
    const bool entregado = escribir_todo(fd, trama.data(), trama.size()) && leer_todo(fd, &acuse, 1);
    close(fd);
    // A missing acknowledgement is only reported: the result stays Traspasada, because a running
    // instance did accept the connection.
    if (!entregado) std::cerr << "instancia única: la instancia en marcha no confirmó el traspaso\n";
    return Resultado::Traspasada;
}

void InstanciaUnica::escuchar(AlSegundoInicio al_segundo_inicio) {
    if (fd_escucha_ < 0) return;
    // Stored before the watch is added, so a connection always finds the callback set. The watch
    // keeps a bare `this`, which the destructor accounts for by removing it.
    al_segundo_inicio_ = std::move(al_segundo_inicio);
    fuente_ = g_unix_fd_add(fd_escucha_, G_IO_IN, &InstanciaUnica::al_conectar, this);
}

gboolean InstanciaUnica::al_conectar(gint fd, GIOCondition, gpointer datos) {
    // Takes one connection per call; if others wait, the descriptor stays readable and the main
    // loop calls again.
    const int conexion = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (conexion >= 0) {
        static_cast<InstanciaUnica*>(datos)->atender_conexion(conexion);
        close(conexion);
    }
    return G_SOURCE_CONTINUE;
}

void InstanciaUnica::atender_conexion(int conexion) {
    // Only a start of the same user may hand over.
    ucred credenciales{};
    socklen_t largo = sizeof credenciales;
    // The kernel fills in these credentials, so they do not depend on anything the peer sends.
    if (getsockopt(conexion, SOL_SOCKET, SO_PEERCRED, &credenciales, &largo) != 0 ||
        credenciales.uid != getuid())
        return;
    plazo(conexion, 2);
    std::array<unsigned char, 8> cabecera_bytes{};
    if (!leer_todo(conexion, cabecera_bytes.data(), cabecera_bytes.size())) return;
    const auto cabecera = leer_cabecera_traspaso(cabecera_bytes);
    if (!cabecera) return;
    // The fixed 8-byte header gives the text's length, so the text is read exactly and a short one
    // drops the connection without an acknowledgement.
    std::vector<unsigned char> texto(cabecera->longitud);
    if (!leer_todo(conexion, texto.data(), texto.size())) return;
    // A frame with another tag skips the callback but is still acknowledged.
    if (cabecera->etiqueta == kEtiquetaTraspaso) {
        auto traspaso = leer_texto_traspaso(texto);
        al_segundo_inicio_(std::move(traspaso.argumentos), std::move(traspaso.directorio));
    }
    // Sent after the callback has returned, which is what keeps the second start waiting until its
    // hand-over is handled.
    const unsigned char acuse = 1;
    escribir_todo(conexion, &acuse, 1);
}

}  // namespace quorvia::linux_
