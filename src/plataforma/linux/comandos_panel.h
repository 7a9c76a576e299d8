// Panel windows and window growth: the native windows a page opens for one panel, each owning and
// disabling the window that opened it until it is destroyed.
#pragma once

namespace quorvia::linux_ {

class AplicacionGtk;
void registrar_comandos_panel(AplicacionGtk& app);

}  // namespace quorvia::linux_
