// Process start-up: service registration in order, the application context on its own thread, the
// event loop, and the one-time set-up step.
#pragma once

namespace quorvia {

namespace linux_ {
class InstanciaUnica;
}

// `instancia` has been checked already (comprobar) and was not handed over.
int iniciar_aplicacion(int argc, char** argv, linux_::InstanciaUnica& instancia);

}  // namespace quorvia
