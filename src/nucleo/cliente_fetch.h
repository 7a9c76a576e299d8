// The HTTP client of the fetch service: one libcurl multi handle driven by a thread of its own, so any
// number of requests are in flight without ever blocking the caller. A request is registered, then
// sent (answered with the head of its final response, after following redirects hop by hop), then its
// body is read piece by piece as it arrives; it can be cancelled at any step. Each request belongs to
// the owner that registered it (a window); no other owner can touch it, and ids are counted per owner.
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
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "nucleo/peticion_http.h"
#include "nucleo/tarro_cookies.h"

namespace quorvia {

inline constexpr std::string_view kTextoCancelada = "Request cancelled";

struct CabeceraFetch {
    int estado = 0;
    std::string texto_estado;  // UTF-8, each byte of the reason phrase one character
    std::string url;           // final, without fragment
    CabecerasHttp cabeceras;   // for the page: UTF-8 byte strings, no Set-Cookie
    // The whole body, when it had arrived with the head and was asked for: the request is over.
    std::optional<std::string> cuerpo;
    // The single-use name of the body, when one was asked for and the body goes on arriving.
    std::string ficha;
};

// What a send answers besides the head.
struct OpcionesEnvio {
    // A body of at most this many bytes that is complete when the head is comes with it; 0 for never.
    std::size_t cuerpo_junto = 0;
    // A body that does not come with the head gets a ficha (`tomar_ficha`).
    bool con_ficha = false;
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

    // Registers the request under the next id of the client's counter that the owner does not hold
    // (an owner may also choose its own ids, below) and gives it to `al_registrar`, on the client's
    // thread; nothing is sent yet. `comprobar` checks every redirect target.
    void registrar(std::string propietario, PeticionHttp peticion, ComprobarUrl comprobar,
                   std::function<void(std::uint64_t)> al_registrar);
    // The same under an id the owner chose, so that it can send at once without waiting for this
    // answer; `al_registrar` gets a failure text when the owner already has a request with that id.
    void registrar(std::string propietario, std::uint64_t id, PeticionHttp peticion, ComprobarUrl comprobar,
                   std::function<void(std::optional<std::string>)> al_registrar);

    // The answers below run on the client's thread, exactly once each.
    void enviar(std::string propietario, std::uint64_t id, std::function<void(ResultadoCabecera)> al_terminar,
                OpcionesEnvio opciones = {});
    // Both steps at once under an id the owner chose: nothing of the owner's comes between them. An id
    // the owner already has fails the send, and the request it names is left alone.
    void registrar_y_enviar(std::string propietario, std::uint64_t id, PeticionHttp peticion,
                            ComprobarUrl comprobar, std::function<void(ResultadoCabecera)> al_terminar,
                            OpcionesEnvio opciones = {});
    // The body bytes that arrived since the last read (waiting for some when none did), or the end.
    void leer(std::string propietario, std::uint64_t id, std::function<void(ResultadoTrozo)> al_terminar);
    // Ends the request at whatever step it is; a waiting send or read fails with "Request cancelled".
    // An id that is not the owner's is left alone.
    void cancelar(std::string propietario, std::uint64_t id);
    void cancelar_de(std::string propietario);
    // The id of the owner's request that the ficha names, which is then spent; nothing for a ficha
    // that is unknown, spent, or another owner's.
    void tomar_ficha(std::string propietario, std::string ficha,
                     std::function<void(std::optional<std::uint64_t>)> al_tomar);

    struct Estadistica {
        std::size_t peticiones = 0;       // registered and not yet ended
        std::size_t bytes_en_espera = 0;  // body bytes held for the readers, over all requests
    };
    // Waits for the client's thread; never call it from there.
    Estadistica estadistica();

  private:
    struct Transferencia;
    using Clave = std::pair<std::string, std::uint64_t>;  // owner, id

    void publicar(std::function<void()> tarea);
    void bucle();
    void alta(Clave clave, PeticionHttp peticion, ComprobarUrl comprobar);
    void iniciar_envio(const std::string& propietario, std::uint64_t id,
                       std::function<void(ResultadoCabecera)> al_terminar, OpcionesEnvio opciones);
    Transferencia* buscar(const std::string& propietario, std::uint64_t id);
    void configurar_salto(Transferencia& t);
    bool al_completar_cabecera(Transferencia& t);
    void contestar_cabecera(Transferencia& t);
    void atender_terminadas();
    void entregar_cabeceras();
    bool entregar_lecturas();
    void terminar(const Clave& clave, std::string_view texto);

    std::shared_ptr<TarroCookies> tarro_;
    Ajustes ajustes_;
    std::function<void()> al_recibir_cookies_;
    CURLM* multi_ = nullptr;
    std::uint64_t ultimo_id_ = 0;  // only the client's thread counts

    std::mutex cerrojo_;
    std::deque<std::function<void()>> tareas_;
    bool parando_ = false;

    // Only the client's thread touches these.
    std::map<Clave, std::unique_ptr<Transferencia>> transferencias_;
    std::vector<Clave> cabeceras_diferidas_;  // heads waiting for the end of this turn of the loop

    std::thread hilo_;
};

}  // namespace quorvia
