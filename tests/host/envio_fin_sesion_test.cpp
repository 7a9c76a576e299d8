/*
 * Sends requests with enviar_peticion_fin_sesion over a real local socket and checks both the
 * bytes that arrive and the error text that comes back. ServidorDeUnaVez answers one connection
 * from its own thread while the test's thread runs the client. The received text belongs to that
 * thread until recibido() joins it, so a test sends first and reads afterwards. cabeceras_de turns
 * the received head into a multimap that can be compared whole.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <thread>

#include "nucleo/envio_fin_sesion.h"

using namespace quorvia;

namespace {

// A server for one connection on 127.0.0.1: records the request's head, writes `respuesta` as given and
// keeps the connection open until the client lets it go, so that a client waiting for a body would hang.
class ServidorDeUnaVez {
  public:
    explicit ServidorDeUnaVez(std::string respuesta) : respuesta_(std::move(respuesta)) {
        escucha_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in dir{};
        dir.sin_family = AF_INET;
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t largo = sizeof dir;
        // sin_port is still 0, so bind takes a free port and getsockname reads back which one. The
        // socket is listening before the constructor ends, so a client may connect before the
        // thread reaches accept.
        if (bind(escucha_, reinterpret_cast<sockaddr*>(&dir), largo) != 0 || listen(escucha_, 1) != 0 ||
            getsockname(escucha_, reinterpret_cast<sockaddr*>(&dir), &largo) != 0)
            throw std::runtime_error("no local socket");
        puerto = ntohs(dir.sin_port);
        hilo_ = std::thread([this] { atender(); });
    }
    ~ServidorDeUnaVez() {
        // The join comes before the close because the thread polls and accepts on escucha_. If no
        // client connects, it ends when poll gives up after 20 seconds.
        if (hilo_.joinable()) hilo_.join();
        close(escucha_);
    }

    std::string url(std::string_view ruta) const {
        return "http://127.0.0.1:" + std::to_string(puerto) + std::string(ruta);
    }
    // The request as received, once the client is done.
    const std::string& recibido() {
        // The join makes the thread's writes to recibido_ visible here without a lock. A second
        // call finds nothing to join and gives the same text.
        if (hilo_.joinable()) hilo_.join();
        return recibido_;
    }

    int puerto = 0;

  private:
    void atender() {
        pollfd p{escucha_, POLLIN, 0};
        if (poll(&p, 1, 20000) != 1) return;
        const int c = accept(escucha_, nullptr, nullptr);
        char bloque[4096];
        // TCP may deliver the head in pieces, so reading goes on until the blank line arrives or
        // the connection closes or fails.
        while (recibido_.find("\r\n\r\n") == std::string::npos) {
            const auto n = recv(c, bloque, sizeof bloque, 0);
            if (n <= 0) break;
            recibido_.append(bloque, static_cast<size_t>(n));
        }
        // With MSG_NOSIGNAL, a client that has already hung up causes an error here instead of a
        // SIGPIPE that would end the test process.
        send(c, respuesta_.data(), respuesta_.size(), MSG_NOSIGNAL);
        // Data arriving after the answer leaves the mark "<more>". recv gives 0 once the client
        // closes, which ends the loop.
        pollfd q{c, POLLIN, 0};
        while (poll(&q, 1, 20000) == 1 && recv(c, bloque, sizeof bloque, 0) > 0) recibido_.append("<more>");
        close(c);
    }

    std::string respuesta_;
    std::string recibido_;
    int escucha_ = -1;
    std::thread hilo_;
};

std::multimap<std::string, std::string> cabeceras_de(const std::string& cabeza) {
    std::multimap<std::string, std::string> r;
    size_t inicio = cabeza.find("\r\n") + 2;
    // The blank line that closes the head has fin equal to inicio, which stops the loop.
    for (size_t fin; (fin = cabeza.find("\r\n", inicio)) != std::string::npos && fin > inicio;
         inicio = fin + 2) {
        const auto linea = cabeza.substr(inicio, fin - inicio);
        const auto dos_puntos = linea.find(':');
        auto nombre = linea.substr(0, dos_puntos);
        std::transform(nombre.begin(), nombre.end(), nombre.begin(), ::tolower);
        auto valor = linea.substr(dos_puntos + 1);
        // For an empty header find_first_not_of gives npos, and the erase leaves "".
        valor.erase(0, valor.find_first_not_of(' '));
        r.emplace(nombre, valor);
    }
    return r;
}

const std::vector<std::pair<std::string, std::string>> kCabeceras = {
    {"Accept", "application/json"},
    {"Content-type", "application/json; charset=UTF-8"},
    {"yqid", "41"},
    {"rmt", "secreto-rmt"},
    {"programaCliente", "QV-DESKTOP"},
    {"X-Vacia", ""},
};

}  // namespace

TEST(EnvioFinSesion, UnPostConLasCabecerasGuardadasYCuerpoVacio) {
    ServidorDeUnaVez servidor("HTTP/1.1 204 No Content\r\n\r\n");
    EXPECT_EQ(enviar_peticion_fin_sesion(
                  {servidor.url("/QuorviaWeb/restkelo/fich/salidaCierreSesion"), kCabeceras}),
              std::nullopt);
    const auto& recibido = servidor.recibido();
    EXPECT_TRUE(recibido.starts_with("POST /QuorviaWeb/restkelo/fich/salidaCierreSesion HTTP/1.1\r\n"))
        << recibido;
    // A body read together with the head, or later as "<more>", would spoil this ending.
    EXPECT_TRUE(recibido.ends_with("\r\n\r\n")) << "a body arrived";
    auto cabeceras = cabeceras_de(recibido);
    // The host value holds a port that changes from run to run, so it is counted and removed
    // before the comparison.
    EXPECT_EQ(cabeceras.count("host"), 1u);
    cabeceras.erase("host");
    // exactly the stored ones, plus the empty body's length: no cookies, no client defaults
    const std::multimap<std::string, std::string> esperadas = {
        {"accept", "application/json"},
        {"content-type", "application/json; charset=UTF-8"},
        {"yqid", "41"},
        {"rmt", "secreto-rmt"},
        {"programacliente", "QV-DESKTOP"},
        {"x-vacia", ""},
        {"content-length", "0"},
    };
    EXPECT_EQ(cabeceras, esperadas);
}

TEST(EnvioFinSesion, ElEstadoDecideYElCuerpoNuncaSeEspera) {
    struct Caso {
        std::string respuesta;
        std::optional<std::string> error;
    };
    // Statuses 400 to 599 give an error, with 399 and 600 just outside. A 302 counts as success
    // without being followed, and an interim 100 gives way to the 500 behind it.
    const std::vector<Caso> casos = {
        // headers that promise a body which never comes: done at the end of the headers
        {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n", std::nullopt},
        {"HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/\r\n\r\n", std::nullopt},
        {"HTTP/1.1 399 Raro\r\n\r\n", std::nullopt},
        {"HTTP/1.1 400 Bad Request\r\nContent-Length: 100\r\n\r\n",
         "the server answered with HTTP status 400"},
        {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 500 Internal Server Error\r\n\r\n",
         "the server answered with HTTP status 500"},
        {"HTTP/1.1 599 X\r\n\r\n", "the server answered with HTTP status 599"},
        {"HTTP/1.1 600 X\r\n\r\n", std::nullopt},
    };
    for (const auto& c : casos) {
        ServidorDeUnaVez servidor(c.respuesta);
        EXPECT_EQ(enviar_peticion_fin_sesion({servidor.url("/"), kCabeceras}), c.error) << c.respuesta;
        EXPECT_EQ(servidor.recibido().find("<more>"), std::string::npos) << "a second request was sent";
    }
}

TEST(EnvioFinSesion, FallosSinNombrarLasCabeceras) {
    // a port that was just free: the connection is refused
    int puerto;
    {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in dir{};
        dir.sin_family = AF_INET;
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t largo = sizeof dir;
        ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&dir), largo), 0);
        getsockname(s, reinterpret_cast<sockaddr*>(&dir), &largo);
        puerto = ntohs(dir.sin_port);
        close(s);
    }
    // Three failures: nobody listens on the port, the text is not a URL, and a header value
    // contains CR LF, which would end its line early.
    for (const PeticionFinSesion& p : {
             PeticionFinSesion{"http://127.0.0.1:" + std::to_string(puerto) + "/", kCabeceras},
             PeticionFinSesion{"no es una url", kCabeceras},
             PeticionFinSesion{"http://127.0.0.1:1/", {{"rmt", "secreto-rmt\r\n"}}},
         }) {
        const auto error = enviar_peticion_fin_sesion(p);
        ASSERT_TRUE(error) << p.url;
        EXPECT_EQ(error->find("secreto-rmt"), std::string::npos) << *error;
    }
}
