// Application queries ("app|…"), on the UI thread: the product's name, version and identifier from
// the configuration, and the web engine's version.
//   app|name, app|version, app|identifier, app|platform_version, app|bundle_type ("deb") → text
//   app|supports_multiple_windows → true
//   app|register_listener {event} → an id;  app|remove_listener {event, id} → null (no application
//   events are sent on this desktop)
#pragma once

#include "plataforma/servicio.h"

namespace quorvia {

class ServicioAplicacion : public Servicio {
  public:
    explicit ServicioAplicacion(std::string version_plataforma)
        : version_plataforma_(std::move(version_plataforma)) {}
    bool atender(const LlamadaComando& llamada, const Contestar& contestar) override;

  private:
    std::string version_plataforma_;
    unsigned siguiente_id_ = 1;
};

}  // namespace quorvia
