// Single instance on Linux: an advisory lock on "<identifier>-sim" in the runtime folder marks the
// running instance, which listens on the Unix socket "<identifier>-sic" for the hand-over of a second
// start. A lock left by a crashed process is released by the kernel, and the new owner replaces a
// stale socket file, so neither stops a new start.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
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
    // In the running instance, once the main context runs: accept hand-overs, each read on a thread
    // of its own and handed to `al_segundo_inicio` on the UI thread.
    void escuchar(AlSegundoInicio al_segundo_inicio);
    // No more hand-overs reach the callback (the application is ending); the lock stays held.
    void detener();

    // The second start's limit for its whole exchange, and the running instance's for reading one.
    static constexpr std::chrono::seconds kPlazoSegundoInicio{30};
    static constexpr std::chrono::seconds kPlazoLectura{2};
    // Connections read at once; more are closed unread.
    static constexpr int kLectoresMaximos = 8;

  private:
    struct Escucha;
    static gboolean al_conectar(gint fd, GIOCondition, gpointer datos);
    void atender_conexion(int conexion);

    int fd_cerrojo_ = -1;
    int fd_escucha_ = -1;
    guint fuente_ = 0;
    std::shared_ptr<Escucha> escucha_;
};

}  // namespace quorvia::linux_
