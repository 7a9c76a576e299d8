// The vault password commands `get_or_create_vault_password` and `clear_vault_password` (UI thread),
// and the vault service the set-up step registers.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "nucleo/despachador.h"
#include "servicios/servicio_boveda.h"

namespace quorvia::linux_ {

// The path of `vault.key` in the local data folder, or the error text the commands answer.
struct RutaFicheroClave {
    std::optional<std::string> ruta;
    std::string error;
};
RutaFicheroClave ruta_fichero_clave();

void registrar_comandos_boveda(Despachador& despachador);

// The vault service over the data folder, its key salted by "salt.txt" of `carpeta_local`.
std::unique_ptr<ServicioBoveda> crear_servicio_boveda(const std::string& carpeta_local,
                                                      EjecutorTrabajo trabajo);

}  // namespace quorvia::linux_
