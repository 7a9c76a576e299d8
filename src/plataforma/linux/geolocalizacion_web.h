// The web view's geolocation: the program's own pages may read the position (the desktop's location
// service answers it), and the test binary can answer scripted positions instead.
#pragma once

#include <webkit2/webkit2.h>

#include <vector>

#include "nucleo/posiciones_guionizadas.h"

namespace quorvia::linux_ {

// Grants the geolocation permission to the program's own pages only; every other request keeps
// WebKit's answer (denied).
void permitir_geolocalizacion_propia(WebKitWebView* vista);

// From now on every watch of the context's pages gets these steps in order, one every 150 ms, instead
// of the location service's fixes.
void guionizar_geolocalizacion(WebKitWebContext* contexto, std::vector<PosicionGuionizada> pasos);

}  // namespace quorvia::linux_
