/*
 * Runs HTTP requests on a single worker thread, so callers only queue closures and get their
 * answers through callbacks on that thread. Each turn of `bucle` runs the queued tasks, lets
 * libcurl move bytes, settles finished transfers, then answers heads and reads. A request waits in
 * `transferencias_` from registration until its body has been handed over, it fails or it is
 * cancelled. The map and the transfers need no lock because the worker alone touches them;
 * `cerrojo_` guards just the task queue and the stop flag.
 */
#include "nucleo/cliente_fetch.h"

#include <sodium.h>

#include <future>
#include <stdexcept>
#include <vector>

#include "nucleo/cabecera_respuesta.h"

namespace quorvia {

namespace {

Instante ahora() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

std::string texto_desconocida(std::uint64_t id) {
    return "unknown fetch request: " + std::to_string(id);
}

bool hay_cabecera(const CabecerasHttp& cabeceras, std::string_view nombre) {
    for (const auto& c : cabeceras)
        if (mismo_nombre_cabecera(c.first, nombre)) return true;
    return false;
}

// Without a time-out from the page, a server that never answers still ends the connect after this.
constexpr long kPlazoConexionS = 30;

// 256 random bits, URL-safe: nobody guesses a ficha.
std::string nueva_ficha() {
    unsigned char azar[32];
    randombytes_buf(azar, sizeof azar);
    // The macro counts the terminating NUL: 32 bytes give 43 characters without padding, so the
    // array holds 44 and the return converts it as a C string.
    char texto[sodium_base64_ENCODED_LEN(sizeof azar, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
    sodium_bin2base64(texto, sizeof texto, azar, sizeof azar, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    sodium_memzero(azar, sizeof azar);
    return texto;
}

// An empty ficha matches nothing, because a request whose ficha was spent or not asked for holds
// an empty one. The sizes are compared first since `sodium_memcmp` reads the same length from both
// sides, in a time that does not depend on where they differ.
bool misma_ficha(const std::string& a, const std::string& b) {
    return !a.empty() && a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

// The whole state of one request across its redirects. libcurl keeps the address of this object as
// callback data, so it must not move while a transfer runs: the map holds it by `unique_ptr` and
// copying is deleted.
struct ClienteFetch::Transferencia {
    enum class Fase { Registrada, Enviada, Cuerpo };

    ClienteFetch* cliente = nullptr;
    std::uint64_t id = 0;
    std::string propietario;
    PeticionHttp peticion;  // the current hop
    ComprobarUrl comprobar;
    int seguidas = 0;  // redirects followed
    // Moves forward only: a send sets Enviada, and the head of the final response sets Cuerpo.
    // Redirect responses leave it at Enviada, which is how a failure before the final head is told
    // from one in the body.
    Fase fase = Fase::Registrada;
    OpcionesEnvio opciones;
    std::optional<CabeceraFetch> cabecera_lista;  // the final head, until its answer goes
    std::string ficha;                            // names the body until it is taken

    CURL* curl = nullptr;
    curl_slist* lista = nullptr;
    // libcurl writes its message here during the transfer, so the buffer has to live as long as
    // the handle uses it.
    char error_curl[CURL_ERROR_SIZE] = {};
    LectorCabecera cabecera;
    std::optional<PeticionHttp> siguiente;  // the current response redirects there: its body is dropped
    std::string fallo;                      // why a callback stopped the transfer

    std::string espera;  // body bytes not yet read
    bool pausada = false;
    bool terminada = false;  // the transfer is over; what is left is in `espera`
    // A failure after the head was received. It waits here until the bytes that arrived before it
    // have been read.
    std::optional<std::string> error_cuerpo;

    std::function<void(ResultadoCabecera)> al_cabecera;
    std::function<void(ResultadoTrozo)> al_trozo;

    Transferencia() = default;
    Transferencia(const Transferencia&) = delete;
    Transferencia& operator=(const Transferencia&) = delete;
    ~Transferencia() { soltar(); }

    // The transfer's handle and header list; the answers still owed are the caller's business.
    void soltar() {
        if (curl) {
            // A handle has to leave the multi before it is cleaned up. The null left behind makes
            // a second call harmless, as when the destructor follows `terminar`.
            curl_multi_remove_handle(cliente->multi_, curl);
            curl_easy_cleanup(curl);
            curl = nullptr;
        }
        curl_slist_free_all(lista);
        lista = nullptr;
    }

    // libcurl calls this once per header line and takes any result other than `n` as an order to
    // abort. The 0 therefore stops the transfer when `al_completar_cabecera` refuses the response,
    // with the reason left in `fallo`.
    static size_t al_linea_cabecera(char* datos, size_t, size_t n, void* usuario) {
        auto* t = static_cast<Transferencia*>(usuario);
        if (t->cabecera.completa()) return n;  // trailers after the body
        if (!t->cabecera.leer_linea({datos, n})) return n;
        return t->cliente->al_completar_cabecera(*t) ? n : 0;
    }

    static size_t al_escribir(char* datos, size_t, size_t n, void* usuario) {
        auto* t = static_cast<Transferencia*>(usuario);
        if (t->siguiente) return n;  // the body of a redirect
        // The limit is applied only when something is already held. With 1,040,000 bytes held and
        // a limit of 1,048,576, a piece of 16,384 pauses the transfer; with nothing held, a piece
        // of any size is taken. A pause on an empty buffer would never end, since a read resumes
        // the transfer only after draining bytes.
        if (!t->espera.empty() && t->espera.size() + n > t->cliente->ajustes_.limite_espera) {
            t->pausada = true;
            return CURL_WRITEFUNC_PAUSE;  // the same bytes come again once the transfer goes on
        }
        t->espera.append(datos, n);
        return n;
    }
};

ClienteFetch::ClienteFetch(std::shared_ptr<TarroCookies> tarro, Ajustes ajustes,
                           std::function<void()> al_recibir_cookies)
    : tarro_(std::move(tarro)),
      ajustes_(std::move(ajustes)),
      al_recibir_cookies_(std::move(al_recibir_cookies)) {
    static std::once_flag iniciado;
    // The global set-up of libcurl is process-wide, so several clients share one call.
    std::call_once(iniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("the HTTP client could not be created");
    // The thread starts last, when every member that `bucle` uses is ready.
    hilo_ = std::thread([this] { bucle(); });
}

ClienteFetch::~ClienteFetch() {
    {
        std::lock_guard l(cerrojo_);
        parando_ = true;
    }
    // The wake-up cuts short a poll that could sleep for a second. The multi is cleaned up only
    // after the join, because the thread's last act is to end the remaining requests, which takes
    // their handles out of it.
    curl_multi_wakeup(multi_);
    hilo_.join();
    curl_multi_cleanup(multi_);
}

// Callable from any thread. Tasks run in the order they were queued, and the wake-up makes the
// worker take them at once instead of at the end of its poll.
void ClienteFetch::publicar(std::function<void()> tarea) {
    {
        std::lock_guard l(cerrojo_);
        tareas_.push_back(std::move(tarea));
    }
    curl_multi_wakeup(multi_);
}

// Callers check with `buscar` first: `emplace` leaves an existing entry in place, so a duplicate
// key would silently drop the new request.
void ClienteFetch::alta(Clave clave, PeticionHttp peticion, ComprobarUrl comprobar) {
    auto t = std::make_unique<Transferencia>();
    t->cliente = this;
    t->propietario = clave.first;
    t->id = clave.second;
    t->peticion = std::move(peticion);
    t->comprobar = std::move(comprobar);
    transferencias_.emplace(std::move(clave), std::move(t));
}

void ClienteFetch::registrar(std::string propietario, PeticionHttp peticion, ComprobarUrl comprobar,
                             std::function<void(std::uint64_t)> al_registrar) {
    publicar([this, propietario = std::move(propietario), peticion = std::move(peticion),
              comprobar = std::move(comprobar), al_registrar = std::move(al_registrar)]() mutable {
        // One counter serves all owners, and ids an owner chose itself are stepped over: with the
        // counter at 4 and the owner already holding 5, the request gets 6.
        auto id = ++ultimo_id_;
        while (buscar(propietario, id)) id = ++ultimo_id_;
        alta({std::move(propietario), id}, std::move(peticion), std::move(comprobar));
        al_registrar(id);
    });
}

void ClienteFetch::registrar(std::string propietario, std::uint64_t id, PeticionHttp peticion,
                             ComprobarUrl comprobar,
                             std::function<void(std::optional<std::string>)> al_registrar) {
    publicar([this, id, propietario = std::move(propietario), peticion = std::move(peticion),
              comprobar = std::move(comprobar), al_registrar = std::move(al_registrar)]() mutable {
        if (buscar(propietario, id))
            return al_registrar("fetch request " + std::to_string(id) + " already exists");
        alta({std::move(propietario), id}, std::move(peticion), std::move(comprobar));
        al_registrar(std::nullopt);
    });
}

ClienteFetch::Transferencia* ClienteFetch::buscar(const std::string& propietario, std::uint64_t id) {
    const auto it = transferencias_.find(Clave{propietario, id});
    return it == transferencias_.end() ? nullptr : it->second.get();
}

// Runs on the worker thread. A refusal is answered right here; otherwise the callback is kept in
// `al_cabecera`, and `contestar_cabecera` or `terminar` calls it later.
void ClienteFetch::iniciar_envio(const std::string& propietario, std::uint64_t id,
                                 std::function<void(ResultadoCabecera)> al_terminar, OpcionesEnvio opciones) {
    auto* t = buscar(propietario, id);
    if (!t) return al_terminar(FalloFetch{texto_desconocida(id)});
    if (t->fase != Transferencia::Fase::Registrada)
        return al_terminar(FalloFetch{"fetch request " + std::to_string(id) + " was already sent"});
    t->curl = curl_easy_init();
    if (!t->curl) {
        // The failed send is the request's final answer, so its entry goes too and the id becomes
        // free again.
        transferencias_.erase(Clave{propietario, id});
        return al_terminar(FalloFetch{"error sending request: the HTTP client could not be created"});
    }
    t->fase = Transferencia::Fase::Enviada;
    t->opciones = opciones;
    t->al_cabecera = std::move(al_terminar);
    configurar_salto(*t);
}

void ClienteFetch::enviar(std::string propietario, std::uint64_t id,
                          std::function<void(ResultadoCabecera)> al_terminar, OpcionesEnvio opciones) {
    publicar([this, propietario = std::move(propietario), id, al_terminar = std::move(al_terminar),
              opciones]() mutable { iniciar_envio(propietario, id, std::move(al_terminar), opciones); });
}

void ClienteFetch::registrar_y_enviar(std::string propietario, std::uint64_t id, PeticionHttp peticion,
                                      ComprobarUrl comprobar,
                                      std::function<void(ResultadoCabecera)> al_terminar,
                                      OpcionesEnvio opciones) {
    publicar([this, propietario = std::move(propietario), id, peticion = std::move(peticion),
              comprobar = std::move(comprobar), al_terminar = std::move(al_terminar), opciones]() mutable {
        if (buscar(propietario, id))
            return al_terminar(FalloFetch{"fetch request " + std::to_string(id) + " already exists"});
        // The key gets a copy of the owner, since the send on the next line still needs the
        // string.
        alta({propietario, id}, std::move(peticion), std::move(comprobar));
        iniciar_envio(propietario, id, std::move(al_terminar), opciones);
    });
}

void ClienteFetch::leer(std::string propietario, std::uint64_t id,
                        std::function<void(ResultadoTrozo)> al_terminar) {
    publicar([this, propietario = std::move(propietario), id, al_terminar = std::move(al_terminar)] {
        auto* t = buscar(propietario, id);
        if (!t) return al_terminar(FalloFetch{texto_desconocida(id)});
        if (t->fase != Transferencia::Fase::Cuerpo)
            return al_terminar(FalloFetch{"fetch request " + std::to_string(id) + " has no response yet"});
        if (t->al_trozo)
            return al_terminar(
                FalloFetch{"a read of fetch request " + std::to_string(id) + " is already waiting"});
        // The read is just parked here. `entregar_lecturas` serves it later in the same turn if
        // bytes are already held or the transfer is over, and otherwise in the turn that brings
        // some.
        t->al_trozo = al_terminar;
    });
}

void ClienteFetch::cancelar(std::string propietario, std::uint64_t id) {
    publicar([this, propietario = std::move(propietario), id] {
        terminar({propietario, id}, kTextoCancelada);
    });
}

void ClienteFetch::cancelar_de(std::string propietario) {
    publicar([this, propietario = std::move(propietario)] {
        // The keys are collected first because `terminar` erases entries, which would invalidate
        // the iterator of a loop over the map.
        std::vector<Clave> suyas;
        for (const auto& [clave, _] : transferencias_)
            if (clave.first == propietario) suyas.push_back(clave);
        for (const auto& clave : suyas) terminar(clave, kTextoCancelada);
    });
}

void ClienteFetch::tomar_ficha(std::string propietario, std::string ficha,
                               std::function<void(std::optional<std::uint64_t>)> al_tomar) {
    publicar([this, propietario = std::move(propietario), ficha = std::move(ficha),
              al_tomar = std::move(al_tomar)] {
        // Only the owner's requests are looked at: another owner's ficha is as unknown as a made-up one.
        for (auto it = transferencias_.lower_bound(Clave{propietario, 0});
             it != transferencias_.end() && it->first.first == propietario; ++it) {
            // Keys sort by owner and then by id, so the scan starts at the owner's lowest possible
            // key and stops at the first key of someone else.
            if (!misma_ficha(it->second->ficha, ficha)) continue;
            // Clearing it makes the ficha single-use. The request stays registered, and its body
            // is read with the id given back.
            it->second->ficha.clear();
            return al_tomar(it->first.second);
        }
        al_tomar(std::nullopt);
    });
}

ClienteFetch::Estadistica ClienteFetch::estadistica() {
    std::promise<Estadistica> promesa;
    auto futuro = promesa.get_future();
    // The promise is captured by reference because a `std::function` must be copyable and a
    // promise is not. It outlives the task, as this call waits for the result.
    publicar([this, &promesa] {
        Estadistica e;
        e.peticiones = transferencias_.size();
        for (const auto& [_, t] : transferencias_) e.bytes_en_espera += t->espera.size();
        promesa.set_value(e);
    });
    return futuro.get();
}

// Ends a request at any phase and fails whatever still waits on it. The entry leaves the map and
// the handle is released before the callbacks run, so the id is already gone when they hear of it.
// An unknown key does nothing, which makes a repeated cancel harmless.
void ClienteFetch::terminar(const Clave& clave, std::string_view texto) {
    const auto it = transferencias_.find(clave);
    if (it == transferencias_.end()) return;
    const auto t = std::move(it->second);
    transferencias_.erase(it);
    t->soltar();
    if (t->al_cabecera) t->al_cabecera(FalloFetch{std::string(texto)});
    if (t->al_trozo) t->al_trozo(FalloFetch{std::string(texto)});
}

// Prepares the handle for one hop, the first or a redirect, and hands it to the multi. The same
// easy handle serves every hop, so it must be outside the multi on entry, and everything left from
// the previous response is cleared first.
void ClienteFetch::configurar_salto(Transferencia& t) {
    CURL* c = t.curl;
    curl_easy_reset(c);
    t.cabecera = {};
    t.siguiente.reset();
    t.fallo.clear();
    t.error_curl[0] = '\0';
    // Freed only after the reset, since until then the handle still points at the list.
    curl_slist_free_all(t.lista);
    t.lista = nullptr;

    const auto& p = t.peticion;
    // Lets `atender_terminadas` get from a finished handle back to its transfer.
    curl_easy_setopt(c, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(c, CURLOPT_URL, p.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);  // redirects are ours: scope, jar and headers per hop
    curl_easy_setopt(c, CURLOPT_UNRESTRICTED_AUTH, 0L);
    // Keeps libcurl from using signals for its time-outs, which would not suit a process with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);  // a proxy's answer is not the server's
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kPlazoConexionS);
    curl_easy_setopt(c, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");  // every coding the client decodes
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, t.error_curl);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &Transferencia::al_linea_cabecera);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Transferencia::al_escribir);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    if (!ajustes_.agente.empty()) curl_easy_setopt(c, CURLOPT_USERAGENT, ajustes_.agente.c_str());
    if (!ajustes_.certificados_ca.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ajustes_.certificados_ca.c_str());

    if (p.metodo == "HEAD") {
        // Setting just the verb to HEAD would leave libcurl waiting for a body that a HEAD
        // response does not carry.
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    } else if (p.cuerpo || p.metodo == "POST" || p.metodo == "PUT" || p.metodo == "PATCH") {
        // A body, or the empty one ("Content-Length: 0") browsers send for these methods.
        static const std::uint8_t kVacio = 0;
        // A null pointer would make libcurl ask its read callback for the body, so an empty body
        // points at a static byte that the size of 0 keeps from being sent.
        const auto* datos = p.cuerpo && !p.cuerpo->empty() ? p.cuerpo->data() : &kVacio;
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(p.cuerpo ? p.cuerpo->size() : 0));
        // libcurl does not copy these bytes: `t.peticion` must stay unchanged until the hop is
        // over. The explicit size above lets the body contain zero bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, datos);
        // Changes only the verb; the request is still built as a POST with its body.
        if (p.metodo != "POST") curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, p.metodo.c_str());
    } else {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
        if (p.metodo != "GET") curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, p.metodo.c_str());
    }

    // All cookies go out in a single header, the caller's first and the jar's after them: "a=1"
    // from the caller and "b=2" from the jar become "Cookie: a=1; b=2".
    std::string cookie;
    for (const auto& [nombre, valor] : p.cabeceras) {
        if (mismo_nombre_cabecera(nombre, "Cookie")) {
            if (!valor.empty()) cookie += (cookie.empty() ? "" : "; ") + valor;
            continue;
        }
        // "Name;" is how the client is told to send a header with an empty value.
        t.lista = curl_slist_append(t.lista, (valor.empty() ? nombre + ";" : nombre + ": " + valor).c_str());
    }
    if (const auto del_tarro = tarro_->cabecera_cookie(p.url, ahora()); !del_tarro.empty())
        cookie += (cookie.empty() ? "" : "; ") + del_tarro;
    if (!cookie.empty()) t.lista = curl_slist_append(t.lista, ("Cookie: " + cookie).c_str());
    // The client's own defaults: no form type on a body the caller did not type, no 100-continue wait.
    if (!hay_cabecera(p.cabeceras, "Content-Type")) t.lista = curl_slist_append(t.lista, "Content-Type:");
    // A name followed by a bare colon removes the header libcurl would add by itself, unlike the
    // ";" form above, which sends it empty.
    t.lista = curl_slist_append(t.lista, "Expect:");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, t.lista);

    curl_multi_add_handle(multi_, c);
}

// Called from the header callback, inside `curl_multi_perform`, once the head of a response is
// complete. It either sets up a redirect, makes this head the answer to the send, or returns false
// to abort the transfer.
bool ClienteFetch::al_completar_cabecera(Transferencia& t) {
    // Cookies are stored before the redirect is worked out, under the URL of the hop that set
    // them, so the next hop already sends them.
    if (const auto lineas = t.cabecera.valores("Set-Cookie"); !lineas.empty()) {
        const auto momento = ahora();
        for (const auto& linea : lineas) tarro_->guardar(t.peticion.url, linea, momento);
        if (al_recibir_cookies_) al_recibir_cookies_();
    }
    try {
        t.siguiente = siguiente_salto(t.peticion, t.cabecera.estado(), t.cabecera.valor("Location"),
                                      t.seguidas, t.comprobar);
    } catch (const ErrorPeticionHttp& e) {
        // The exception must not pass through libcurl's C frames, so it ends here and its text
        // travels in `fallo`.
        t.fallo = e.what();
        return false;
    }
    // The next hop does not start yet: this response first runs to its end with its body dropped,
    // and `atender_terminadas` then launches it.
    if (t.siguiente) return true;

    t.fase = Transferencia::Fase::Cuerpo;
    t.cabecera_lista = CabeceraFetch{t.cabecera.estado(),
                                     utf8_de_bytes(t.cabecera.texto_estado()),
                                     url_sin_fragmento(t.peticion.url),
                                     cabeceras_para_pagina(t.cabecera.cabeceras()),
                                     std::nullopt,
                                     {}};
    // A body that may come with the head: what arrives in this same turn of the loop is waited for.
    if (t.opciones.cuerpo_junto > 0)
        cabeceras_diferidas_.emplace_back(t.propietario, t.id);
    else
        contestar_cabecera(t);
    return true;
}

// Needs `cabecera_lista` to be set. The callback is taken out of the transfer before it is called,
// so a later `terminar` cannot answer the same send twice.
void ClienteFetch::contestar_cabecera(Transferencia& t) {
    auto cabecera = std::move(*t.cabecera_lista);
    t.cabecera_lista.reset();
    auto al_cabecera = std::move(t.al_cabecera);
    t.al_cabecera = nullptr;
    // The ficha is stored in the transfer before the answer leaves, so whoever receives it can use
    // it straight away.
    if (t.opciones.con_ficha) cabecera.ficha = t.ficha = nueva_ficha();
    al_cabecera(std::move(cabecera));
}

void ClienteFetch::entregar_cabeceras() {
    // Works on the list of this turn only; each entry is looked up again by key, as the request
    // may have ended since.
    auto diferidas = std::move(cabeceras_diferidas_);
    cabeceras_diferidas_.clear();
    for (const auto& clave : diferidas) {
        const auto it = transferencias_.find(clave);
        if (it == transferencias_.end() || !it->second->cabecera_lista) continue;  // cancelled meanwhile
        auto& t = *it->second;
        // The body joins the head only if it is complete, without error and within the bound. With
        // `cuerpo_junto` at 4096, a finished body of 4096 bytes goes along, while one of 4097 is
        // left for `leer`.
        if (!t.terminada || t.error_cuerpo || t.espera.size() > t.opciones.cuerpo_junto) {
            contestar_cabecera(t);
            continue;
        }
        // Nothing remains to be read, so the request leaves the map now; `propia` keeps it alive
        // until the answer is given.
        const auto propia = std::move(it->second);
        transferencias_.erase(it);
        propia->cabecera_lista->cuerpo = std::move(propia->espera);
        // No body is left for a ficha to name.
        propia->opciones.con_ficha = false;
        contestar_cabecera(*propia);
    }
}

void ClienteFetch::atender_terminadas() {
    int quedan = 0;
    while (CURLMsg* m = curl_multi_info_read(multi_, &quedan)) {
        if (m->msg != CURLMSG_DONE) continue;
        Transferencia* t = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
        // Read before the handle is removed, because removing it invalidates the message `m`
        // points to.
        const CURLcode resultado = m->data.result;
        curl_multi_remove_handle(multi_, t->curl);

        // A redirect counts only if its response ended well. If it broke off, the phase is still
        // Enviada and the send fails below.
        if (resultado == CURLE_OK && t->siguiente) {
            // The old request can be replaced now that the handle is out of the multi and no
            // longer reads its body.
            t->peticion = std::move(*t->siguiente);
            ++t->seguidas;
            configurar_salto(*t);
            continue;
        }
        curl_easy_cleanup(t->curl);
        // The null also tells `entregar_lecturas` that there is nothing left to resume, while the
        // held bytes stay readable.
        t->curl = nullptr;
        curl_slist_free_all(t->lista);
        t->lista = nullptr;

        std::string error;
        // The transfer's own reason goes first: libcurl sees an abort from a callback merely as a
        // write error.
        if (!t->fallo.empty())
            error = t->fallo;
        else if (resultado != CURLE_OK)
            error = *t->error_curl ? t->error_curl : curl_easy_strerror(resultado);
        else if (t->fase != Transferencia::Fase::Cuerpo)
            error = "the response ended before its head";

        if (t->fase != Transferencia::Fase::Cuerpo) {
            // No head was answered: the send fails and the request is gone.
            const bool propio = !t->fallo.empty();
            // A reason from `fallo` is passed on as it is, and libcurl's gets the prefix. The key
            // is a temporary copy, since `terminar` destroys `t`.
            terminar({t->propietario, t->id}, propio ? error : "error sending request: " + error);
            continue;
        }
        // The entry stays in the map until reads have drained `espera` and taken the end or the
        // error.
        t->terminada = true;
        if (!error.empty()) t->error_cuerpo = "error reading a response body: " + error;
    }
}

// Serves each waiting read that has bytes or an end to report. The result says whether a paused
// transfer was resumed, so that the loop does not sleep on it.
bool ClienteFetch::entregar_lecturas() {
    bool reanudada = false;
    std::vector<Clave> acabadas;
    for (auto& [id, t] : transferencias_) {
        if (!t->al_trozo || (t->espera.empty() && !t->terminada)) continue;
        auto al_trozo = std::move(t->al_trozo);
        t->al_trozo = nullptr;
        // Bytes go before the error: if a transfer breaks with 300 bytes held, this read gets them
        // with `fin` false and the next one gets the failure.
        if (t->espera.empty() && t->error_cuerpo) {
            al_trozo(FalloFetch{*t->error_cuerpo});
            acabadas.push_back(id);
            continue;
        }
        // A transfer that ended well with 300 bytes held gives them with `fin` true. If nothing is
        // left, the last piece is empty and carries only the end.
        TrozoFetch trozo{std::move(t->espera), t->terminada && !t->error_cuerpo};
        t->espera.clear();
        if (trozo.fin) acabadas.push_back(id);
        al_trozo(std::move(trozo));
        if (t->pausada && t->curl) {
            // Cleared before resuming, because `curl_easy_pause` may call `al_escribir` at once
            // and that may pause again; clearing it afterwards would lose the new pause.
            t->pausada = false;
            curl_easy_pause(t->curl, CURLPAUSE_CONT);
            reanudada = true;
        }
    }
    // Erased after the loop, which is still walking the map until here.
    for (const auto& clave : acabadas) transferencias_.erase(clave);
    return reanudada;
}

void ClienteFetch::bucle() {
    for (;;) {
        std::deque<std::function<void()>> tareas;
        {
            std::lock_guard l(cerrojo_);
            // The swap lets tasks run without the lock, so a callback may queue more work; that
            // work waits for the next turn.
            tareas.swap(tareas_);
            // Stops only with an empty queue, so tasks queued before the stop still run.
            if (parando_ && tareas.empty()) break;
        }
        for (auto& tarea : tareas) tarea();
        int activas = 0;
        // The order of these steps matters: finished transfers are marked before deferred heads
        // are answered, or a complete body would not be recognised, and reads come last to pass on
        // this turn's bytes.
        curl_multi_perform(multi_, &activas);
        atender_terminadas();
        entregar_cabeceras();
        const bool reanudada = entregar_lecturas();
        // A transfer that goes on may have its bytes waiting already: take them before sleeping.
        curl_multi_poll(multi_, nullptr, 0, reanudada ? 0 : 1000, nullptr);
    }
    // Requests that remain at the stop are ended here, on their own thread and while the multi
    // still exists.
    std::vector<Clave> todas;
    for (const auto& [clave, _] : transferencias_) todas.push_back(clave);
    for (const auto& clave : todas) terminar(clave, kTextoCancelada);
}

}  // namespace quorvia
