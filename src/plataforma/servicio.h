// A platform service: set up in registration order before the event loop's first task, asked about
// the page's "service|command" calls, and told when the program exits.
#pragma once

#include <optional>
#include <string>

#include "nucleo/despachador.h"
#include "plataforma/aplicacion.h"

namespace quorvia {

class Servicio {
  public:
    virtual ~Servicio() = default;
    // An error text makes running the application fail.
    virtual std::optional<std::string> configurar(Aplicacion&) { return std::nullopt; }
    // True when the call is this service's (answered, or refused by the service's own scope rules).
    virtual bool atender(const LlamadaComando&, const Contestar&) { return false; }
    // The page of the window labelled so is gone (the window was destroyed, or its view loaded another
    // document): what that page held in the service can go.
    virtual void al_terminar_pagina(const std::string& /*etiqueta*/) {}
    virtual void al_salir() {}
};

}  // namespace quorvia
