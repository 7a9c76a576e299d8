/*
 * Carries a std::function through the void pointer of a pthread start routine and blocks until it
 * has run.
 */
#include "nucleo/hilo_con_pila.h"

#include <pthread.h>

namespace quorvia {

namespace {
void* cuerpo(void* arg) {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
}
}  // namespace

bool ejecutar_en_hilo_con_pila(std::size_t bytes_pila, const std::function<void()>& fn) {
    pthread_attr_t atributos;
    if (pthread_attr_init(&atributos) != 0) return false;
    pthread_t hilo;
    const bool creado =
        pthread_attr_setstacksize(&atributos, bytes_pila) == 0 &&
        pthread_create(&hilo, &atributos, cuerpo, const_cast<std::function<void()>*>(&fn)) == 0;
    pthread_attr_destroy(&atributos);
    // The join also keeps `fn` valid for the new thread, which holds only a pointer to the
    // caller's object.
    if (creado) pthread_join(hilo, nullptr);
    return creado;
}

}  // namespace quorvia
