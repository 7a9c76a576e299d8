// The command bridge's decision for one call from a page: drop it (wrong invoke key or unreadable),
// refuse it (foreign origin, service command not granted), or hand it to its handler.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "nucleo/despachador.h"
#include "nucleo/permisos.h"

namespace quorvia {

// Platform-service commands ("service|command") that the permission table granted; the call carries
// its scope.
class ServiciosPuente {
  public:
    virtual ~ServiciosPuente() = default;
    // Answers and returns true when the command was carried out or refused by its own rules; false when
    // no service serves it.
    virtual bool atender(const LlamadaComando& llamada, const Contestar& contestar) = 0;
};

class PuenteComandos {
  public:
    PuenteComandos(std::string clave, const Despachador& despachador, const TablaPermisos& permisos,
                   ServiciosPuente* servicios);

    // `uri` is the calling view's current address and `etiqueta` its window's label. Returns false when
    // the call was dropped without an answer.
    bool atender(std::string_view texto, std::string_view uri, std::string_view etiqueta,
                 const Contestar& contestar) const;

    const std::string& clave() const { return clave_; }

  private:
    std::string clave_;
    const Despachador& despachador_;
    const TablaPermisos& permisos_;
    ServiciosPuente* servicios_;
};

}  // namespace quorvia
