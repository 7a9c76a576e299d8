/*
 * Ties the vault's password, salt and snapshot files to the page commands and the vault service.
 * The commands and the early open all find the password through ruta_fichero_clave, so they agree
 * on one vault.key. The commands work out that path on each call and answer its error text when no
 * local folder is known.
 */
#include "aplicacion/comandos_boveda.h"

#include <iostream>

#include "nucleo/fichero_clave.h"

namespace quorvia {

RutaFicheroClave ruta_fichero_clave(const std::optional<std::string>& carpeta_local) {
    if (!carpeta_local)
        return {std::nullopt, "Error obteniendo app_local_data_dir: no user data folder is known"};
    return {*carpeta_local + "/vault.key", {}};
}

void registrar_comandos_boveda(Despachador& despachador, std::optional<std::string> carpeta_local) {
    despachador.registrar(
        "get_or_create_vault_password", HiloComando::Ui, [carpeta_local](const LlamadaComando&) {
            const auto r = ruta_fichero_clave(carpeta_local);
            return r.ruta ? obtener_o_crear_contrasena_boveda(*r.ruta, std::cout) : Respuesta::fallo(r.error);
        });
    despachador.registrar("clear_vault_password", HiloComando::Ui, [carpeta_local](const LlamadaComando&) {
        const auto r = ruta_fichero_clave(carpeta_local);
        return r.ruta ? borrar_contrasena_boveda(*r.ruta, std::cout) : Respuesta::fallo(r.error);
    });
}

std::unique_ptr<ServicioBoveda> crear_servicio_boveda(const std::string& carpeta_local,
                                                      const std::string& carpeta_datos,
                                                      EjecutorTrabajo trabajo) {
    // The salt lies in carpeta_local and the snapshot in carpeta_datos; the set-up step passes the
    // same folder for both.
    auto servicio =
        std::make_unique<ServicioBoveda>(carpeta_datos, carpeta_local + "/salt.txt", std::move(trabajo));
    // The page's remember-me store opens "vault.hold" of that folder with the stored password.
    servicio->abrir_por_adelantado(carpeta_datos + "/vault.hold", [carpeta_local] {
        const auto r = ruta_fichero_clave(carpeta_local);
        // Passed as a function with its own copy of the folder, so it stays valid after this call
        // returns.
        return r.ruta ? leer_contrasena_boveda(*r.ruta) : std::nullopt;
    });
    return servicio;
}

}  // namespace quorvia
