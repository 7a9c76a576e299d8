// One GET over https with libcurl, for the updater: redirects stay on https, the body arrives in pieces,
// and a transfer can be stopped from another thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace quorvia {

struct PeticionHttps {
    std::string url;
    std::string aceptar;                       // the "Accept" header
    long plazo_ms = 0;                         // for the whole request; 0: none
    std::string certificados_ca;               // a CA file used in place of the system's; empty: the system's
    const std::atomic<bool>* parar = nullptr;  // set: the transfer ends as soon as it can
    // Once the final answer's headers are in, before any of its body; false stops the transfer.
    std::function<bool(long estado, std::optional<std::uint64_t> longitud)> al_empezar;
    std::function<void(std::span<const char> pieza)> al_recibir;
};

// The final answer's status. A transport failure (no connection, TLS, time-out, stopped) throws
// ErrorActualizacion with libcurl's description.
long pedir_https(const PeticionHttps& peticion);

}  // namespace quorvia
