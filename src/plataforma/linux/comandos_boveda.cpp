/*
 * Ties the vault password commands and the vault service to this user's data folder. The commands
 * and the early opening all take the key's path from ruta_fichero_clave, so they work on the same
 * file; when no data folder is known, the commands answer its error text.
 */
#include "plataforma/linux/comandos_boveda.h"

#include <iostream>

#include "nucleo/fichero_clave.h"
#include "plataforma/linux/carpetas.h"

namespace quorvia::linux_ {

RutaFicheroClave ruta_fichero_clave() {
    const auto carpeta = carpeta_datos_aplicacion();
    if (!carpeta) return {std::nullopt, "Error obteniendo app_local_data_dir: no user data folder is known"};
    return {*carpeta + "/vault.key", {}};
}

void registrar_comandos_boveda(Despachador& despachador) {
    despachador.registrar("get_or_create_vault_password", HiloComando::Ui, [](const LlamadaComando&) {
        const auto r = ruta_fichero_clave();
        return r.ruta ? obtener_o_crear_contrasena_boveda(*r.ruta, std::cout) : Respuesta::fallo(r.error);
    });
    despachador.registrar("clear_vault_password", HiloComando::Ui, [](const LlamadaComando&) {
        const auto r = ruta_fichero_clave();
        return r.ruta ? borrar_contrasena_boveda(*r.ruta, std::cout) : Respuesta::fallo(r.error);
    });
}

std::unique_ptr<ServicioBoveda> crear_servicio_boveda(const std::string& carpeta_local,
                                                      EjecutorTrabajo trabajo) {
    // The roaming data folder is the local one on Linux.
    const auto datos = carpeta_datos_aplicacion().value_or(carpeta_local);
    // With no user data folder the service works in carpeta_local, while the key still has no
    // path.
    auto servicio = std::make_unique<ServicioBoveda>(datos, carpeta_local + "/salt.txt", std::move(trabajo));
    // The page's remember-me store opens "vault.hold" of that folder with the stored password.
    servicio->abrir_por_adelantado(datos + "/vault.hold", [] {
        // The path is looked up when the service calls this, and without one the answer is simply
        // no password.
        const auto r = ruta_fichero_clave();
        return r.ruta ? leer_contrasena_boveda(*r.ruta) : std::nullopt;
    });
    return servicio;
}

}  // namespace quorvia::linux_
