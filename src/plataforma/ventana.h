// A top-level window of the window host, holding one web view.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace quorvia {

class Ventana {
  public:
    virtual ~Ventana() = default;
    virtual const std::string& etiqueta() const = 0;
    // Comfort operations: failures are not reported.
    virtual void mostrar() = 0;
    virtual void ocultar() = 0;
    virtual void desminimizar() = 0;
    virtual void enfocar() = 0;
    virtual void cerrar() = 0;
    // Sends an event to the page; false when it could not be delivered.
    virtual bool emitir(std::string_view evento, const nlohmann::json& carga) = 0;
};

}  // namespace quorvia
