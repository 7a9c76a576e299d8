// The session-end guard: the request and reason the page stored for the end of the desktop session,
// and the command `set_session_end_guard` that stores them. The platform's end-of-session hook reads
// them; the guard is armed exactly while a reason is stored.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "nucleo/despachador.h"
#include "nucleo/peticion_fin_sesion.h"

namespace quorvia {

// A value behind its own lock, read and replaced whole.
template <class T>
class Custodiado {
  public:
    void guardar(std::optional<T> valor) {
        std::lock_guard cerrojo(mutex_);
        valor_ = std::move(valor);
    }
    std::optional<T> leer() const {
        std::lock_guard cerrojo(mutex_);
        return valor_;
    }

  private:
    mutable std::mutex mutex_;
    std::optional<T> valor_;
};

extern Custodiado<PeticionFinSesion> PETICION_FIN_SESION;
extern Custodiado<std::string> MOTIVO_FIN_SESION;
// Set once when a clock-out starts, never cleared: the program exits after it.
extern std::atomic<bool> FIN_SESION_EN_CURSO;

void guardar_motivo_fin_sesion(std::optional<std::string> motivo);

// Takes back what a page armed: the main window's page that armed it is gone (reloaded or replaced),
// and the new one arms again when its session asks for it.
void desarmar_guardia_fin_sesion();

// Told after every store of the reason, armed or not, on the thread that stored it (the UI thread):
// a platform hook that must take something in advance of the end (a delay inhibitor) follows it.
void observar_guardia_fin_sesion(std::function<void(bool armada)> observador);

// `set_session_end_guard` {motivo: text or null, peticion: PeticionFinSesion or null}, on the UI thread.
void registrar_guardia_fin_sesion(Despachador& despachador);

}  // namespace quorvia
