// Start at login on Linux: the XDG autostart entry "$XDG_CONFIG_HOME/autostart/quorvia.desktop",
// starting the program with "--autostart". No desktop policy blocks user entries here, so there are
// never warnings.
#pragma once

#include "nucleo/despachador.h"

namespace quorvia {

void registrar_comandos_arranque(Despachador& despachador);

}  // namespace quorvia
