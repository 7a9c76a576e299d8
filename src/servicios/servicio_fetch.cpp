/*
 * Translates the page's HTTP commands into calls on `cliente_`, and its results back into JSON. A
 * request is registered, sent, then read piece by piece or streamed through a `FuenteFetch`, with
 * the window label and the request id together naming it at each step. `configurar` builds the
 * cookie jar, its file and the client in that order, and `al_salir` drops the client before
 * saving.
 */
#include "servicios/servicio_fetch.h"

#include <atomic>
#include <cmath>

#include "nucleo/ambitos.h"
#include "nucleo/base64.h"
#include "nucleo/lector_argumentos.h"

namespace quorvia {

namespace {

constexpr double kMayorIdExacto = 9007199254740991.0;  // 2^53 - 1: what a page number holds exactly
// A body up to this size that has arrived with its head travels in the send's answer: one round trip.
constexpr std::size_t kCuerpoJunto = 64 << 10;
// The names of this service's bodies: this, then their fichas.
constexpr std::string_view kRamaFetch = "fetch/";

std::uint64_t leer_id(const LectorArgumentos& args, std::string_view clave = "rid") {
    const double rid = args.numero(clave);
    if (rid < 1 || rid > kMayorIdExacto || std::floor(rid) != rid)
        args.fallar(clave, "expected a request id");
    return static_cast<std::uint64_t>(rid);
}

// A malformed pair ends the loop early, leaving fewer headers than list entries, and the size
// comparison then rejects the list. With three pairs and a bad second one, 1 differs from 3. An
// empty list is valid.
CabecerasHttp leer_cabeceras(const LectorArgumentos& args) {
    const auto& lista = args.valor("headers");
    CabecerasHttp cabeceras;
    if (lista.is_array()) {
        for (const auto& par : lista) {
            if (!par.is_array() || par.size() != 2 || !par[0].is_string() || !par[1].is_string()) break;
            cabeceras.emplace_back(par[0].get<std::string>(), par[1].get<std::string>());
        }
        if (cabeceras.size() == lista.size()) return cabeceras;
    }
    args.fallar("headers", "expected a list of [name, value] pairs of strings");
}

// The call's scope, kept by the request for the targets of its redirects.
ComprobarUrl comprobador(const AmbitoLlamada& ambito) {
    // Captures the scope by value, so the check still works after the call has ended. It returns
    // the parsed URL's text, not the text it was given.
    return [ambito](std::string_view url) -> std::optional<std::string> {
        auto analizada = url_en_ambito(ambito, url);
        if (!analizada) return std::nullopt;
        return std::move(analizada->texto);
    };
}

nlohmann::json json_cabeceras(const CabecerasHttp& cabeceras) {
    // Pairs in an array keep the order and repeated names, such as several "set-cookie" lines,
    // which an object would merge. Starting from `array()` makes no headers come out as [] and not
    // null.
    auto lista = nlohmann::json::array();
    for (const auto& [nombre, valor] : cabeceras) lista.push_back({nombre, valor});
    return lista;
}

// {"chunk": Base64, "done": bool}, written directly: Base64 needs no escaping, and a piece may be a
// megabyte.
std::string json_trozo(const TrozoFetch& t) {
    std::string texto;
    // Enough for one allocation: Base64 adds at most 4 characters for a partial last group, and
    // the surrounding JSON takes up to 25. For 100 bytes this reserves 132 + 32 = 164, and 136 +
    // 25 = 161 are used.
    texto.reserve(t.datos.size() / 3 * 4 + 32);
    texto += R"({"chunk":")";
    texto += a_base64(t.datos);
    texto += t.fin ? R"(","done":true})" : R"(","done":false})";
    return texto;
}

// Moves strings out of `c`, so a head can be written once.
nlohmann::json json_cabecera(CabeceraFetch& c) {
    nlohmann::json r = {{"status", c.estado},
                        {"statusText", std::move(c.texto_estado)},
                        {"url", std::move(c.url)},
                        {"headers", json_cabeceras(c.cabeceras)}};
    if (c.cuerpo) r["body"] = a_base64(*c.cuerpo);
    // `abrir_cuerpo` later strips this prefix to get the ficha back.
    if (!c.ficha.empty()) r["bodyName"] = std::string(kRamaFetch) + c.ficha;
    return r;
}

// What a send answers besides the head.
OpcionesEnvio opciones_envio(const LectorArgumentos& args) {
    if (args.opcional("bodyChannel") && args.booleano("bodyChannel"))
        return {.cuerpo_junto = kCuerpoJunto, .con_ficha = true};
    return {};
}

// The head's answer, written on the client's thread: the UI thread only hands the text to the page.
std::function<void(ResultadoCabecera)> contestar_cabecera(Contestar contestar) {
    return [contestar = std::move(contestar)](ResultadoCabecera r) {
        if (auto* fallo = std::get_if<FalloFetch>(&r)) return contestar(Respuesta::fallo(fallo->texto));
        // Status text and header values come from the server and may not be valid UTF-8. The
        // `replace` handler substitutes such bytes, where the default would throw from `dump`.
        contestar(
            Respuesta::exito_escrito(json_cabecera(std::get<CabeceraFetch>(r))
                                         .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
    };
}

// The body of one request, read through the client while it exists.
class FuenteFetch : public FuenteCuerpo {
  public:
    FuenteFetch(std::weak_ptr<ClienteFetch> cliente, std::string propietario, std::uint64_t id)
        : cliente_(std::move(cliente)), propietario_(std::move(propietario)), id_(id) {}
    // A source dropped before its body ended cancels the request; one that reached the end or
    // failed has nothing left to cancel.
    ~FuenteFetch() override {
        if (*acabada_) return;
        if (auto c = cliente_.lock()) c->cancelar(propietario_, id_);
    }

    void leer(std::function<void(Trozo)> al_leer) override {
        auto c = cliente_.lock();
        // With the client gone, the reader still gets an answer, the same text as for a cancelled
        // request.
        if (!c) return al_leer({{}, false, std::string(kTextoCancelada)});
        // The answer may come after this source is gone, so what it marks outlives the source.
        c->leer(propietario_, id_, [acabada = acabada_, al_leer = std::move(al_leer)](ResultadoTrozo r) {
            if (auto* f = std::get_if<FalloFetch>(&r)) {
                *acabada = true;
                return al_leer({{}, false, std::move(f->texto)});
            }
            // The flag is set before `al_leer` runs, so if that call destroys the source, the
            // destructor already sees a finished body and doesn't cancel.
            auto& t = std::get<TrozoFetch>(r);
            *acabada = t.fin;
            al_leer({std::move(t.datos), t.fin, {}});
        });
    }

  private:
    std::weak_ptr<ClienteFetch> cliente_;
    std::string propietario_;
    std::uint64_t id_;
    std::shared_ptr<std::atomic<bool>> acabada_ =
        std::make_shared<std::atomic<bool>>(false);  // nothing to stop
};

}  // namespace

ServicioFetch::ServicioFetch(Ajustes ajustes) : ajustes_(std::move(ajustes)) {}

std::optional<std::string> ServicioFetch::configurar(Aplicacion&) {
    if (!ajustes_.carpeta_datos) return "could not resolve app local data path";
    try {
        // `cliente_` is assigned last, so an exception on the way leaves it null, the state the
        // other methods test for.
        tarro_ = std::make_shared<TarroCookies>(verificador_sufijos_publicos());
        archivo_ = std::make_unique<ArchivoCookies>(*ajustes_.carpeta_datos, tarro_, ajustes_.en_trabajo);
        // The client's callback holds a plain pointer to the cookie file, so `archivo_` must
        // outlive the client. Declaring `cliente_` after `archivo_` keeps that order on
        // destruction, as `al_salir` does on exit.
        cliente_ = std::make_shared<ClienteFetch>(
            tarro_, ajustes_.cliente, [archivo = archivo_.get()] { archivo->guardar_en_segundo_plano(); });
    } catch (const std::exception& e) {
        return e.what();
    }
    return std::nullopt;
}

// Validates the whole call before the client sees it, then takes one of three ways: the client
// picks the id, the page's `rid` is used, or the request is registered and sent in one step.
// Errors thrown here are answered by `atender`.
void ServicioFetch::registrar(const LlamadaComando& llamada, const Contestar& contestar) {
    const LectorArgumentos args(llamada.nombre, llamada.argumentos);
    std::optional<std::uint64_t> propio;
    if (args.opcional("rid")) propio = leer_id(args);
    const auto url = args.texto("url");
    const auto metodo = args.texto("method");
    const auto cabeceras = leer_cabeceras(args);
    std::optional<std::vector<std::uint8_t>> cuerpo;
    if (const auto* b = args.opcional("body")) {
        if (!b->is_string()) args.fallar("body", "expected Base64 text or null, found " + describir_tipo(*b));
        cuerpo = de_base64(b->get_ref<const std::string&>());
        if (!cuerpo) args.fallar("body", "expected Base64 text");
        // A body of zero bytes is treated as no body at all.
        if (cuerpo->empty()) cuerpo.reset();
    }
    // Used for the first URL here, then moved into the client for redirects, so both follow the
    // same scope.
    auto comprobar = comprobador(llamada.ambito);
    auto comprobada = comprobar(url);
    if (!comprobada) return contestar(Respuesta::fallo(texto_url_fuera_de_ambito(url)));
    // Built from the checked text, not from `url`, so what is requested is what passed the scope
    // check.
    auto peticion = preparar_peticion(std::move(*comprobada), metodo, cabeceras, std::move(cuerpo));
    const bool con_envio = args.opcional("send") && args.booleano("send");
    // With `send` the answer is the response head, which carries no id, so the page must already
    // know one.
    if (con_envio && !propio) args.fallar("send", "a request sent at once is named by the page's `rid`");
    if (!propio)
        return cliente_->registrar(llamada.etiqueta_ventana, std::move(peticion), std::move(comprobar),
                                   [contestar](std::uint64_t id) { contestar(Respuesta::exito(id)); });
    if (!con_envio)
        return cliente_->registrar(
            llamada.etiqueta_ventana, *propio, std::move(peticion), std::move(comprobar),
            [contestar, id = *propio](std::optional<std::string> fallo) {
                // Success echoes the page's own id, giving the same form of answer as when the
                // client picks it.
                contestar(fallo ? Respuesta::fallo(std::move(*fallo)) : Respuesta::exito(id));
            });
    cliente_->registrar_y_enviar(llamada.etiqueta_ventana, *propio, std::move(peticion), std::move(comprobar),
                                 contestar_cabecera(contestar), opciones_envio(args));
}

void ServicioFetch::enviar(const LlamadaComando& llamada, const Contestar& contestar) {
    const LectorArgumentos args(llamada.nombre, llamada.argumentos);
    cliente_->enviar(llamada.etiqueta_ventana, leer_id(args), contestar_cabecera(contestar),
                     opciones_envio(args));
}

bool ServicioFetch::atender(const LlamadaComando& llamada, const Contestar& contestar) {
    const std::string_view nombre = llamada.nombre;
    if (!nombre.starts_with("http|")) return false;
    // Reached when setup failed or after `al_salir`; any "http|" name then gets this answer, even
    // an unknown one.
    if (!cliente_) {
        contestar(Respuesta::fallo("the HTTP fetch service is not set up"));
        return true;
    }
    try {
        if (nombre == "http|fetch") {
            registrar(llamada, contestar);
        } else if (nombre == "http|fetch_send") {
            enviar(llamada, contestar);
        } else if (nombre == "http|fetch_read_body") {
            const LectorArgumentos args(llamada.nombre, llamada.argumentos);
            // The label comes from the call and not from the arguments, so a page can't name
            // another window's request.
            cliente_->leer(llamada.etiqueta_ventana, leer_id(args), [contestar](ResultadoTrozo r) {
                if (auto* fallo = std::get_if<FalloFetch>(&r))
                    return contestar(Respuesta::fallo(fallo->texto));
                contestar(Respuesta::exito_escrito(json_trozo(std::get<TrozoFetch>(r))));
            });
        } else if (nombre == "http|fetch_cancel" || nombre == "http|fetch_cancel_body") {
            // Both cancel names do the same, and the answer is null whether or not the id was
            // known.
            const LectorArgumentos args(llamada.nombre, llamada.argumentos);
            cliente_->cancelar(llamada.etiqueta_ventana, leer_id(args));
            contestar(Respuesta::exito());
        } else {
            return false;
        }
    } catch (const std::exception& e) {
        contestar(Respuesta::fallo(e.what()));
    }
    return true;
}

void ServicioFetch::al_terminar_pagina(const std::string& etiqueta) {
    if (cliente_) cliente_->cancelar_de(etiqueta);
}

bool ServicioFetch::abrir_cuerpo(std::string_view nombre, const std::string& etiqueta,
                                 const AlAbrirCuerpo& al_abrir) {
    if (!nombre.starts_with(kRamaFetch)) return false;
    if (!cliente_) {
        // A null source tells the caller there is no body, while true still marks the name as
        // belonging to this service.
        al_abrir(nullptr);
        return true;
    }
    std::weak_ptr<ClienteFetch> debil = cliente_;
    // The ficha is claimed under the window's label; when the client gives no id for it, the
    // caller gets a null source. The callback and the source hold the client weakly, so a streamed
    // body doesn't keep it alive past `al_salir`.
    cliente_->tomar_ficha(etiqueta, std::string(nombre.substr(kRamaFetch.size())),
                          [debil, etiqueta, al_abrir](std::optional<std::uint64_t> id) {
                              al_abrir(id ? std::make_unique<FuenteFetch>(debil, etiqueta, *id) : nullptr);
                          });
    return true;
}

void ServicioFetch::al_salir() {
    cliente_.reset();  // every request ends before the last save
    // `archivo_` is null when setup failed before creating it. The save is waited for here, unlike
    // the background saves made while running.
    if (archivo_) archivo_->guardar_y_esperar();
}

}  // namespace quorvia
