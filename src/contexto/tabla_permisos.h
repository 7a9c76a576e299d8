// The program's permission table: the service commands the pages may call, fixed at build time.
#pragma once

#include "nucleo/permisos.h"

namespace quorvia {

const TablaPermisos& tabla_permisos();

}  // namespace quorvia
