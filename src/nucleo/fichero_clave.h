// The vault password file `vault.key`: 44 characters of standard base64 (32 random bytes), no line end.
// The bodies of `get_or_create_vault_password` and `clear_vault_password` on a resolved path; the
// progress lines go to `progreso` and never hold the password.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "nucleo/memoria_segura.h"
#include "nucleo/respuesta.h"

namespace quorvia {

Respuesta obtener_o_crear_contrasena_boveda(const std::string& ruta, std::ostream& progreso);
Respuesta borrar_contrasena_boveda(const std::string& ruta, std::ostream& progreso);
// The stored password, when the file holds one; never creates it and writes nothing.
std::optional<MemoriaSegura> leer_contrasena_boveda(const std::string& ruta);

}  // namespace quorvia
