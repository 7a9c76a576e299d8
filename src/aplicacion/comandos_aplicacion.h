// Bodies of the application's own commands that belong to the window host and the tray.
#pragma once

#include "nucleo/despachador.h"
#include "plataforma/aplicacion.h"

namespace quorvia {

void registrar_comandos_ventanas(Despachador& despachador, Aplicacion& app);

}  // namespace quorvia
