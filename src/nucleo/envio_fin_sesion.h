// The clock-out request itself: one POST with the stored headers and an empty body, on an HTTP client
// of its own (no cookies, nothing shared with the page's fetches), blocking the calling thread.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "nucleo/peticion_fin_sesion.h"

namespace quorvia {

// Covers name resolution, connecting, TLS, sending and waiting for the response headers.
inline constexpr std::chrono::milliseconds kPlazoFinSesion{15000};

// Nothing on success (any status below 400 or above 599); otherwise the fault: the request's own
// defect, the transport error or time-out, or the status. The response body is never read.
// `plazo` bounds the whole request; a shorter one serves where the end itself waits less.
std::optional<std::string> enviar_peticion_fin_sesion(const PeticionFinSesion& peticion,
                                                      std::chrono::milliseconds plazo = kPlazoFinSesion);

}  // namespace quorvia
