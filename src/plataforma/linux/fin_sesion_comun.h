// What the end-of-session hooks share: the one clock-out of the program, started by whichever hook
// hears of the end first, and what each of them holds until it has ended.
#pragma once

#include <chrono>
#include <functional>

#include "plataforma/aplicacion.h"

namespace quorvia::linux_::fin_sesion {

// When the guard is armed and no clock-out has started: marks it started, shows a hidden main window
// minimised without focus, and sends the request on a thread of its own, bounded by `plazo`; once it
// ended, everything `al_liberar` was given is let go and the program exits. True when it started now.
// UI thread.
bool empezar(std::chrono::milliseconds plazo);
bool en_curso();

// What to let go (UI thread) before the program exits after the clock-out.
void al_liberar(std::function<void()> soltar);

// The application, for the hooks that end the program themselves (the session ends without asking).
Aplicacion* aplicacion();

// The other session managers' hooks, installed beside the desktop session manager's.
void instalar_xsmp();
void instalar_logind();

}  // namespace quorvia::linux_::fin_sesion
