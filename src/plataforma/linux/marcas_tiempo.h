// The page's share of the start-up timestamps (marcar_tiempo.h): with QUORVIA_MARCAS, a window mapped
// is marked by the host, and the page posts its own moments to the "quorviaMarcas" handler.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string_view>

#include "plataforma/linux/instancia/marcar_tiempo.h"

namespace quorvia::linux_ {

// The page's script and a mark each time `ventana` is mapped, labelled `etiqueta`.
void instalar_marcas(WebKitUserContentManager* contenido, GtkWidget* ventana, std::string_view etiqueta);

}  // namespace quorvia::linux_
