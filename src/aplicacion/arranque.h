// Process start-up: service registration in order, the application context on its own thread, the
// event loop, and the one-time set-up step.
#pragma once

namespace quorvia {

int iniciar_aplicacion(int argc, char** argv);

}  // namespace quorvia
