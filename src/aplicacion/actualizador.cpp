/*
 * Gathers the updater's endpoint, public key, CA certificates and installer command, then
 * registers a service built from them. Each value comes from a test setting when ajuste_de_prueba
 * yields one, otherwise from a default. An installer command that cannot be read ends the set-up
 * before the service is registered.
 */
#include "aplicacion/actualizador.h"

#include <stdexcept>

#include "despliegue.h"
#include "plataforma/linux/ajustes_prueba.h"
#include "plataforma/linux/instalador_deb.h"
#include "servicios/servicio_actualizador.h"

namespace quorvia {

std::optional<std::string> registrar_actualizador(linux_::AplicacionGtk& app) {
    using linux_::ajuste_de_prueba;
    AjustesActualizador ajustes;
    const auto url = ajuste_de_prueba("QUORVIA_PRUEBAS_URL_ACTUALIZACIONES")
                         .value_or(std::string(despliegue::kUrlActualizaciones));
    // An empty URL leaves the endpoint list empty instead of adding a blank entry.
    if (!url.empty()) ajustes.puntos_finales.push_back(url);
    ajustes.clave_publica = ajuste_de_prueba("QUORVIA_PRUEBAS_CLAVE_ACTUALIZACIONES")
                                .value_or(std::string(despliegue::kClavePublicaActualizaciones));
    ajustes.certificados_ca = ajuste_de_prueba("QUORVIA_PRUEBAS_CA_ACTUALIZACIONES").value_or("");

    std::vector<std::string> instalador;
    try {
        instalador = linux_::leer_orden_instalador(
            ajuste_de_prueba("QUORVIA_PRUEBAS_INSTALADOR").value_or(QUORVIA_INSTALADOR));
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    // The callbacks refer to app, so it must outlive the service; the installer command and the
    // arguments are copied in.
    app.registrar_servicio(std::make_unique<ServicioActualizador>(
        std::move(ajustes), app, [&app](std::function<void()> t) { app.trabajo().encolar(std::move(t)); },
        [instalador, argumentos = app.argumentos()](std::span<const std::uint8_t> paquete) {
            linux_::instalar_paquete_deb(paquete, instalador, argumentos);
        }));
    return std::nullopt;
}

}  // namespace quorvia
