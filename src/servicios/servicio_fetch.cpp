#include "servicios/servicio_fetch.h"

#include <cmath>

#include "nucleo/ambitos.h"
#include "nucleo/base64.h"
#include "nucleo/lector_argumentos.h"

namespace quorvia {

namespace {

constexpr double kMayorIdExacto = 9007199254740991.0;  // 2^53 - 1: what a page number holds exactly

std::uint64_t leer_id(const LectorArgumentos& args) {
    const double rid = args.numero("rid");
    if (rid < 1 || rid > kMayorIdExacto || std::floor(rid) != rid)
        args.fallar("rid", "expected a request id");
    return static_cast<std::uint64_t>(rid);
}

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
    return [ambito](std::string_view url) -> std::optional<std::string> {
        auto analizada = url_en_ambito(ambito, url);
        if (!analizada) return std::nullopt;
        return std::move(analizada->texto);
    };
}

nlohmann::json json_cabeceras(const CabecerasHttp& cabeceras) {
    auto lista = nlohmann::json::array();
    for (const auto& [nombre, valor] : cabeceras) lista.push_back({nombre, valor});
    return lista;
}

// {"chunk": Base64, "done": bool}, written directly: Base64 needs no escaping, and a piece may be a
// megabyte.
std::string json_trozo(const TrozoFetch& t) {
    std::string texto;
    texto.reserve(t.datos.size() / 3 * 4 + 32);
    texto += R"({"chunk":")";
    texto += a_base64(t.datos);
    texto += t.fin ? R"(","done":true})" : R"(","done":false})";
    return texto;
}

}  // namespace

ServicioFetch::ServicioFetch(Ajustes ajustes) : ajustes_(std::move(ajustes)) {}

std::optional<std::string> ServicioFetch::configurar(Aplicacion&) {
    if (!ajustes_.carpeta_datos) return "could not resolve app local data path";
    try {
        tarro_ = std::make_shared<TarroCookies>(verificador_sufijos_publicos());
        archivo_ = std::make_unique<ArchivoCookies>(*ajustes_.carpeta_datos, tarro_, ajustes_.en_trabajo);
        cliente_ = std::make_unique<ClienteFetch>(
            tarro_, ajustes_.cliente, [archivo = archivo_.get()] { archivo->guardar_en_segundo_plano(); });
    } catch (const std::exception& e) {
        return e.what();
    }
    return std::nullopt;
}

Respuesta ServicioFetch::registrar(const LlamadaComando& llamada) {
    const LectorArgumentos args(llamada.nombre, llamada.argumentos);
    const auto url = args.texto("url");
    const auto metodo = args.texto("method");
    const auto cabeceras = leer_cabeceras(args);
    std::optional<std::vector<std::uint8_t>> cuerpo;
    if (const auto* b = args.opcional("body")) {
        if (!b->is_string()) args.fallar("body", "expected Base64 text or null, found " + describir_tipo(*b));
        cuerpo = de_base64(b->get_ref<const std::string&>());
        if (!cuerpo) args.fallar("body", "expected Base64 text");
        if (cuerpo->empty()) cuerpo.reset();
    }
    auto comprobar = comprobador(llamada.ambito);
    auto comprobada = comprobar(url);
    if (!comprobada) return Respuesta::fallo(texto_url_fuera_de_ambito(url));
    auto peticion = preparar_peticion(std::move(*comprobada), metodo, cabeceras, std::move(cuerpo));
    return Respuesta::exito(
        cliente_->registrar(llamada.etiqueta_ventana, std::move(peticion), std::move(comprobar)));
}

bool ServicioFetch::atender(const LlamadaComando& llamada, const Contestar& contestar) {
    const std::string_view nombre = llamada.nombre;
    if (!nombre.starts_with("http|")) return false;
    if (!cliente_) {
        contestar(Respuesta::fallo("the HTTP fetch service is not set up"));
        return true;
    }
    try {
        if (nombre == "http|fetch") {
            contestar(registrar(llamada));
        } else if (nombre == "http|fetch_send") {
            const LectorArgumentos args(llamada.nombre, llamada.argumentos);
            cliente_->enviar(llamada.etiqueta_ventana, leer_id(args), [contestar](ResultadoCabecera r) {
                if (auto* fallo = std::get_if<FalloFetch>(&r))
                    return contestar(Respuesta::fallo(fallo->texto));
                auto& c = std::get<CabeceraFetch>(r);
                contestar(Respuesta::exito({{"status", c.estado},
                                            {"statusText", c.texto_estado},
                                            {"url", c.url},
                                            {"headers", json_cabeceras(c.cabeceras)}}));
            });
        } else if (nombre == "http|fetch_read_body") {
            const LectorArgumentos args(llamada.nombre, llamada.argumentos);
            cliente_->leer(llamada.etiqueta_ventana, leer_id(args), [contestar](ResultadoTrozo r) {
                if (auto* fallo = std::get_if<FalloFetch>(&r))
                    return contestar(Respuesta::fallo(fallo->texto));
                contestar(Respuesta::exito_escrito(json_trozo(std::get<TrozoFetch>(r))));
            });
        } else if (nombre == "http|fetch_cancel" || nombre == "http|fetch_cancel_body") {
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

void ServicioFetch::al_salir() {
    cliente_.reset();  // every request ends before the last save
    if (archivo_) archivo_->guardar_y_esperar();
}

}  // namespace quorvia
