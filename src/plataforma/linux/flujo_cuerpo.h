// A body source as a GInputStream, for the local scheme to answer with: WebKit reads it as the bytes
// arrive, and the page sees them as its response's stream. Only the UI thread touches the stream.
#pragma once

#include <gio/gio.h>

#include <memory>

#include "plataforma/servicio.h"

namespace quorvia::linux_ {

// A new stream (full reference); its end, its failure, or dropping it (the page cancelled its read,
// or WebKit let go of the request) drops the source.
GInputStream* nuevo_flujo_cuerpo(std::unique_ptr<FuenteCuerpo> fuente);

}  // namespace quorvia::linux_
