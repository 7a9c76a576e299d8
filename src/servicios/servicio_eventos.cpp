/*
 * Relays events between pages: a command's event name is checked, then the payload is emitted to
 * one window or to all of them. The host stores no subscriptions; listening just hands out a
 * number. `configurar` must have set `app_` before an event is emitted, because `responder` uses
 * it unchecked.
 */
#include "servicios/servicio_eventos.h"

#include <algorithm>

#include "servicios/argumentos.h"

namespace quorvia {

namespace {

std::string nombre_evento(const LectorArgumentos& a) {
    auto e = a.texto("event");
    const bool valido = !e.empty() && std::all_of(e.begin(), e.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '/' || c == ':' || c == '_';
    });
    if (!valido)
        a.fallar("event", "event names may hold only letters, digits and \"-\", \"/\", \":\", \"_\"");
    return e;
}

}  // namespace

std::optional<std::string> ServicioEventos::configurar(Aplicacion& app) {
    app_ = &app;
    return std::nullopt;
}

bool ServicioEventos::atender(const LlamadaComando& llamada, const Contestar& contestar) {
    if (!llamada.nombre.starts_with("event|")) return false;
    // Skips the six characters of "event|", so "event|emit_to" leaves "emit_to". Unknown names are
    // refused here, which lets `responder` treat whatever remains as "event|emit".
    const auto c = std::string_view(llamada.nombre).substr(6);
    if (c != "emit" && c != "emit_to" && c != "listen" && c != "unlisten") return false;
    try {
        contestar(responder(llamada));
    } catch (const std::exception& e) {
        contestar(Respuesta::fallo(e.what()));
    }
    return true;
}

Respuesta ServicioEventos::responder(const LlamadaComando& l) {
    const LectorArgumentos a(l.nombre, l.argumentos);
    const auto evento = nombre_evento(a);
    // The first id is 1 and the counter is shared by all windows, so two pages get different ids
    // until it wraps.
    if (l.nombre == "event|listen") return Respuesta::exito(siguiente_id_++);
    if (l.nombre == "event|unlisten") {
        // Read just to reject a missing or non-numeric id; there is nothing to remove.
        a.numero("id");
        return Respuesta::exito();
    }
    const auto* carga = a.opcional("payload");
    const nlohmann::json valor = carga ? *carga : nlohmann::json(nullptr);
    if (l.nombre == "event|emit_to") {
        // An unknown target isn't an error: the event is dropped and the answer is still null.
        if (auto* v = app_->ventana(a.texto("target"))) v->emitir(evento, valor);
        return Respuesta::exito();
    }
    for (auto* v : app_->ventanas()) v->emitir(evento, valor);
    return Respuesta::exito();
}

}  // namespace quorvia
