// The event channel ("event|…"), on the UI thread. A page keeps its own handlers (the bridge
// script's `listen`); the host delivers each event to the pages of the windows it names.
//   event|emit    {event, payload?}          → null: to every window
//   event|emit_to {target, event, payload?}  → null: to the window labelled `target`, if it exists
//   event|listen  {event} → a handler id;  event|unlisten {event, id} → null
// Event names hold only letters, digits and "-", "/", ":", "_".
#pragma once

#include "plataforma/servicio.h"

namespace quorvia {

class ServicioEventos : public Servicio {
  public:
    std::optional<std::string> configurar(Aplicacion& app) override;
    bool atender(const LlamadaComando& llamada, const Contestar& contestar) override;

  private:
    Respuesta responder(const LlamadaComando& llamada);

    Aplicacion* app_ = nullptr;
    unsigned siguiente_id_ = 1;
};

}  // namespace quorvia
