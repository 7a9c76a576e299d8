#include "plataforma/linux/instancia/instancia_unica.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <optional>
#include <system_error>
#include <thread>

#include "contexto/configuracion.h"
#include "nucleo/traspaso/mensaje_traspaso.h"
#include "plataforma/linux/instancia/carpetas.h"

namespace quorvia::linux_ {

namespace {

std::string nombre(std::string_view sufijo) {
    return std::string(configuracion::kIdentificador) + std::string(sufijo);
}

bool direccion(const std::string& ruta, sockaddr_un& dir) {
    std::memset(&dir, 0, sizeof dir);
    dir.sun_family = AF_UNIX;
    if (ruta.size() >= sizeof dir.sun_path) return false;
    std::memcpy(dir.sun_path, ruta.c_str(), ruta.size() + 1);
    return true;
}

using Reloj = std::chrono::steady_clock;

// Waits for `eventos` on `fd` until `limite`; false when the time ran out or the wait failed.
bool esperar(int fd, short eventos, Reloj::time_point limite) {
    for (;;) {
        const auto resto = std::chrono::ceil<std::chrono::milliseconds>(limite - Reloj::now()).count();
        if (resto <= 0) return false;
        pollfd p{fd, eventos, 0};
        const int r = poll(&p, 1, static_cast<int>(resto));
        if (r < 0 && errno == EINTR) continue;
        return r > 0;
    }
}

bool reintentar(int fd, short eventos, Reloj::time_point limite) {
    return errno == EINTR || ((errno == EAGAIN || errno == EWOULDBLOCK) && esperar(fd, eventos, limite));
}

// Both within one limit for the whole exchange, however the peer paces its bytes.
bool escribir_todo(int fd, const unsigned char* datos, std::size_t n, Reloj::time_point limite) {
    while (n > 0) {
        const auto escrito = send(fd, datos, n, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (escrito < 0 && reintentar(fd, POLLOUT, limite)) continue;
        if (escrito <= 0) return false;
        datos += escrito;
        n -= static_cast<std::size_t>(escrito);
    }
    return true;
}

bool leer_todo(int fd, unsigned char* datos, std::size_t n, Reloj::time_point limite) {
    while (n > 0) {
        const auto leido = recv(fd, datos, n, MSG_DONTWAIT);
        if (leido < 0 && reintentar(fd, POLLIN, limite)) continue;
        if (leido <= 0) return false;
        datos += leido;
        n -= static_cast<std::size_t>(leido);
    }
    return true;
}

// A full backlog makes a non-blocking connect fail with EAGAIN rather than wait: try again until the
// limit. Nothing to connect to (no socket, nobody listening) is no running instance.
enum class Conexion { Hecha, SinInstancia, Agotada };
Conexion conectar(int fd, const sockaddr_un& dir, Reloj::time_point limite) {
    for (;;) {
        if (connect(fd, reinterpret_cast<const sockaddr*>(&dir), sizeof dir) == 0) return Conexion::Hecha;
        if (errno == EINTR) continue;
        if (errno != EAGAIN) return Conexion::SinInstancia;
        if (Reloj::now() >= limite) return Conexion::Agotada;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string directorio_actual() {
    gchar* dir = g_get_current_dir();
    std::string r = dir && g_utf8_validate(dir, -1, nullptr) ? dir : "";
    g_free(dir);
    return r;
}

}  // namespace

// What a connection's reader thread shares with the UI thread; it may outlive the instance object.
struct InstanciaUnica::Escucha {
    AlSegundoInicio al_segundo_inicio;
    std::atomic<bool> activa{true};
    std::atomic<int> lectores{0};
};

InstanciaUnica::~InstanciaUnica() {
    detener();
    if (fd_escucha_ >= 0) close(fd_escucha_);
    if (fd_cerrojo_ >= 0) close(fd_cerrojo_);
}

InstanciaUnica::Resultado InstanciaUnica::comprobar(const std::vector<std::string>& argumentos) {
    const auto carpeta = carpeta_ejecucion();
    if (!carpeta) return Resultado::Independiente;
    const std::string ruta_cerrojo = *carpeta + "/" + nombre("-sim");
    const std::string ruta_socket = *carpeta + "/" + nombre("-sic");
    sockaddr_un dir{};
    if (!direccion(ruta_socket, dir)) return Resultado::Independiente;

    fd_cerrojo_ = open(ruta_cerrojo.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_cerrojo_ < 0) return Resultado::Independiente;
    if (flock(fd_cerrojo_, LOCK_EX | LOCK_NB) == 0) {
        unlink(ruta_socket.c_str());  // a socket file left by a crashed instance
        fd_escucha_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd_escucha_ < 0 || bind(fd_escucha_, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0 ||
            listen(fd_escucha_, 8) != 0) {
            std::cerr << "instancia única: no se pudo escuchar en " << ruta_socket << ": "
                      << std::strerror(errno) << '\n';
            if (fd_escucha_ >= 0) close(fd_escucha_);
            fd_escucha_ = -1;
        }
        return Resultado::Primera;
    }
    close(fd_cerrojo_);
    fd_cerrojo_ = -1;

    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return Resultado::Independiente;
    // Like a synchronous window message: wait until the running instance has handled it, but never
    // longer than this for the whole exchange, connecting included.
    const auto limite = Reloj::now() + kPlazoSegundoInicio;
    const auto conexion = conectar(fd, dir, limite);
    if (conexion == Conexion::SinInstancia) {
        close(fd);
        return Resultado::Independiente;
    }
    const auto trama = trama_traspaso(directorio_actual(), argumentos);
    unsigned char acuse = 0;
    const bool entregado = conexion == Conexion::Hecha &&
                           escribir_todo(fd, trama.data(), trama.size(), limite) &&
                           leer_todo(fd, &acuse, 1, limite);
    close(fd);
    if (!entregado) std::cerr << "instancia única: la instancia en marcha no confirmó el traspaso\n";
    return Resultado::Traspasada;
}

void InstanciaUnica::escuchar(AlSegundoInicio al_segundo_inicio) {
    if (fd_escucha_ < 0) return;
    escucha_ = std::make_shared<Escucha>();
    escucha_->al_segundo_inicio = std::move(al_segundo_inicio);
    fuente_ = g_unix_fd_add(fd_escucha_, G_IO_IN, &InstanciaUnica::al_conectar, this);
}

void InstanciaUnica::detener() {
    if (escucha_) escucha_->activa = false;
    if (fuente_) g_source_remove(fuente_);
    fuente_ = 0;
}

gboolean InstanciaUnica::al_conectar(gint fd, GIOCondition, gpointer datos) {
    auto& instancia = *static_cast<InstanciaUnica*>(datos);
    for (;;) {
        const int conexion = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (conexion < 0) break;
        instancia.atender_conexion(conexion);
    }
    return G_SOURCE_CONTINUE;
}

namespace {

struct TramaLeida {
    bool propio = false;  // tagged as a hand-over
    Traspaso traspaso;
};

// A whole frame before `limite`, or nothing.
std::optional<TramaLeida> leer_trama(int conexion, Reloj::time_point limite) {
    std::array<unsigned char, 8> cabecera_bytes{};
    if (!leer_todo(conexion, cabecera_bytes.data(), cabecera_bytes.size(), limite)) return std::nullopt;
    const auto cabecera = leer_cabecera_traspaso(cabecera_bytes);
    if (!cabecera) return std::nullopt;
    std::vector<unsigned char> texto(cabecera->longitud);
    if (!leer_todo(conexion, texto.data(), texto.size(), limite)) return std::nullopt;
    TramaLeida r;
    r.propio = cabecera->etiqueta == kEtiquetaTraspaso;
    if (r.propio) r.traspaso = leer_texto_traspaso(texto);
    return r;
}

struct TraspasoRecibido {
    std::shared_ptr<void> escucha;  // keeps the shared state alive until the UI thread has run
    std::function<void()> entregar;
};

}  // namespace

// The frame is read on a thread of its own, within one limit for the whole connection, so that a peer
// that sends nothing, or a byte at a time, never holds the UI thread; the UI thread only runs the
// callback and acknowledges.
void InstanciaUnica::atender_conexion(int conexion) {
    // Only a start of the same user may hand over.
    ucred credenciales{};
    socklen_t largo = sizeof credenciales;
    if (getsockopt(conexion, SOL_SOCKET, SO_PEERCRED, &credenciales, &largo) != 0 ||
        credenciales.uid != getuid() || escucha_->lectores.load() >= kLectoresMaximos) {
        close(conexion);
        return;
    }
    ++escucha_->lectores;
    try {
        std::thread([escucha = escucha_, conexion] {
            auto leido = leer_trama(conexion, Reloj::now() + kPlazoLectura);
            --escucha->lectores;
            if (!leido) {
                close(conexion);
                return;
            }
            auto* recibido = new TraspasoRecibido{escucha, [escucha, conexion, t = std::move(*leido)] {
                                                      // a frame of another tag is acknowledged, no more
                                                      if (t.propio && escucha->activa)
                                                          escucha->al_segundo_inicio(t.traspaso.argumentos,
                                                                                     t.traspaso.directorio);
                                                      const unsigned char acuse = 1;
                                                      send(conexion, &acuse, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                                                      close(conexion);
                                                  }};
            g_idle_add_full(
                G_PRIORITY_DEFAULT,
                [](gpointer d) -> gboolean {
                    static_cast<TraspasoRecibido*>(d)->entregar();
                    return G_SOURCE_REMOVE;
                },
                recibido, [](gpointer d) { delete static_cast<TraspasoRecibido*>(d); });
        }).detach();
    } catch (const std::system_error&) {
        --escucha_->lectores;
        close(conexion);
    }
}

}  // namespace quorvia::linux_
