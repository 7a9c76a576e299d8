// Finds and loads the host library of this program. It is looked for only beside the program's own
// file (the build tree) and in "../lib/quorvia" from it (an installation), never along the loader's
// search path or in the current folder, so a library planted there is never run.
#pragma once

#include "plataforma/linux/entrada_anfitrion.h"

namespace quorvia {

// The host's entry; none, after a message on standard error, when the library cannot be loaded.
linux_::EntradaAnfitrion cargar_anfitrion(const char* nombre_biblioteca);

}  // namespace quorvia
