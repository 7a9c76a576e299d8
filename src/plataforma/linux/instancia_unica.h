// Single instance on Linux: an advisory lock on "<identifier>-sim" in the runtime folder marks the
// running instance, which listens on the Unix socket "<identifier>-sic" for the hand-over of a second
// start. A lock left by a crashed process is released by the kernel, and the new owner replaces a
// stale socket file, so neither stops a new start.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glib.h>

namespace quorvia::linux_ {

class InstanciaUnica {
  public:
    enum class Resultado { Primera, Traspasada, Independiente };
    using AlSegundoInicio = std::function<void(std::vector<std::string> argumentos, std::string directorio)>;

    ~InstanciaUnica();

    // Before anything is shown: take the lock, or hand `argumentos` over to the running instance.
    Resultado comprobar(const std::vector<std::string>& argumentos);
    // In the running instance, once the main context runs: accept hand-overs on the UI thread.
    void escuchar(AlSegundoInicio al_segundo_inicio);

  private:
    static gboolean al_conectar(gint fd, GIOCondition, gpointer datos);
    void atender_conexion(int conexion);

    int fd_cerrojo_ = -1;
    int fd_escucha_ = -1;
    guint fuente_ = 0;
    AlSegundoInicio al_segundo_inicio_;
};

}  // namespace quorvia::linux_
