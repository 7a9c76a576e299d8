/*
 * Serves the notification commands by turning each into a call on the injected notifier. atender
 * claims a command by name and passes the work to trabajo_; there responder makes the call, and
 * its Respuesta, or the text of a caught exception, goes to contestar.
 */
#include "servicios/servicio_notificaciones.h"

#include <set>

#include "servicios/argumentos.h"

namespace quorvia {

bool ServicioNotificaciones::atender(const LlamadaComando& llamada, const Contestar& contestar) {
    static const std::set<std::string_view> kComandos{"notification|is_permission_granted",
                                                      "notification|permission_state",
                                                      "notification|check_permissions",
                                                      "notification|request_permission",
                                                      "notification|show",
                                                      "notification|notify"};
    if (!kComandos.contains(llamada.nombre)) return false;
    // The closure may run after atender has returned, so it copies llamada and contestar. It keeps
    // only a bare this, so the service must outlive the work it has queued.
    trabajo_([this, llamada, contestar] {
        try {
            contestar(responder(llamada));
        } catch (const std::exception& e) {
            contestar(Respuesta::fallo(e.what()));
        }
    });
    return true;
}

Respuesta ServicioNotificaciones::responder(const LlamadaComando& l) {
    if (l.nombre == "notification|show" || l.nombre == "notification|notify") {
        const LectorArgumentos a(l.nombre, l.argumentos);
        const auto titulo = a.texto("title");
        const auto cuerpo = texto_o(a, "body");
        if (auto error = notificador_->mostrar(titulo, cuerpo)) return Respuesta::fallo(*error);
        return Respuesta::exito();
    }
    // All four permission commands end here, so request_permission reports the state and prompts
    // for nothing.
    const bool hay = notificador_->hay_servidor();
    if (l.nombre == "notification|is_permission_granted") return Respuesta::exito(hay);
    return Respuesta::exito(hay ? "granted" : "default");
}

}  // namespace quorvia
