#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <future>
#include <list>
#include <map>
#include <mutex>
#include <thread>

#include "nucleo/cliente_fetch.h"

using namespace quorvia;
using namespace std::chrono_literals;

namespace {

struct Recibida {
    std::string metodo, ruta;
    std::multimap<std::string, std::string> cabeceras;  // names in lower case
    std::string cuerpo;
    std::string cabecera(const std::string& nombre) const {
        // A missing header and an empty one both give "", and tiene() tells them apart. If a
        // header is repeated, only one of its values is returned.
        const auto it = cabeceras.find(nombre);
        return it == cabeceras.end() ? "" : it->second;
    }
    bool tiene(const std::string& nombre) const { return cabeceras.count(nombre) > 0; }
};

// One side of a test connection: what a route writes back.
class Conexion {
  public:
    // The descriptor is borrowed: atender closes it through cerrar, and nothing in this class
    // does.
    explicit Conexion(int fd) : fd_(fd) {}
    // False once the client is gone.
    bool escribir(std::string_view datos) {
        while (!datos.empty()) {
            // send may take only part of the data, so the loop drops what went out and goes on.
            // MSG_NOSIGNAL makes a write to a closed connection return an error instead of raising
            // SIGPIPE, which would end the test process.
            const auto n = send(fd_, datos.data(), datos.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            // Counted after each send, so another thread can follow the progress of one large
            // write.
            enviados += static_cast<std::size_t>(n);
            datos.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }
    // Ends the connection from this side, in the middle of whatever was being sent.
    void cortar() { shutdown(fd_, SHUT_RDWR); }
    // Blocks until the client closes the connection.
    void esperar_cierre() {
        char c;
        // Bytes that still arrive are thrown away; a close gives 0 and an error gives -1, and both
        // end the loop.
        while (recv(fd_, &c, 1, 0) > 0) {
        }
    }
    std::atomic<std::size_t> enviados{0};

  private:
    int fd_;
};

// An HTTP/1.1 server on 127.0.0.1 for the client's tests: each request is recorded and handed to the
// route of its path, which writes the answer; connections are kept alive.
class Servidor {
  public:
    using Ruta = std::function<void(const Recibida&, Conexion&)>;

    Servidor() {
        escucha_ = socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0, so the system picks a free one; getsockname then reads back which it
        // was.
        sockaddr_in dir{};
        dir.sin_family = AF_INET;
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t largo = sizeof dir;
        if (bind(escucha_, reinterpret_cast<sockaddr*>(&dir), largo) != 0 || listen(escucha_, 16) != 0 ||
            getsockname(escucha_, reinterpret_cast<sockaddr*>(&dir), &largo) != 0)
            throw std::runtime_error("no local socket");
        puerto = ntohs(dir.sin_port);
        // Started in the body, not in the initialiser list, because the thread uses the lock and
        // the containers, which are declared after hilo_ and would not exist yet.
        hilo_ = std::thread([this] { aceptar(); });
    }
    // Setting parar_ ends the accept loop at its next turn, and the shutdown calls wake connection
    // threads that are blocked in recv. hilo_ is joined before hilos_ because aceptar adds to that
    // list.
    ~Servidor() {
        parar_ = true;
        {
            // The lock is held only for this block: the connection threads need it in cerrar to
            // finish, so joining them while holding it would hang.
            std::lock_guard l(cerrojo_);
            for (const int fd : abiertas_) shutdown(fd, SHUT_RDWR);
        }
        hilo_.join();
        for (auto& h : hilos_) h.join();
        close(escucha_);
    }

    // Routes can be added while the server runs. The key is the path without its query, and a
    // second call for the same path replaces the first.
    void ruta(const std::string& ruta, Ruta r) {
        std::lock_guard l(cerrojo_);
        rutas_[ruta] = std::move(r);
    }
    std::string url(std::string_view ruta, std::string_view host = "127.0.0.1") const {
        return "http://" + std::string(host) + ":" + std::to_string(puerto) + std::string(ruta);
    }
    // Returns a copy, so the caller can look through it while connection threads add more.
    std::vector<Recibida> recibidas() {
        std::lock_guard l(cerrojo_);
        return recibidas_;
    }
    std::size_t cerradas() {
        std::lock_guard l(cerrojo_);
        return cerradas_;
    }

    int puerto = 0;

  private:
    void aceptar() {
        while (!parar_) {
            pollfd p{escucha_, POLLIN, 0};
            // The 50 ms limit brings the loop back to parar_ when nobody connects; accept on its
            // own would block.
            if (poll(&p, 1, 50) != 1) continue;
            const int c = accept(escucha_, nullptr, nullptr);
            if (c < 0) continue;
            // The lock is held until the descriptor and its thread are both listed, so the new
            // thread cannot take its descriptor off the list before this is done.
            std::lock_guard l(cerrojo_);
            abiertas_.push_back(c);
            hilos_.emplace_back([this, c] { atender(c); });
        }
    }

    // Serves one connection, request after request, until the client closes it. leido carries over
    // from one request to the next: whatever follows a body in it is already the beginning of the
    // next request.
    void atender(int fd) {
        Conexion conexion(fd);
        std::string leido;
        for (;;) {
            auto fin_cabecera = leido.find("\r\n\r\n");
            while (fin_cabecera == std::string::npos) {
                char bloque[65536];
                const auto n = recv(fd, bloque, sizeof bloque, 0);
                if (n <= 0) return cerrar(fd);
                leido.append(bloque, static_cast<std::size_t>(n));
                fin_cabecera = leido.find("\r\n\r\n");
            }
            Recibida r;
            std::size_t inicio = 0;
            // The last header line ends where the blank-line mark begins, hence <=. In "GET /
            // HTTP/1.1\r\nA: 1\r\n\r\n" the line ends are at 14 and 20, and 20 is also
            // fin_cabecera; the next one, at 22, stops the loop.
            for (std::size_t fin; (fin = leido.find("\r\n", inicio)) <= fin_cabecera; inicio = fin + 2) {
                const auto linea = leido.substr(inicio, fin - inicio);
                if (inicio == 0) {
                    r.metodo = linea.substr(0, linea.find(' '));
                    // The target lies between the first and the last space. In "GET /datos?x=1
                    // HTTP/1.1" these are at 3 and 14, so 14 - 3 - 1 = 10 characters are taken
                    // from position 4.
                    r.ruta = linea.substr(r.metodo.size() + 1, linea.rfind(' ') - r.metodo.size() - 1);
                    continue;
                }
                const auto dos_puntos = linea.find(':');
                auto nombre = linea.substr(0, dos_puntos);
                // Header names do not depend on case, so they are stored in lower case and the
                // tests ask for them that way.
                std::transform(nombre.begin(), nombre.end(), nombre.begin(), ::tolower);
                // An empty value gives npos, and substr would throw for that position.
                const auto valor = linea.find_first_not_of(' ', dos_puntos + 1);
                r.cabeceras.emplace(nombre, valor == std::string::npos ? "" : linea.substr(valor));
            }
            leido.erase(0, fin_cabecera + 4);
            // A body is recognised only by its Content-Length; without the header it counts as
            // empty.
            const auto largo = r.tiene("content-length") ? std::stoul(r.cabecera("content-length")) : 0;
            // Some or all of the body may have arrived along with the headers, so only the rest is
            // waited for.
            while (leido.size() < largo) {
                char bloque[65536];
                const auto n = recv(fd, bloque, sizeof bloque, 0);
                if (n <= 0) return cerrar(fd);
                leido.append(bloque, static_cast<std::size_t>(n));
            }
            r.cuerpo = leido.substr(0, largo);
            leido.erase(0, largo);
            Ruta ruta;
            {
                // The request is recorded before its route runs, so a test can see it while the
                // answer is held back. The route is copied under the lock but called without it:
                // it may wait at a gate for long, while the test calls recibidas().
                std::lock_guard l(cerrojo_);
                recibidas_.push_back(r);
                const auto it = rutas_.find(r.ruta.substr(0, r.ruta.find('?')));
                if (it != rutas_.end()) ruta = it->second;
            }
            if (ruta)
                ruta(r, conexion);
            else
                conexion.escribir("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
        }
    }

    void cerrar(int fd) {
        // Removal from the list and close happen under one lock. Once closed, the number may
        // belong to a new connection, and the destructor would shut that one down if it were still
        // listed here.
        std::lock_guard l(cerrojo_);
        std::erase(abiertas_, fd);
        close(fd);
        ++cerradas_;
    }

    int escucha_ = -1;
    std::atomic<bool> parar_{false};
    std::thread hilo_;
    // Guards the containers and the counter below. The destructor walks hilos_ without it, once
    // hilo_ has ended and nothing adds to the list any more.
    std::mutex cerrojo_;
    std::list<std::thread> hilos_;
    std::vector<int> abiertas_;
    std::map<std::string, Ruta> rutas_;
    std::vector<Recibida> recibidas_;
    std::size_t cerradas_ = 0;
};

// Content-Length counts the bytes of cuerpo. cabeceras is put in as it stands, so each line in it
// has to bring its own \r\n.
std::string respuesta(std::string_view estado, std::string_view cuerpo, std::string_view cabeceras = "") {
    return "HTTP/1.1 " + std::string(estado) + "\r\nContent-Length: " + std::to_string(cuerpo.size()) +
           "\r\n" + std::string(cabeceras) + "\r\n" + std::string(cuerpo);
}

// A gate a route waits at until the test opens it.
class Puerta {
  public:
    // The gate never closes again, so a route that arrives after the opening passes at once.
    void abrir() {
        std::lock_guard l(m_);
        abierta_ = true;
        cv_.notify_all();
    }
    void esperar() {
        std::unique_lock l(m_);
        cv_.wait(l, [this] { return abierta_; });
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    bool abierta_ = false;
};

template <class Condicion>
void hasta(Condicion condicion) {
    // Tries up to 1000 times, 10 ms apart, so for about 10 seconds. It does not say whether the
    // condition came true; the test has to check that afterwards.
    for (int i = 0; i < 1000 && !condicion(); ++i) std::this_thread::sleep_for(10ms);
}

template <class R>
R esperar(std::future<R>& f) {
    // An answer that does not come within 20 seconds fails the test instead of hanging it. get()
    // empties the future, so each one can be waited for only once.
    if (f.wait_for(20s) != std::future_status::ready) throw std::runtime_error("no answer");
    return f.get();
}

// The id the client's counter gave the request.
std::uint64_t registrar_en(ClienteFetch& cliente, std::string propietario, PeticionHttp peticion,
                           ComprobarUrl comprobar) {
    std::promise<std::uint64_t> p;
    auto f = p.get_future();
    // The callback refers to the local promise, so the function has to wait for the answer before
    // it returns.
    cliente.registrar(std::move(propietario), std::move(peticion), std::move(comprobar),
                      [&p](std::uint64_t id) { p.set_value(id); });
    return esperar(f);
}

// Gives each test its own server, cookie jar and client, with helpers that turn the client's
// callbacks into results. cliente_ is declared last and so is destroyed first, while the counter
// its cookie callback raises and the server still exist.
class ClienteFetchTest : public ::testing::Test {
  protected:
    // Has to be called before the helpers below, which use cliente_ and would find it null. limite
    // is the mark for unread body bytes at which a transfer is held back.
    ClienteFetch& cliente(std::size_t limite = 1 << 20) {
        cliente_ = std::make_unique<ClienteFetch>(tarro_, ClienteFetch::Ajustes{"prueba/1", "", limite},
                                                  [this] { ++cookies_recibidas_; });
        return *cliente_;
    }

    // The servers' two names are the scope.
    ComprobarUrl ambito() {
        // The address itself means allowed, nullopt refused. The compared start includes the port
        // and the slash after it, so the same host on port 1 is out of scope, which the redirect
        // test relies on.
        return [this](std::string_view url) -> std::optional<std::string> {
            for (const char* host : {"127.0.0.1", "localhost"})
                if (url.starts_with(servidor_.url("/", host))) return std::string(url);
            return std::nullopt;
        };
    }

    std::uint64_t registrar(std::string propietario, std::string ruta, std::string metodo = "GET",
                            CabecerasHttp cabeceras = {},
                            std::optional<std::vector<std::uint8_t>> cuerpo = std::nullopt) {
        return registrar_en(*cliente_, std::move(propietario),
                            {servidor_.url(ruta), std::move(metodo), std::move(cabeceras), std::move(cuerpo)},
                            ambito());
    }

    // Waits for the head or the failure; a body that is still to come is fetched with leer.
    ResultadoCabecera enviar(const std::string& propietario, std::uint64_t id) {
        std::promise<ResultadoCabecera> p;
        auto f = p.get_future();
        cliente_->enviar(propietario, id, [&p](ResultadoCabecera r) { p.set_value(std::move(r)); });
        return esperar(f);
    }
    std::future<ResultadoTrozo> leer(const std::string& propietario, std::uint64_t id) {
        // Shared with the callback because this function returns before the answer arrives; a
        // local promise, as in enviar, would be gone by then.
        auto p = std::make_shared<std::promise<ResultadoTrozo>>();
        cliente_->leer(propietario, id, [p](ResultadoTrozo r) { p->set_value(std::move(r)); });
        return p->get_future();
    }
    // The whole body, read piece by piece; the number of pieces in `trozos`.
    std::string leer_todo(const std::string& propietario, std::uint64_t id, int* trozos = nullptr) {
        // Asks for the next piece only after the last one was answered, since a second waiting
        // read is refused. The data is added before fin is looked at, so bytes in the final piece
        // count too. A failure is thrown; tests that expect one call leer themselves.
        std::string cuerpo;
        for (int n = 1;; ++n) {
            auto f = leer(propietario, id);
            auto r = esperar(f);
            if (auto* fallo = std::get_if<FalloFetch>(&r)) throw std::runtime_error(fallo->texto);
            auto& t = std::get<TrozoFetch>(r);
            cuerpo += t.datos;
            if (t.fin) {
                if (trozos) *trozos = n;
                return cuerpo;
            }
        }
    }

    // An empty text means success, so a comparison with "" prints the client's error when it
    // fails.
    static std::string fallo(const ResultadoCabecera& r) {
        const auto* f = std::get_if<FalloFetch>(&r);
        return f ? f->texto : "";
    }
    static std::string fallo(const ResultadoTrozo& r) {
        const auto* f = std::get_if<FalloFetch>(&r);
        return f ? f->texto : "";
    }

    Servidor servidor_;
    std::shared_ptr<TarroCookies> tarro_ = std::make_shared<TarroCookies>();
    std::atomic<int> cookies_recibidas_{0};
    std::unique_ptr<ClienteFetch> cliente_;
};

}  // namespace

TEST_F(ClienteFetchTest, EnviaLaPeticionYDevuelveLaRespuesta) {
    servidor_.ruta("/datos", [](const Recibida& r, Conexion& c) {
        c.escribir(
            respuesta("201 Creado", "eco:" + r.cuerpo,
                      "X-Resp: s\xedn\r\nSet-Cookie: sesion=1; Path=/\r\nSet-Cookie: otra=2; Path=/\r\n"));
    });
    cliente();
    // A NUL, bytes that are not valid UTF-8 and a line end: a body handled as text on the way
    // would not come back the same.
    const std::vector<std::uint8_t> bytes = {0, 1, 254, 255, '\r', '\n'};
    const auto id = registrar("main", "/datos?x=1", "POST", {{"X-Uno", "1"}, {"X-Vacia", ""}}, bytes);
    const auto cabecera = enviar("main", id);
    ASSERT_EQ(fallo(cabecera), "");
    const auto& c = std::get<CabeceraFetch>(cabecera);
    EXPECT_EQ(c.estado, 201);
    EXPECT_EQ(c.texto_estado, "Creado");
    EXPECT_EQ(c.url, servidor_.url("/datos?x=1"));
    // The length is the 4 bytes of "eco:" plus the 6 sent. The single byte 0xed arrives as c3 ad,
    // so header values are read as Latin-1 and passed on as UTF-8. Neither Set-Cookie line is in
    // the list.
    const CabecerasHttp esperadas = {{"Content-Length", "10"}, {"X-Resp", "s\xc3\xadn"}};
    EXPECT_EQ(c.cabeceras, esperadas);
    EXPECT_EQ(leer_todo("main", id), "eco:" + std::string(bytes.begin(), bytes.end()));
    // The callback runs once for the response, although it set two cookies.
    EXPECT_EQ(cookies_recibidas_, 1);
    // Reading the final piece ends the request, so nothing is left to cancel.
    EXPECT_EQ(cliente_->estadistica().peticiones, 0u);

    const auto r = servidor_.recibidas().at(0);
    EXPECT_EQ(r.metodo, "POST");
    EXPECT_EQ(r.ruta, "/datos?x=1");
    EXPECT_EQ(r.cuerpo, std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(r.cabecera("x-uno"), "1");
    EXPECT_TRUE(r.tiene("x-vacia"));
    EXPECT_EQ(r.cabecera("user-agent"), "prueba/1");
    // none of the client's own defaults for what the caller left out
    EXPECT_FALSE(r.tiene("content-type"));
    EXPECT_FALSE(r.tiene("expect"));

    // the cookies of the response go with the next request
    servidor_.ruta("/vacia", [](const Recibida&, Conexion& c) { c.escribir(respuesta("200 OK", "")); });
    const auto segunda = registrar("main", "/vacia", "GET", {{"Cookie", "propia=0"}});
    ASSERT_EQ(fallo(enviar("main", segunda)), "");
    EXPECT_EQ(leer_todo("main", segunda), "");
    // The caller's own cookie comes first, and those of the jar are joined to it in the same
    // header.
    EXPECT_EQ(servidor_.recibidas().at(1).cabecera("cookie"), "propia=0; sesion=1; otra=2");
}

TEST_F(ClienteFetchTest, MetodosSinCuerpo) {
    servidor_.ruta("/x", [](const Recibida& r, Conexion& c) {
        // The answer to HEAD announces five bytes that never follow, and the client must not wait
        // for them.
        c.escribir(r.metodo == "HEAD" ? "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n"
                                      : respuesta("200 OK", r.metodo));
    });
    cliente();
    for (const std::string metodo : {"PUT", "DELETE", "HEAD", "Propfind"}) {
        SCOPED_TRACE(metodo);
        const auto id = registrar("main", "/x", metodo);
        ASSERT_EQ(fallo(enviar("main", id)), "");
        EXPECT_EQ(leer_todo("main", id), metodo == "HEAD" ? "" : metodo);
        const auto r = servidor_.recibidas().back();
        // The method has to arrive letter for letter, including the mixed case of Propfind.
        EXPECT_EQ(r.metodo, metodo);
        // an empty body is announced only where browsers announce it
        EXPECT_EQ(r.cabecera("content-length"), metodo == "PUT" ? "0" : "");
    }
}

TEST_F(ClienteFetchTest, SoloElPropietarioTocaSuPeticion) {
    servidor_.ruta("/x", [](const Recibida&, Conexion& c) { c.escribir(respuesta("200 OK", "suyo")); });
    cliente();
    const auto id = registrar("main", "/x");
    const auto desconocida = "unknown fetch request: " + std::to_string(id);
    // Another owner's request is answered as unknown, with the same text as an id that never
    // existed.
    EXPECT_EQ(fallo(enviar("panel-x", id)), desconocida);
    // Neither cancel may touch main's request, which the send that follows shows.
    cliente_->cancelar("panel-x", id);
    cliente_->cancelar_de("panel-x");
    ASSERT_EQ(fallo(enviar("main", id)), "");
    // esperar takes a non-const reference, so the future that leer returns needs a name.
    auto ajena = leer("panel-x", id);
    EXPECT_EQ(fallo(esperar(ajena)), desconocida);
    EXPECT_EQ(leer_todo("main", id), "suyo");
    // and once it ended, it is gone for its owner too
    auto despues = leer("main", id);
    EXPECT_EQ(fallo(esperar(despues)), desconocida);
    EXPECT_EQ(fallo(enviar("main", 999)), "unknown fetch request: 999");
}

TEST_F(ClienteFetchTest, PasosFueraDeOrden) {
    Puerta puerta, cuerpo;
    // The body waits for its own gate, so both reads below are asked for before any byte arrives.
    servidor_.ruta("/x", [&](const Recibida&, Conexion& c) {
        puerta.esperar();
        c.escribir("HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n");
        cuerpo.esperar();
        c.escribir("x");
    });
    cliente();
    const auto id = registrar("main", "/x");
    auto antes = leer("main", id);
    // The early read fails at once instead of waiting for the send, and the request can still be
    // sent afterwards.
    EXPECT_EQ(fallo(esperar(antes)), "fetch request " + std::to_string(id) + " has no response yet");
    std::promise<ResultadoCabecera> p;
    auto f = p.get_future();
    // Called directly because the enviar helper would block: the route holds the head back until
    // puerta opens.
    cliente_->enviar("main", id, [&p](ResultadoCabecera r) { p.set_value(std::move(r)); });
    // Refusing the second send must not disturb the first, whose head still arrives once the gate
    // opens.
    EXPECT_EQ(fallo(enviar("main", id)), "fetch request " + std::to_string(id) + " was already sent");
    puerta.abrir();
    EXPECT_EQ(fallo(esperar(f)), "");
    auto primera = leer("main", id);
    auto segunda = leer("main", id);
    // The later read is the one refused. The earlier one stays in place and gets the byte when it
    // comes.
    EXPECT_EQ(fallo(esperar(segunda)),
              "a read of fetch request " + std::to_string(id) + " is already waiting");
    cuerpo.abrir();
    EXPECT_EQ(std::get<TrozoFetch>(esperar(primera)).datos, "x");
}

TEST_F(ClienteFetchTest, CancelarEnCadaPaso) {
    Puerta cabeza;
    servidor_.ruta("/lenta", [&](const Recibida&, Conexion& c) {
        cabeza.esperar();
        c.escribir("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nprimero");
        c.esperar_cierre();
    });
    cliente();

    // while the head is awaited
    const auto a = registrar("main", "/lenta");
    std::promise<ResultadoCabecera> p;
    auto f = p.get_future();
    cliente_->enviar("main", a, [&p](ResultadoCabecera r) { p.set_value(std::move(r)); });
    // Waits until the server has the request, so that the cancel falls in the wait for the head
    // and not before the sending.
    hasta([&] { return servidor_.recibidas().size() == 1; });
    cliente_->cancelar("main", a);
    EXPECT_EQ(fallo(esperar(f)), "Request cancelled");

    // while a read waits for more
    cabeza.abrir();
    // The gate is open from here on, so this request and the later ones get their head and first
    // piece at once and then wait for bytes that never come.
    const auto b = registrar("main", "/lenta");
    ASSERT_EQ(fallo(enviar("main", b)), "");
    auto primera = leer("main", b);
    EXPECT_EQ(std::get<TrozoFetch>(esperar(primera)).datos, "primero");
    auto pendiente = leer("main", b);
    cliente_->cancelar("main", b);
    EXPECT_EQ(fallo(esperar(pendiente)), "Request cancelled");

    // before it was sent, and the whole page's at once
    registrar("main", "/lenta");
    // c stays unsent while d is halfway through its body, so a single cancelar_de has to deal with
    // both states.
    const auto c = registrar("panel-x", "/lenta");
    const auto d = registrar("panel-x", "/lenta");
    ASSERT_EQ(fallo(enviar("panel-x", d)), "");
    auto de_d = leer("panel-x", d);
    EXPECT_EQ(std::get<TrozoFetch>(esperar(de_d)).datos, "primero");
    auto espera_d = leer("panel-x", d);
    cliente_->cancelar_de("panel-x");
    EXPECT_EQ(fallo(esperar(espera_d)), "Request cancelled");
    EXPECT_EQ(fallo(enviar("panel-x", c)), "unknown fetch request: " + std::to_string(c));
    EXPECT_EQ(cliente_->estadistica().peticiones, 1u);  // main's third, never sent

    // every connection that carried a cancelled transfer is closed
    hasta([&] { return servidor_.cerradas() == 3; });
    // The three are those of a, b and d; c and main's last request were never sent. An HTTP/1.1
    // response cannot be broken off in any other way, so the connection has to go with it.
    EXPECT_EQ(servidor_.cerradas(), 3u);

    // the client going away ends what is left
    cliente_.reset();
}

TEST_F(ClienteFetchTest, UnCuerpoSinLeerDetieneLaTransferencia) {
    // 64 MiB on offer against a limit of 64 KiB, far more than the client and the socket buffers
    // hold together, so the server can only finish if someone reads.
    constexpr std::size_t kTotal = 64 << 20, kLimite = 64 << 10;
    // Set by the route on the server's thread. It points to a local of atender, so it is valid
    // only while that connection lasts.
    std::atomic<Conexion*> conexion{nullptr};
    servidor_.ruta("/grande", [&](const Recibida&, Conexion& c) {
        conexion = &c;
        c.escribir("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kTotal) + "\r\n\r\n");
        std::string bloque(1 << 16, '\0');
        // Each byte is computed from its position in the whole body, so the test can check it
        // without a copy. Byte 4099, for example, is 4099 * 7 / 3 = 9564, which is 92 once cut to
        // 8 bits.
        for (std::size_t hecho = 0; hecho < kTotal; hecho += bloque.size()) {
            for (std::size_t i = 0; i < bloque.size(); ++i)
                bloque[i] = static_cast<char>((hecho + i) * 7 / 3);
            // False means the client is gone; stopping here lets the server shut down if the test
            // ends early.
            if (!c.escribir(bloque)) return;
        }
    });
    cliente(kLimite);
    const auto id = registrar("main", "/grande");
    ASSERT_EQ(fallo(enviar("main", id)), "");

    // nobody reads: the server is soon held back by the sockets, far from the end
    std::size_t antes = 0;
    // The server counts as held back once its total has stood still for five checks in a row, half
    // a second; any progress starts the count again.
    for (int quietas = 0; quietas < 5;) {
        std::this_thread::sleep_for(100ms);
        const std::size_t ahora = conexion.load() ? conexion.load()->enviados.load() : 0;
        quietas = ahora == antes ? quietas + 1 : 0;
        antes = ahora;
    }
    EXPECT_LT(antes, kTotal / 2);
    // libcurl delivers blocks of up to CURL_MAX_WRITE_SIZE bytes, so the bytes waiting may lie
    // above the limit by one such block.
    EXPECT_LE(cliente_->estadistica().bytes_en_espera, kLimite + CURL_MAX_WRITE_SIZE);

    // reading it all then gets every byte, in order, in many pieces
    int trozos = 0;
    const auto cuerpo = leer_todo("main", id, &trozos);
    ASSERT_EQ(cuerpo.size(), kTotal);
    // The step is odd, so the samples fall at changing offsets within the 64 KiB blocks, and about
    // 16,000 of them cover the whole body.
    for (std::size_t i = 0; i < kTotal; i += 4099)
        ASSERT_EQ(cuerpo[i], static_cast<char>(i * 7 / 3)) << "byte " << i;
    // A piece cannot be larger than what may be waiting. With libcurl's usual 16,384-byte blocks
    // that is 81,920 bytes, and 67,108,864 / 81,920 gives at least 819 pieces.
    EXPECT_GT(trozos, static_cast<int>(kTotal / (kLimite + CURL_MAX_WRITE_SIZE)));
}

TEST_F(ClienteFetchTest, FallosDeTransporte) {
    cliente();
    // nothing listens there
    const auto id = registrar_en(*cliente_, "main", {"http://127.0.0.1:1/", "GET", {}, {}}, ambito());
    const auto texto = fallo(enviar("main", id));
    EXPECT_TRUE(texto.starts_with("error sending request: ")) << texto;
    // A failed send ends the request by itself; the owner has nothing to read or cancel.
    EXPECT_EQ(cliente_->estadistica().peticiones, 0u);

    // the body breaks off: what came is read, then the failure
    servidor_.ruta("/cortada", [](const Recibida&, Conexion& c) {
        // 100 bytes are announced and 9 sent, so the cut cannot pass for the end of the body.
        c.escribir("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nsolo esto");
        c.cortar();
    });
    const auto cortada = registrar("main", "/cortada");
    ASSERT_EQ(fallo(enviar("main", cortada)), "");
    std::string leido, error;
    // The nine bytes may come in one read or in several, so pieces are gathered until a read
    // fails.
    while (error.empty()) {
        auto f = leer("main", cortada);
        const auto r = esperar(f);
        error = fallo(r);
        if (error.empty()) leido += std::get<TrozoFetch>(r).datos;
    }
    EXPECT_EQ(leido, "solo esto");
    EXPECT_TRUE(error.starts_with("error reading a response body: ")) << error;
    EXPECT_EQ(cliente_->estadistica().peticiones, 0u);
}

TEST_F(ClienteFetchTest, RedireccionesSaltoASalto) {
    // 127.0.0.1 sets a cookie of its own and sends to localhost, which sets its own and sends back
    servidor_.ruta("/a", [this](const Recibida&, Conexion& c) {
        c.escribir(respuesta(
            "302 Found", "el cuerpo de la redirección no se entrega",
            "Set-Cookie: de127=1; Path=/\r\nLocation: " + servidor_.url("/b", "localhost") + "\r\n"));
    });
    servidor_.ruta("/b", [this](const Recibida&, Conexion& c) {
        c.escribir(respuesta("307 Temporary Redirect", "",
                             "Set-Cookie: delocal=2; Path=/\r\nLocation: " + servidor_.url("/c") + "\r\n"));
    });
    servidor_.ruta("/c", [](const Recibida&, Conexion& c) { c.escribir(respuesta("200 OK", "final")); });
    cliente();
    const auto id = registrar(
        "main", "/a", "POST",
        {{"Authorization", "Bearer secreto"}, {"Cookie", "propia=1"}, {"Content-Type", "text/plain"}},
        std::vector<std::uint8_t>{'x'});
    const auto cabecera = enviar("main", id);
    ASSERT_EQ(fallo(cabecera), "");
    EXPECT_EQ(std::get<CabeceraFetch>(cabecera).url, servidor_.url("/c"));
    EXPECT_EQ(leer_todo("main", id), "final");
    // Both redirect responses set a cookie and each counts once; the final response sets none.
    EXPECT_EQ(cookies_recibidas_, 2);

    const auto r = servidor_.recibidas();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].metodo, "POST");
    EXPECT_EQ(r[0].cabecera("authorization"), "Bearer secreto");
    // The jar is still empty at the first hop, so the caller's cookie goes alone.
    EXPECT_EQ(r[0].cabecera("cookie"), "propia=1");
    // another host: a GET after the POST's 302, without the credentials or the other host's cookie
    EXPECT_EQ(r[1].cabecera("host"), "localhost:" + std::to_string(servidor_.puerto));
    EXPECT_EQ(r[1].metodo, "GET");
    EXPECT_EQ(r[1].cuerpo, "");
    EXPECT_FALSE(r[1].tiene("authorization"));
    EXPECT_FALSE(r[1].tiene("cookie"));
    // Content-Type described the body that was dropped with the change to GET.
    EXPECT_FALSE(r[1].tiene("content-type"));
    // back on the first host: its own cookie from the jar, still no credentials
    EXPECT_EQ(r[2].cabecera("host"), "127.0.0.1:" + std::to_string(servidor_.puerto));
    // The caller's propia=1 was dropped at the change of host and does not come back, and
    // delocal=2 belongs to localhost. Both names lead to the same server and port, so only the
    // host name separates the cookies.
    EXPECT_EQ(r[2].cabecera("cookie"), "de127=1");
    EXPECT_FALSE(r[2].tiene("authorization"));

    // out of the scope: refused with the scope's text, the target never asked
    servidor_.ruta("/fuera", [](const Recibida&, Conexion& c) {
        c.escribir(respuesta("301 Moved Permanently", "", "Location: http://127.0.0.1:1/x\r\n"));
    });
    const auto fuera = registrar("main", "/fuera");
    // Nothing listens on that port, yet the text is the scope's and not a connection error, so the
    // target is checked before any attempt to connect.
    EXPECT_EQ(fallo(enviar("main", fuera)), "url not allowed on the configured scope: http://127.0.0.1:1/x");
    EXPECT_EQ(cliente_->estadistica().peticiones, 0u);
}

namespace {

// Binds to port 0 so that the system chooses, reads the number back and closes the socket so that
// the TLS server can bind there. The port is only known to have been free at that moment.
int puerto_libre() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof dir;
    bind(s, reinterpret_cast<sockaddr*>(&dir), largo);
    getsockname(s, reinterpret_cast<sockaddr*>(&dir), &largo);
    close(s);
    return ntohs(dir.sin_port);
}

// OpenSSL's test server with a self-signed certificate for 127.0.0.1 that no system store trusts.
class ServidorTls {
  public:
    ServidorTls() {
        // The process id keeps the folders of test programs running at the same time apart.
        carpeta_ = std::filesystem::path(::testing::TempDir()) / ("tls-" + std::to_string(getpid()));
        std::filesystem::create_directories(carpeta_);
        certificado = (carpeta_ / "c.pem").string();
        const auto clave = (carpeta_ / "k.pem").string();
        // The address goes into subjectAltName as an IP entry because the client compares the host
        // of its url with it. -nodes leaves the key unencrypted, so s_server does not stop to ask
        // for a passphrase.
        const auto orden =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes "
            "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -days 1 -keyout '" +
            clave + "' -out '" + certificado + "' 2>/dev/null";
        if (std::system(orden.c_str()) != 0) throw std::runtime_error("openssl could not make a certificate");
        puerto = puerto_libre();
        const std::string aceptar = "127.0.0.1:" + std::to_string(puerto);
        const char* args[] = {"openssl", "s_server",      "-quiet", "-www",
                              "-accept", aceptar.c_str(), "-cert",  certificado.c_str(),
                              "-key",    clave.c_str(),   nullptr};
        // posix_spawnp looks the program up in PATH and returns an error number, not -1. The cast
        // only fits its parameter type, and args ends in the null pointer it needs.
        if (posix_spawnp(&pid_, "openssl", nullptr, nullptr, const_cast<char**>(args), environ) != 0)
            throw std::runtime_error("openssl s_server did not start");
        // The new process takes a moment to listen, so a connection is tried until one succeeds.
        // Each try uses a new socket, since the state of one is unspecified after a failed
        // connect.
        hasta([this] {
            const int s = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in dir{};
            dir.sin_family = AF_INET;
            dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            dir.sin_port = htons(static_cast<std::uint16_t>(puerto));
            const bool lista = connect(s, reinterpret_cast<sockaddr*>(&dir), sizeof dir) == 0;
            close(s);
            return lista;
        });
    }
    ~ServidorTls() {
        kill(pid_, SIGTERM);
        // Waits for the process to end, which also reaps it, before its certificate and key are
        // deleted.
        waitpid(pid_, nullptr, 0);
        std::filesystem::remove_all(carpeta_);
    }
    // The certificate is self-signed, so the same file also serves the client as its CA file.
    std::string certificado;
    int puerto = 0;

  private:
    std::filesystem::path carpeta_;
    pid_t pid_ = 0;
};

}  // namespace

TEST(ClienteFetchTls, ConfiaEnElAlmacenDelSistemaYEnLaCaDePrueba) {
    ServidorTls servidor;
    const std::string url = "https://127.0.0.1:" + std::to_string(servidor.puerto) + "/";
    const auto todo = [](std::string_view u) { return std::optional<std::string>(u); };
    const auto pedir = [&](const std::string& ca) {
        // A new client for each call, so a connection made under one trust setting cannot serve
        // the other.
        ClienteFetch cliente(std::make_shared<TarroCookies>(), {"prueba/1", ca}, {});
        const auto id = registrar_en(cliente, "main", {url, "GET", {}, {}}, todo);
        std::promise<ResultadoCabecera> p;
        auto f = p.get_future();
        cliente.enviar("main", id, [&p](ResultadoCabecera r) { p.set_value(std::move(r)); });
        return esperar(f);
    };
    // the system's store alone does not know the server's certificate
    const auto sin_ca = pedir("");
    ASSERT_TRUE(std::holds_alternative<FalloFetch>(sin_ca));
    EXPECT_TRUE(
        std::get<FalloFetch>(sin_ca).texto.starts_with("error sending request: SSL certificate problem"))
        << std::get<FalloFetch>(sin_ca).texto;
    // the test's CA file trusts it
    const auto con_ca = pedir(servidor.certificado);
    // The text after << is evaluated only if the assertion fails, which is when con_ca holds a
    // FalloFetch; otherwise std::get would throw.
    ASSERT_TRUE(std::holds_alternative<CabeceraFetch>(con_ca)) << std::get<FalloFetch>(con_ca).texto;
    EXPECT_EQ(std::get<CabeceraFetch>(con_ca).estado, 200);
}

namespace {

// Waits for the answer to a ficha: the id of the request it names, or nothing if it is unknown,
// spent or another owner's.
std::optional<std::uint64_t> tomar(ClienteFetch& c, const std::string& propietario,
                                   const std::string& ficha) {
    std::promise<std::optional<std::uint64_t>> p;
    auto f = p.get_future();
    c.tomar_ficha(propietario, ficha, [&p](std::optional<std::uint64_t> id) { p.set_value(id); });
    return esperar(f);
}

}  // namespace

TEST_F(ClienteFetchTest, IdsElegidosPorElPropietario) {
    servidor_.ruta("/x", [](const Recibida&, Conexion& c) { c.escribir(respuesta("200 OK", "x")); });
    cliente();
    const auto registrar_como = [&](const std::string& propietario, std::uint64_t id) {
        std::promise<std::optional<std::string>> p;
        auto f = p.get_future();
        // With an id of the caller's choice the callback gets an error text, and nullopt means
        // that the request was registered.
        cliente_->registrar(propietario, id, {servidor_.url("/x"), "GET", {}, {}}, ambito(),
                            [&p](std::optional<std::string> fallo) { p.set_value(fallo); });
        return esperar(f);
    };
    EXPECT_EQ(registrar_como("main", 5), std::nullopt);
    // the same id is another window's own; twice for one owner is refused and leaves the first alone
    EXPECT_EQ(registrar_como("panel-x", 5), std::nullopt);
    EXPECT_EQ(registrar_como("main", 5), "fetch request 5 already exists");
    ASSERT_EQ(fallo(enviar("main", 5)), "");
    EXPECT_EQ(leer_todo("main", 5), "x");
    EXPECT_EQ(cliente_->estadistica().peticiones, 1u);  // panel-x's, never sent
    // the send goes right behind the registration, without waiting for its answer
    cliente_->registrar("main", 6, {servidor_.url("/x"), "GET", {}, {}}, ambito(), [](auto) {});
    // The registration's answer was ignored, yet the send finds id 6: the client takes calls in
    // the order they were made.
    ASSERT_EQ(fallo(enviar("main", 6)), "");
    EXPECT_EQ(leer_todo("main", 6), "x");
    // the counter passes over the ids the owner chose, and only over the owner's own
    EXPECT_EQ(registrar_como("main", 1), std::nullopt);
    EXPECT_EQ(registrar_como("main", 2), std::nullopt);
    // main holds 1 and 2, so its counter goes on to 3. The 4 that panel-x takes next does not
    // count for main, which gets 4 as well.
    EXPECT_EQ(registrar("main", "/x"), 3u);
    EXPECT_EQ(registrar_como("panel-x", 4), std::nullopt);
    EXPECT_EQ(registrar("main", "/x"), 4u);
}

TEST_F(ClienteFetchTest, RegistrarYEnviarDeUnaVez) {
    Puerta cabeza;
    servidor_.ruta("/x", [](const Recibida&, Conexion& c) { c.escribir(respuesta("200 OK", "x")); });
    servidor_.ruta("/lenta", [&](const Recibida&, Conexion& c) {
        cabeza.esperar();
        c.escribir(respuesta("200 OK", "tarde"));
    });
    cliente();
    // Returns the future without waiting, so the test can cancel while the request is still under
    // way.
    const auto de_una_vez = [&](std::uint64_t id, const std::string& ruta) {
        auto p = std::make_shared<std::promise<ResultadoCabecera>>();
        cliente_->registrar_y_enviar("main", id, {servidor_.url(ruta), "GET", {}, {}}, ambito(),
                                     [p](ResultadoCabecera r) { p->set_value(std::move(r)); });
        return p->get_future();
    };
    auto enviada = de_una_vez(3, "/x");
    auto r = esperar(enviada);
    ASSERT_EQ(fallo(r), "");
    EXPECT_EQ(std::get<CabeceraFetch>(r).estado, 200);
    EXPECT_EQ(leer_todo("main", 3), "x");

    // an id in use fails the send and leaves the request it names as it was: unsent
    registrar("main", "/x");
    const auto en_uso = registrar("main", "/x");
    // The refused call names another path on purpose. Had it replaced the registered request, the
    // send below would go to /lenta and wait at the closed gate instead of bringing "x".
    auto repetida = de_una_vez(en_uso, "/lenta");
    EXPECT_EQ(fallo(esperar(repetida)), "fetch request " + std::to_string(en_uso) + " already exists");
    ASSERT_EQ(fallo(enviar("main", en_uso)), "");
    EXPECT_EQ(leer_todo("main", en_uso), "x");

    // a cancel right behind it finds the request registered, and its send fails as cancelled
    auto cancelada = de_una_vez(9, "/lenta");
    cliente_->cancelar("main", 9);
    EXPECT_EQ(fallo(esperar(cancelada)), "Request cancelled");
    // The cancelled request may already have reached its route, and the server's destructor waits
    // for that thread.
    cabeza.abrir();
}

TEST_F(ClienteFetchTest, ElCuerpoConLaCabeceraOUnaFichaDeUnSoloUso) {
    const std::string pequeno = "{\"ok\":true}", grande(300 << 10, 'g');
    Puerta resto;
    servidor_.ruta("/pequena",
                   [&](const Recibida&, Conexion& c) { c.escribir(respuesta("200 OK", pequeno)); });
    servidor_.ruta("/grande", [&](const Recibida&, Conexion& c) { c.escribir(respuesta("200 OK", grande)); });
    servidor_.ruta("/vacia",
                   [](const Recibida&, Conexion& c) { c.escribir(respuesta("204 No Content", "")); });
    // the head and a first part, the rest later: the body is not whole when the head is
    servidor_.ruta("/partida", [&](const Recibida&, Conexion& c) {
        c.escribir("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nabc");
        resto.esperar();
        c.escribir("def");
    });
    cliente();
    // With these options a body that is already whole and within 64 KiB comes inside the head.
    // Otherwise the head carries a ficha, and the body is read separately. grande, at 300 KiB, is
    // over the limit.
    const OpcionesEnvio opciones{.cuerpo_junto = 64 << 10, .con_ficha = true};
    const auto enviar_con = [&](const std::string& ruta) {
        const auto id = registrar("main", ruta);
        std::promise<ResultadoCabecera> p;
        auto f = p.get_future();
        cliente_->enviar(
            "main", id, [&p](ResultadoCabecera r) { p.set_value(std::move(r)); }, opciones);
        auto r = esperar(f);
        if (auto* error = std::get_if<FalloFetch>(&r)) throw std::runtime_error(error->texto);
        return std::pair{id, std::get<CabeceraFetch>(std::move(r))};
    };

    struct Caso {
        std::string ruta;
        std::optional<std::string> junto;  // the body that comes with the head, if any
    };
    for (const auto& caso : std::vector<Caso>{{"/pequena", pequeno}, {"/vacia", ""}, {"/grande", {}}}) {
        SCOPED_TRACE(caso.ruta);
        const auto [id, cabecera] = enviar_con(caso.ruta);
        // An empty text and no value differ here: /vacia brought its whole body, which is empty,
        // while /grande brought none with the head.
        EXPECT_EQ(cabecera.cuerpo, caso.junto);
        if (caso.junto) {
            // the request is over, and no ficha names it
            EXPECT_EQ(cabecera.ficha, "");
            auto despues = leer("main", id);
            EXPECT_EQ(fallo(esperar(despues)), "unknown fetch request: " + std::to_string(id));
            continue;
        }
        // At 6 bits a character, 42 characters carry only 252 bits, so 256 need 43.
        EXPECT_GE(cabecera.ficha.size(), 43u);                                 // 256 random bits
        EXPECT_EQ(tomar(*cliente_, "panel-x", cabecera.ficha), std::nullopt);  // another owner's
        EXPECT_EQ(tomar(*cliente_, "main", cabecera.ficha + "x"), std::nullopt);
        // The two refused attempts did not use the ficha up. Taking it spends only the ficha: the
        // request stays, and its body is read below by id.
        EXPECT_EQ(tomar(*cliente_, "main", cabecera.ficha), id);
        EXPECT_EQ(tomar(*cliente_, "main", cabecera.ficha), std::nullopt);  // spent
        EXPECT_EQ(leer_todo("main", id), grande);
    }

    const auto [partida, cabecera] = enviar_con("/partida");
    // Six bytes are far below the limit, but the last three are still behind the gate, so size
    // alone does not put a body in the head. The part that came early is kept for the first read.
    EXPECT_EQ(cabecera.cuerpo, std::nullopt);
    resto.abrir();
    EXPECT_EQ(leer_todo("main", partida), "abcdef");

    // a cancelled request takes its ficha with it; two heads never share one
    const auto [a, de_a] = enviar_con("/grande");
    const auto [b, de_b] = enviar_con("/grande");
    EXPECT_NE(de_a.ficha, de_b.ficha);
    cliente_->cancelar("main", a);
    EXPECT_EQ(tomar(*cliente_, "main", de_a.ficha), std::nullopt);
    // b's request ends through its owner instead of its id, and its ficha has to go in the same
    // way.
    cliente_->cancelar_de("main");
    EXPECT_EQ(tomar(*cliente_, "main", de_b.ficha), std::nullopt);
}
