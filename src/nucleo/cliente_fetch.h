// The HTTP client of the fetch service: one libcurl multi handle driven by a thread of its own, so any
// number of requests are in flight without ever blocking the caller. A request is registered, then
// sent (answered with the head of its final response, after following redirects hop by hop), then its
// body is read piece by piece as it arrives; it can be cancelled at any step. Each request belongs to
// the owner that registered it (a window); no other owner can touch it.
//
// Every hop carries the jar's cookies for its URL and stores the Set-Cookie lines of its response.
// A body the caller does not read is held up to a bound, then its transfer pauses until the next
// read, so an unread download never fills memory.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>

#include "nucleo/peticion_http.h"
#include "nucleo/tarro_cookies.h"

namespace quorvia {

inline constexpr std::string_view kTextoCancelada = "Request cancelled";

struct CabeceraFetch {
    int estado = 0;
    std::string texto_estado;  // UTF-8, each byte of the reason phrase one character
    std::string url;           // final, without fragment
    CabecerasHttp cabeceras;   // for the page: UTF-8 byte strings, no Set-Cookie
};

struct TrozoFetch {
    std::string datos;  // body bytes
    bool fin = false;   // the body ends with this piece; the request is gone
};

struct FalloFetch {
    std::string texto;
};

using ResultadoCabecera = std::variant<CabeceraFetch, FalloFetch>;
using ResultadoTrozo = std::variant<TrozoFetch, FalloFetch>;

class ClienteFetch {
  public:
    struct Ajustes {
        std::string agente;                   // User-Agent, unless the caller sends one
        std::string certificados_ca;          // a CA file trusted besides the system's store; empty for none
        std::size_t limite_espera = 1 << 20;  // body bytes held per request before its transfer pauses
    };

    // `al_recibir_cookies` runs on the client's thread after a response carried Set-Cookie lines.
    ClienteFetch(std::shared_ptr<TarroCookies> tarro, Ajustes ajustes,
                 std::function<void()> al_recibir_cookies);
    // Cancels every request (their waiting steps fail with "Request cancelled") and stops the thread.
    ~ClienteFetch();
    ClienteFetch(const ClienteFetch&) = delete;
    ClienteFetch& operator=(const ClienteFetch&) = delete;

    // The request's id, at once; nothing is sent yet. `comprobar` checks every redirect target.
    std::uint64_t registrar(std::string propietario, PeticionHttp peticion, ComprobarUrl comprobar);

    // The answers below run on the client's thread, exactly once each.
    void enviar(std::string propietario, std::uint64_t id,
                std::function<void(ResultadoCabecera)> al_terminar);
    // The body bytes that arrived since the last read (waiting for some when none did), or the end.
    void leer(std::string propietario, std::uint64_t id, std::function<void(ResultadoTrozo)> al_terminar);
    // Ends the request at whatever step it is; a waiting send or read fails with "Request cancelled".
    // An id that is not the owner's is left alone.
    void cancelar(std::string propietario, std::uint64_t id);
    void cancelar_de(std::string propietario);

    struct Estadistica {
        std::size_t peticiones = 0;       // registered and not yet ended
        std::size_t bytes_en_espera = 0;  // body bytes held for the readers, over all requests
    };
    // Waits for the client's thread; never call it from there.
    Estadistica estadistica();

  private:
    struct Transferencia;

    void publicar(std::function<void()> tarea);
    void bucle();
    Transferencia* buscar(const std::string& propietario, std::uint64_t id);
    void configurar_salto(Transferencia& t);
    bool al_completar_cabecera(Transferencia& t);
    void atender_terminadas();
    bool entregar_lecturas();
    void terminar(std::uint64_t id, std::string_view texto);

    std::shared_ptr<TarroCookies> tarro_;
    Ajustes ajustes_;
    std::function<void()> al_recibir_cookies_;
    CURLM* multi_ = nullptr;
    std::atomic<std::uint64_t> ultimo_id_{0};

    std::mutex cerrojo_;
    std::deque<std::function<void()>> tareas_;
    bool parando_ = false;

    // Only the client's thread touches these.
    std::map<std::uint64_t, std::unique_ptr<Transferencia>> transferencias_;

    std::thread hilo_;
};

}  // namespace quorvia
