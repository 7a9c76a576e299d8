// The vault password commands `get_or_create_vault_password` and `clear_vault_password` (UI thread),
// and the vault service the set-up step registers.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "nucleo/despachador.h"
#include "servicios/servicio_boveda.h"

namespace quorvia {

// The path of `vault.key` in the local data folder, or the error text the commands answer.
struct RutaFicheroClave {
    std::optional<std::string> ruta;
    std::string error;
};
RutaFicheroClave ruta_fichero_clave(const std::optional<std::string>& carpeta_local);

// `carpeta_local`: the local data folder, none when it cannot be resolved.
void registrar_comandos_boveda(Despachador& despachador, std::optional<std::string> carpeta_local);

// The vault service over the data folder `carpeta_datos`, its key salted by "salt.txt" of
// `carpeta_local`; the password for the start's early open is read from `carpeta_local`'s vault.key.
std::unique_ptr<ServicioBoveda> crear_servicio_boveda(const std::string& carpeta_local,
                                                      const std::string& carpeta_datos,
                                                      EjecutorTrabajo trabajo);

}  // namespace quorvia
