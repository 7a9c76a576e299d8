/*
 * Runs queued tasks on a fixed set of threads that share one queue and one stop flag, both guarded
 * by the same mutex. Stopping sets the flag, wakes the threads and joins them.
 */
#include "nucleo/grupo_trabajo.h"

#include <iostream>

namespace quorvia {

GrupoTrabajo::GrupoTrabajo(unsigned hilos) {
    for (unsigned i = 0; i < hilos; ++i) hilos_.emplace_back([this] { trabajar(); });
}

GrupoTrabajo::~GrupoTrabajo() {
    detener();
}

void GrupoTrabajo::detener() {
    {
        std::lock_guard l(cerrojo_);
        parando_ = true;
    }
    hay_trabajo_.notify_all();
    for (auto& h : hilos_)
        if (h.joinable()) h.join();
}

void GrupoTrabajo::encolar(std::function<void()> tarea) {
    {
        std::lock_guard l(cerrojo_);
        if (parando_) return;  // the program is ending
        cola_.push_back(std::move(tarea));
    }
    hay_trabajo_.notify_one();
}

void GrupoTrabajo::trabajar() {
    for (;;) {
        std::function<void()> tarea;
        {
            std::unique_lock l(cerrojo_);
            hay_trabajo_.wait(l, [this] { return parando_ || !cola_.empty(); });
            // An empty queue here means stopping, so tasks queued earlier still run before the
            // thread ends.
            if (cola_.empty()) return;
            tarea = std::move(cola_.front());
            cola_.pop_front();
        }
        // The lock is already released, so a long task does not hold up encolar or the other
        // workers.
        try {
            tarea();
        } catch (const std::exception& e) {
            std::cerr << "tarea en segundo plano fallida: " << e.what() << '\n';
        }
    }
}

}  // namespace quorvia
