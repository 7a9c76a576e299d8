// The application handle: windows, the tray state, exit, and work for the UI thread, from any thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plataforma/bandeja.h"
#include "plataforma/ventana.h"

namespace quorvia {

class Aplicacion {
  public:
    virtual ~Aplicacion() = default;
    virtual Ventana* ventana(std::string_view etiqueta) = 0;
    virtual std::vector<Ventana*> ventanas() = 0;
    // A tray to come back from: the item exists and the desktop shows it.
    virtual std::optional<EstadoBandeja> estado_bandeja() = 0;
    // The tray item whether or not the desktop shows it yet; none when it could not be made.
    virtual Bandeja* bandeja() = 0;
    virtual const std::vector<std::string>& argumentos() const = 0;
    // Asks the event loop to end with `codigo`; safe from any thread.
    virtual void salir(int codigo) = 0;
    virtual void en_hilo_ui(std::function<void()> tarea) = 0;
};

}  // namespace quorvia
