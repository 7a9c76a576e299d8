// Start-up timestamps for the benchmarks. Only the test binary honours QUORVIA_MARCAS (the path of a
// script to run in the local pages): it then writes one line per moment to standard error,
// "quorvia-marca <name> <wall-clock ms>", from the host (process start, a window mapped, an embedded
// asset served) and from the page (what that script posts to the "quorviaMarcas" handler). Without
// the variable nothing changes.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string_view>

namespace quorvia::linux_ {

void marcar_tiempo(std::string_view nombre);

// The page's script and a mark each time `ventana` is mapped, labelled `etiqueta`.
void instalar_marcas(WebKitUserContentManager* contenido, GtkWidget* ventana, std::string_view etiqueta);

}  // namespace quorvia::linux_
