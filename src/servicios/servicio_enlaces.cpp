/*
 * Keeps the latest deep link for pages that ask and pushes new ones to open windows. `configurar`
 * seeds the list at start and `recibir` replaces it later; `cerrojo_` guards it throughout.
 */
#include "servicios/servicio_enlaces.h"

#include "contexto/configuracion.h"
#include "nucleo/enlaces.h"

namespace quorvia {

std::optional<std::string> ServicioEnlaces::configurar(Aplicacion& app) {
    // A link given as the only argument of a first start is its current link.
    if (auto enlace = enlace_de_segundo_inicio(app.argumentos(), configuracion::kEsquemasEnlace)) {
        std::lock_guard l(cerrojo_);
        actuales_ = {*enlace};
    }
    return std::nullopt;
}

bool ServicioEnlaces::atender(const LlamadaComando& llamada, const Contestar& contestar) {
    if (llamada.nombre != "deep-link|get_current") return false;
    // Works on a copy, so the lock is already released when the answer goes out. An empty list
    // answers null, not [].
    const auto enlaces = actuales();
    contestar(Respuesta::exito(enlaces.empty() ? nlohmann::json(nullptr) : nlohmann::json(enlaces)));
    return true;
}

void ServicioEnlaces::recibir(Aplicacion& app, const std::string& enlace) {
    {
        std::lock_guard l(cerrojo_);
        actuales_ = {enlace};
    }
    // Emits after the lock is released, since the mutex isn't recursive and a handler could call
    // `actuales`. The link is stored first, so a page that asks on receiving the event gets the
    // new one.
    for (auto* v : app.ventanas()) v->emitir(kEventoEnlaceNuevo, nlohmann::json::array({enlace}));
}

std::vector<std::string> ServicioEnlaces::actuales() const {
    std::lock_guard l(cerrojo_);
    return actuales_;
}

}  // namespace quorvia
