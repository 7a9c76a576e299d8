// The command bridge's decision for one call from a page: drop it (wrong invoke key or unreadable),
// refuse it (foreign origin, service command not granted), or hand it to its handler.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "nucleo/despachador.h"

namespace quorvia {

// Platform-service commands ("service|command"); the permission check lives behind this interface.
class ServiciosPuente {
  public:
    virtual ~ServiciosPuente() = default;
    // Answers and returns true when the command was carried out or refused by its own rules; false when
    // no grant covers it for this window.
    virtual bool atender(const LlamadaComando& llamada, const Contestar& contestar) = 0;
};

class PuenteComandos {
  public:
    PuenteComandos(std::string clave, const Despachador& despachador, ServiciosPuente* servicios);

    // `uri` is the calling view's current address and `etiqueta` its window's label. Returns false when
    // the call was dropped without an answer.
    bool atender(std::string_view texto, std::string_view uri, std::string_view etiqueta,
                 const Contestar& contestar) const;

    const std::string& clave() const { return clave_; }

  private:
    std::string clave_;
    const Despachador& despachador_;
    ServiciosPuente* servicios_;
};

}  // namespace quorvia
