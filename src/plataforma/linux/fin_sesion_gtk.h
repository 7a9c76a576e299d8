// The end-of-session hooks on Linux, one per way a desktop announces the end:
//   - the desktop session manager's end-of-session query as GtkApplication delivers it ("query-end"
//     with register-session, over org.gnome.SessionManager), held with an inhibitor of logout that
//     carries the guard's reason;
//   - the X session-management protocol (XSMP) where SESSION_MANAGER names a session manager: a
//     save-yourself of a logout is answered only once the clock-out has ended;
//   - logind: a delay inhibitor of shutdown, held while the guard is armed, keeps a shutdown or reboot
//     started from any desktop waiting while the request is sent, within logind's delay limit.
// Whichever hears of the end first starts the one clock-out; the others hold their end until it is
// over. A forced end sends no query and is never held.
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
