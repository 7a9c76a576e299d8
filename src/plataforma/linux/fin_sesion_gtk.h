// The end-of-session hook on Linux: the session manager's end-of-session query, as GtkApplication
// delivers it ("query-end" with register-session), starts the clock-out while the end is held with an
// inhibitor of logout carrying the guard's reason. A forced end sends no query and is never held.
#pragma once

#include <optional>
#include <string>

#include "plataforma/aplicacion.h"
#include "plataforma/linux/ventana_web.h"

namespace quorvia::linux_ {

// Called once for "main" by the set-up step; an error when the window has no GTK toplevel or its
// application does not register with the session manager.
std::optional<std::string> instalar_subclase_fin_sesion(Aplicacion& app, VentanaWeb& principal);

}  // namespace quorvia::linux_
