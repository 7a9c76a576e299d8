// The notification service ("notification|…"), on the worker pool. There is no permission to ask
// for on this desktop: the state is "granted" while a notification server answers on the session
// bus, "default" otherwise.
//   notification|is_permission_granted                          → boolean
//   notification|permission_state, check_permissions,
//   notification|request_permission                             → "granted" or "default"
//   notification|show, notification|notify {title, body?}       → null
#pragma once

#include <memory>

#include "plataforma/escritorio.h"
#include "plataforma/servicio.h"

namespace quorvia {

class ServicioNotificaciones : public Servicio {
  public:
    ServicioNotificaciones(std::unique_ptr<Notificador> notificador, EjecutorTrabajo trabajo)
        : notificador_(std::move(notificador)), trabajo_(std::move(trabajo)) {}
    bool atender(const LlamadaComando& llamada, const Contestar& contestar) override;

  private:
    Respuesta responder(const LlamadaComando& llamada);

    std::unique_ptr<Notificador> notificador_;
    EjecutorTrabajo trabajo_;
};

}  // namespace quorvia
