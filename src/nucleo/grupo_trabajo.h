// The async runtime: a small fixed pool of worker threads taking tasks in arrival order.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quorvia {

class GrupoTrabajo {
  public:
    explicit GrupoTrabajo(unsigned hilos);
    ~GrupoTrabajo();  // finishes the queued tasks, then joins
    GrupoTrabajo(const GrupoTrabajo&) = delete;
    GrupoTrabajo& operator=(const GrupoTrabajo&) = delete;

    void encolar(std::function<void()> tarea);
    // Finishes the queued tasks and joins the threads; tasks queued after this are dropped. Idempotent.
    void detener();

  private:
    void trabajar();

    std::mutex cerrojo_;
    std::condition_variable hay_trabajo_;
    std::deque<std::function<void()>> cola_;
    bool parando_ = false;
    std::vector<std::thread> hilos_;
};

}  // namespace quorvia
