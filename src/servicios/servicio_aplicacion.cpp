/*
 * Answers each known "app|" query at once with a single JSON value and leaves other names to the
 * caller by returning false. The listener commands only check their arguments and hand out ids; no
 * listener is stored.
 */
#include "servicios/servicio_aplicacion.h"

#include "contexto/configuracion.h"
#include "servicios/argumentos.h"

namespace quorvia {

bool ServicioAplicacion::atender(const LlamadaComando& llamada, const Contestar& contestar) {
    const auto& n = llamada.nombre;
    // Stays null for "app|remove_listener", and null is then its answer.
    nlohmann::json valor;
    if (n == "app|name")
        valor = configuracion::kNombreProducto;
    else if (n == "app|version")
        valor = configuracion::kVersion;
    else if (n == "app|identifier")
        valor = configuracion::kIdentificador;
    else if (n == "app|platform_version")
        valor = version_plataforma_;
    else if (n == "app|bundle_type")
        valor = "deb";
    else if (n == "app|supports_multiple_windows")
        valor = true;
    else if (n == "app|register_listener" || n == "app|remove_listener") {
        // The values are read only so that a missing or mistyped argument throws. The id is taken
        // afterwards, so a refused call uses none up.
        try {
            const LectorArgumentos a(n, llamada.argumentos);
            a.texto("event");
            if (n == "app|remove_listener") a.numero("id");
        } catch (const std::exception& e) {
            contestar(Respuesta::fallo(e.what()));
            return true;
        }
        if (n == "app|register_listener") valor = siguiente_id_++;
    } else {
        return false;
    }
    contestar(Respuesta::exito(std::move(valor)));
    return true;
}

}  // namespace quorvia
