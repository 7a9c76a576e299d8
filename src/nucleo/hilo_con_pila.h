// Runs one function on a new thread with a given stack size and waits for it.
#pragma once

#include <cstddef>
#include <functional>

namespace quorvia {

inline constexpr std::size_t kPilaContexto = 8u * 1024u * 1024u;

// False when the thread could not be created; `fn` has then not run.
bool ejecutar_en_hilo_con_pila(std::size_t bytes_pila, const std::function<void()>& fn);

}  // namespace quorvia
