// A platform service: set up in registration order before the event loop's first task, asked about
// the page's "service|command" calls, and told when the program exits.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "nucleo/despachador.h"
#include "plataforma/aplicacion.h"

namespace quorvia {

// A body that a page reads by name through the platform's body channel, as it arrives.
class FuenteCuerpo {
  public:
    struct Trozo {
        std::string datos;
        bool fin = false;   // nothing follows
        std::string fallo;  // not empty: the body broke off with this text
    };
    // Dropping a source before its end stops what feeds it.
    virtual ~FuenteCuerpo() = default;
    // The bytes that arrived since the last read, waiting for some when none did; one read at a time.
    // The answer may come on any thread.
    virtual void leer(std::function<void(Trozo)> al_leer) = 0;
};
using AlAbrirCuerpo = std::function<void(std::unique_ptr<FuenteCuerpo>)>;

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
    // A request of the window labelled so for the body `nombre`: true when the name is this service's
    // kind; `al_abrir` then gets the body, or nothing when the name is unknown to the window (from any
    // thread).
    virtual bool abrir_cuerpo(std::string_view /*nombre*/, const std::string& /*etiqueta*/,
                              const AlAbrirCuerpo& /*al_abrir*/) {
        return false;
    }
    virtual void al_salir() {}
};

}  // namespace quorvia
